#!/usr/bin/env python3
"""Writes a seed for whole_run_fuzz from the sample BBS: the command-line
choice, then the option file, CONFIG.RA, ZORVAND.DAT and ZORVIST.DAT, each
after a two-byte length, then the log.

    python3 fuzz/make_whole_run_seed.py examples/sample-bbs OUT_DIR
"""
import os
import struct
import sys


def sized(data):
    data = data[:65535]
    return struct.pack("<H", len(data)) + data


def main():
    sample, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    read = lambda *parts: open(os.path.join(sample, *parts), "rb").read()
    # The target holds one log; the second node reads it again.
    options = read("ZORVAND", "ZORVAND.CFG").replace(b"C:\\RA\\RA.LOG", b"RA.LOG")
    options = options.replace(b"C:\\RA\\NODE2\\RA.LOG", b"RA.LOG")
    options = options.replace(b"SYSTEMPATH C:\\RA", b"SYSTEMPATH \\RA")
    config = read("RA", "CONFIG.RA")
    doors = bytes(8181)
    users = b"DUMMY\r\n0\r\n\r\n\r\n\r\n"
    log = read("RA", "RA.LOG")[:20000]
    listed = options + b"HISTORY YES\r\nHIDE Dave O'Brien\r\nDOORS 3\r\n"
    for choice, name, lines in ((0, "normal", options), (1, "initialise", options),
                                (2, "log-argument", options), (0, "history", listed)):
        with open(os.path.join(out, name), "wb") as seed:
            seed.write(bytes([choice]) + sized(lines) + sized(config) + sized(doors) +
                       sized(users) + log)


if __name__ == "__main__":
    main()
