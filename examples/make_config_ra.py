#!/usr/bin/env python3
"""Writes the CONFIG.RA of the sample BBS: a Remote Access 2.x configuration
record of its real size (6,331 bytes), zero but for the five fields that
ZORVAND reads.

    python3 examples/make_config_ra.py examples/sample-bbs/RA/CONFIG.RA
"""
import sys

RECORD_SIZE = 6331
TEXT_FILES_PATH = (812, 60)
SYSTEM_NAME = (1258, 30)
SYSOP_NAME = (1374, 35)
EXCLUDE_SYSOP = 1490
LOG_FORMAT = 1547


def put_text(record, field, text):
    offset, maximum = field
    data = text.encode("cp437")
    assert len(data) <= maximum, text
    record[offset] = len(data)
    record[offset + 1:offset + 1 + len(data)] = data


def main():
    record = bytearray(RECORD_SIZE)
    put_text(record, TEXT_FILES_PATH, "C:\\RA\\TXT\\")
    put_text(record, SYSTEM_NAME, "Harbour Lights BBS")
    put_text(record, SYSOP_NAME, "Ann Walker")
    record[EXCLUDE_SYSOP] = 1   # keep the sysop off the users bulletin
    record[LOG_FORMAT] = 0      # Opus-style system log
    with open(sys.argv[1], "wb") as out:
        out.write(record)


if __name__ == "__main__":
    main()
