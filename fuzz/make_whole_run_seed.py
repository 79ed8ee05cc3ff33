#!/usr/bin/env python3
"""Writes seeds for whole_run_fuzz from the sample BBS: the command-line
choice, then the option file, CONFIG.RA, ZORVAND.DAT, ZORVIST.DAT and
ZORVHIST.CSV, each after a two-byte length, then the log. The history seeds
turn HISTORY YES on, over the history fixture of the tests.

    python3 fuzz/make_whole_run_seed.py examples/sample-bbs OUT_DIR [HISTORY_CSV]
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
    history = open(sys.argv[3], "rb").read() if len(sys.argv) > 3 else b""
    listed = options + b"HISTORY YES\r\nHIDE Dave O'Brien\r\nDOORS 3\r\n"
    seeds = [(0, "normal", options, b""), (1, "initialise", options, b""),
             (2, "log-argument", options, b""), (0, "history", listed, b"")]
    if history:
        kept = b"HISTORY YES\r\nHISTORYDAYS 30\r\n" + options
        seeds += [(0, "history-file", kept, history),
                  (1, "history-initialise", kept, history)]
    for choice, name, option_file, history_file in seeds:
        with open(os.path.join(out, name), "wb") as seed:
            seed.write(bytes([choice]) + sized(option_file) + sized(config) + sized(doors) +
                       sized(users) + sized(history_file) + log)


if __name__ == "__main__":
    main()
