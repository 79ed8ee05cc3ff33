#!/usr/bin/env python3
"""Checks the JSON export against the bulletins that the same statistics gave.

  json_export_check.py DOCUMENT TEXT-DIRECTORY

DOCUMENT is what "zorvand /J" printed; TEXT-DIRECTORY holds the plain
bulletins ZORVAND.ASC and ZORVIST.ASC of the last run, and ZORVWEEK.ASC,
ZORVMNTH.ASC and ZORVTIME.ASC when the history is on. The document must be
one JSON value (UTF-8) of the schema in the manual page, and its doors and
its first callers must be the rows of the bulletins: rank, name, entries and
average, in the same order, with the BBS's name as the title line gives it;
with the history on, the doors of its week and month and the callers of its
month must be the rows of the history bulletins, with their time in doors.

Exit status 0 when every check holds; 1, with one line per failed check on
standard output, when one does not.
"""
import json
import re
import sys

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
    return condition


ROW = re.compile(r"^ {10}║ *(\d+)  (.*?)\.* *(-?\d+) +(-?\d+\.\d\d)  ║$")


def bulletin_rows(path):
    """(rank, name, entries, average) of each ranking row of a plain bulletin."""
    with open(path, "rb") as f:
        text = f.read().decode("cp437")
    rows = []
    for line in text.split("\r\n"):
        match = ROW.match(line)
        if match:
            rank, name, entries, average = match.groups()
            rows.append((int(rank), name, int(entries), average))
    return rows, text


def expect_members(label, value, members):
    if not check(isinstance(value, dict), f"{label} is not an object"):
        return False
    check(list(value) == list(members), f"{label} has members {list(value)}, not {list(members)}")
    for name, kinds in members.items():
        check(isinstance(value.get(name), kinds) and not isinstance(value.get(name), bool),
              f"{label}.{name} is {value.get(name)!r}")
    return True


DATE = re.compile(r"^\d{4}-\d\d-\d\d$")

PERIOD_ROW = re.compile(r"^ {10}║ *(\d+)  (.*?)\.* +(\d+) +(\d+h \d\dm) +(\d+\.\d)  ║$")


def period_rows(path):
    """(rank, name, entries, time, average) of each row of a history bulletin."""
    with open(path, "rb") as f:
        text = f.read().decode("cp437")
    return [(int(m[1]), m[2], int(m[3]), m[4], m[5])
            for m in map(PERIOD_ROW.match, text.split("\r\n")) if m]


def check_period(document, member, days, directory):
    period = document.get(member)
    figures = {"entries": int, "visits": int, "minutes": int, "minutesPerVisit": str}
    if not expect_members(member, period, {"from": str, "to": str, "doors": list,
                                           "callers": list}):
        return
    check(period["to"] == (document.get("lastRun") or "")[:10], f"{member} ends {period['to']}")
    for kind, members in (("doors", {"rank": int, "place": int, "name": str, **figures,
                                     "callers": int}),
                          ("callers", {"rank": int, "name": str, **figures})):
        for i, entry in enumerate(period[kind]):
            if (expect_members(f"{member}.{kind}[{i}]", entry, members) and kind == "doors"
                    and isinstance(entry.get("callers"), int)):
                # Every door listed had a visit, and a caller per visit at most.
                check(1 <= entry["callers"] <= entry["visits"],
                      f"{member}.doors[{i}] has {entry['callers']} callers in "
                      f"{entry['visits']} visits")
    listed = {kind: [(e["rank"], e["name"], e["entries"],
                      f"{e['minutes'] // 60}h {e['minutes'] % 60:02d}m", e["minutesPerVisit"])
                     for e in period[kind]] for kind in ("doors", "callers")}
    bulletins = [("doors", "ZORVWEEK.ASC" if days == 7 else "ZORVMNTH.ASC")]
    if days == 30:
        bulletins.append(("callers", "ZORVTIME.ASC"))
    for kind, bulletin in bulletins:
        rows = period_rows(f"{directory}/{bulletin}")
        check(len(rows) > 0, f"{bulletin}: no rows read")
        check(listed[kind][:len(rows)] == rows,
              f"{member}.{kind} {listed[kind][:len(rows)]} are not the rows of {bulletin} {rows}")


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    with open(argv[1], "rb") as f:
        raw = f.read()
    try:
        # Numbers kept as their text: the averages are the bulletins' texts.
        document = json.loads(raw.decode("utf-8"), parse_float=str)
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        print(f"not one JSON document in UTF-8: {error}")
        return 1
    nullable_text = (str, type(None))
    figures = {"entries": int, "since": nullable_text, "averagePerDay": str}
    members = {"schema": int, "program": str, "system": str, "sysop": str,
               "lastRun": nullable_text, "statisticsSince": nullable_text, "doors": list,
               "callers": list}
    history = isinstance(document, dict) and "week" in document
    if history:
        members.update({"week": dict, "month": dict})
    expect_members("document", document, members)
    check(document.get("schema") == 1, "schema 1")
    door_members = {"rank": int, "place": int, "name": str, **figures}
    caller_members = {"rank": int, "name": str, **figures}
    for i, door in enumerate(document.get("doors", [])):
        if expect_members(f"doors[{i}]", door, door_members) and door["since"] is not None:
            check(DATE.match(door["since"]), f"doors[{i}].since {door['since']!r}")
    for i, caller in enumerate(document.get("callers", [])):
        if expect_members(f"callers[{i}]", caller, caller_members) and caller["since"] is not None:
            check(DATE.match(caller["since"]), f"callers[{i}].since {caller['since']!r}")

    for bulletin, member in (("ZORVAND.ASC", "doors"), ("ZORVIST.ASC", "callers")):
        rows, text = bulletin_rows(f"{argv[2]}/{bulletin}")
        listed = [(e["rank"], e["name"], e["entries"], e["averagePerDay"])
                  for e in document.get(member, [])]
        check(len(rows) > 0, f"{bulletin}: no rows read")
        check(listed[:len(rows)] == rows,
              f"{member} {listed[:len(rows)]} are not the rows of {bulletin} {rows}")
        check(f"for {document.get('system')} " in text,
              f"{bulletin} does not name the system {document.get('system')!r}")
        check(f"Your Sysop is {document.get('sysop')} " in text,
              f"{bulletin} does not name the sysop {document.get('sysop')!r}")
    if history:
        check_period(document, "week", 7, argv[2])
        check_period(document, "month", 30, argv[2])
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
