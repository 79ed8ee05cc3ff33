#!/usr/bin/env python3
"""Checks the JSON export against the bulletins that the same statistics gave.

  json_export_check.py DOCUMENT TEXT-DIRECTORY

DOCUMENT is what "zorvand /J" printed; TEXT-DIRECTORY holds the plain
bulletins ZORVAND.ASC and ZORVIST.ASC of the last run. The document must be
one JSON value (UTF-8) of the schema in the manual page, and its doors and
its first callers must be the rows of the bulletins: rank, name, entries and
average, in the same order, with the BBS's name as the title line gives it.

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
    expect_members("document", document, {
        "schema": int, "program": str, "system": str, "sysop": str, "lastRun": nullable_text,
        "statisticsSince": nullable_text, "doors": list, "callers": list})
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
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
