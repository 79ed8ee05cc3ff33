#!/bin/sh
# Runs zorvand on a scratch copy of the sample BBS, so that the clone stays
# clean: first "zorvand /I" to start the statistics, then a normal run over
# the week of log of both lines of the BBS, C:\RA\RA.LOG (node 1) and
# C:\RA\NODE2\RA.LOG (node 2). Drive C: is the scratch folder. Ends by
# showing the doors bulletin that the run wrote, as a caller's ANSI terminal
# shows it.
#
#   examples/run-sample.sh [path/to/zorvand]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
binary=$(cd "$(dirname "${1:-$here/../build/zorvand}")" && pwd)/$(basename "${1:-zorvand}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvand-sample.XXXXXX")
cp -R "$here/sample-bbs/." "$scratch/"

export ZORVAND_DRIVE_C="$scratch"
cd "$scratch/ZORVAND"
"$binary" /I
echo
"$binary"
echo
echo "The sample BBS is in $scratch (drive C:)."
echo "The doors bulletin, C:\\RA\\TXT\\ZORVAND.ANS:"
echo
# The bulletin is code page 437; the terminal wants UTF-8. Its clear-screen
# code is left out, so that the run's messages above stay in view.
iconv -f CP437 -t UTF-8 "$scratch/RA/TXT/ZORVAND.ANS" | LC_ALL=C sed '1s/^\x1b\[2J//'
