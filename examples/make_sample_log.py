#!/usr/bin/env python3
"""Writes a system log of the sample BBS: a week of calls, 13 to 19
December 2026, in the Opus style that Remote Access writes (day and month on
every line, no year). The BBS has two lines, each node with a log of its
own; the calls of both come at the same hours, some at the same minutes.
Deterministic: the same file every time.

    python3 examples/make_sample_log.py examples/sample-bbs/RA/RA.LOG
    python3 examples/make_sample_log.py --node 2 examples/sample-bbs/RA/NODE2/RA.LOG
"""
import random
import sys

CALLERS = [
    ("Ann Walker", "Springfield"),      # the sysop
    ("Bob Martin", "Shelbyville"),
    ("Carol Dunn", "Ogdenville"),
    ("Dave O'Brien", "North Haverbrook"),
    ("Erik Lindqvist", "Capital City"),
    ("Fiona McKay", "Brockway"),
    ("Gus Petrakis", "Springfield"),
    ("Hank Scorpio", "Cypress Creek"),
]
# Callers who only ever use the second line.
SECOND_LINE_CALLERS = [
    ("Iris Novak", "Lakeside"),
    ("Jules Ferrand", "Ogdenville"),
]
DOORS = ["TW2002", "LORD", "BRE", "USURPER", "GWAR", "BJACK"]
MONTH = "Dec"


def stamp(day, seconds):
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"{day:02d} {MONTH} {h:02d}:{m:02d}:{s:02d}"


def door_entry(rng, node, tag, day, t, door):
    style = rng.randrange(3)
    # This BBS runs every door itself, so none is logged as an OS shell
    # line; the draw is kept so that the rest of the log stays as it was.
    if style == 1:
        style = 0
    if style == 0:
        return f"> {stamp(day, t)} {tag} Exec door {door} (node {node})"
    if style == 1:
        return f"> {stamp(day, t)} {tag} OS shell : C:\\COMMAND.COM /C \\RA\\DOORS\\{door}.BAT"
    return f"> {stamp(day, t)} {tag} Executing door {door.lower()}"


def one_call(rng, node, day, t):
    name, town = rng.choice(CALLERS if node == 1 else CALLERS + SECOND_LINE_CALLERS)
    tag = rng.choice(["RA  ", f"EL{node:02d}"])
    baud = rng.choice(["2400 baud", "14400 baud", "28800 BPS"])
    lines = []
    if rng.random() < 0.2:
        lines.append(f"> {stamp(day, t)} {tag} {name} on-line using telnet (203.0.113.{rng.randrange(2, 250)})")
    else:
        lines.append(f"> {stamp(day, t)} {tag} {name} on-line at {baud}")
    t += rng.randrange(5, 20)
    lines.append(f": {stamp(day, t)} {tag} Calling from {town}")
    for _ in range(rng.randrange(0, 4)):
        t += rng.randrange(30, 600)
        door = rng.choice(DOORS)
        lines.append(door_entry(rng, node, tag, day, t, door))
        t += rng.randrange(60, 1800)
        lines.append(f"+ {stamp(day, t)} {tag} {name} back on-line")
        if rng.random() < 0.3:
            lines.append(f"> {stamp(day, t)} {tag} Logging {name} back on-line")
    if rng.random() < 0.3:
        t += rng.randrange(10, 200)
        lines.append(f"+ {stamp(day, t)} {tag} Read 12 messages in area 3")
    t += rng.randrange(20, 300)
    if rng.random() < 0.1:
        lines.append(f"! {stamp(day, t)} {tag} Lost carrier")
    lines.append(f"> {stamp(day, t)} {tag} User off-line")
    return lines, t


def main():
    args = sys.argv[1:]
    node = 1
    if args[:1] == ["--node"]:
        node = int(args[1])
        args = args[2:]
    rng = random.Random(1991 if node == 1 else 1991 + node)
    lines = []
    for day in range(13, 20):
        t = 6 * 3600 + rng.randrange(3600)
        lines.append("")
        lines.append(f"+ {stamp(day, t)} RA   Begin, v2.02 (node {node})")
        for _ in range(rng.randrange(5, 9)):
            t += rng.randrange(600, 7200)
            if t > 23 * 3600:
                break
            call, t = one_call(rng, node, day, t)
            lines.extend(call)
        lines.append(f"+ {stamp(day, min(t + 60, 86399))} RA   End, events done")
    with open(args[0], "w", newline="") as out:
        for line in lines:
            out.write(line + "\r\n")


if __name__ == "__main__":
    main()
