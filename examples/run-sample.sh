#!/bin/sh
# Runs zorvand on a scratch copy of the sample BBS, so that the clone stays
# clean: first "zorvand /I" to start the statistics, then a normal run over
# the week of log in C:\RA\RA.LOG. Drive C: is the scratch folder.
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
