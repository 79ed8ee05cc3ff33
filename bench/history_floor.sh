#!/bin/sh
# The least that replacing a history file whole can cost on this machine:
# a copy of the file written under another name in its directory, synced
# and renamed into place, then the directory synced, which is what a run
# does to ZORVHIST.CSV beside everything else. No reading, checking,
# merging or formatting is in it, so a run that rewrites the file cannot
# take less than this over a run without the history.
#
#   bench/history_floor.sh ZORVHIST.CSV [RUNS]
#
# Prints the median and the range of RUNS (default 9) such replacements in
# milliseconds. The file is not changed: the copy goes to FILE.floor, which
# is removed at the end.
set -eu
file=$1
runs=${2:-9}
dir=$(dirname "$file")
copy="$file.floor"
trap 'rm -f "$copy" "$copy.tmp"' EXIT
cat "$file" >/dev/null
i=0
while [ "$i" -lt "$runs" ]; do
  sync
  start=$(date +%s%N)
  cp "$file" "$copy.tmp"
  sync "$copy.tmp"
  mv "$copy.tmp" "$copy"
  sync "$dir"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
  rm -f "$copy"
  i=$((i + 1))
done | sort -n | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "replace whole: median %d ms (%d-%d), %d runs\n", m, v[1], v[NR], NR }'
