#!/bin/sh
# The peak memory and the time of a run and of /J over a large history:
# ROWS rows over DAYS days ending yesterday, 25 doors and as many callers as
# make up the rows, in order; then the same rows out of order, as a hand
# edit might leave them.
#
#   bench/history_memory.sh [ROWS] [DAYS]
#
# Defaults: 10000000 rows, 400 days (some 470 MB). The runs, one after
# another in a scratch BBS with HISTORY YES and a log of a few lines:
#
#   first run      the history as a script wrote it, with no record: read
#                  whole before the scan and written whole, in order
#   daily run      the history as that run left it: its last days read
#   export         /J of that history
#   export whole   /J with the record removed: the file read whole
#   out of order   a run over the rows shuffled: sorted in pieces
#
# Needs /usr/bin/time (Debian package time), awk and shuf; builds the same
# Release tree as run_bench.sh.
set -eu

rows=${1:-10000000}
days=${2:-400}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${ZORVAND_BENCH_BUILD:-$repo/build-bench}
tmp=${TMPDIR:-/tmp}
. "$here/scratch_bbs.sh"

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVAND_BENCH=ON \
  -DZORVAND_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zorvand >/dev/null
zorvand="$build/zorvand"

scratch=$(mktemp -d "$tmp/zorvand-history-memory.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/RA/TXT" "$scratch/ZORVAND"
export ZORVAND_DRIVE_C="$scratch"
export ZORVAND_PROGRESS=count
bench_config_ra "$repo" "$scratch/RA/CONFIG.RA" opus
{
  printf 'SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nUSERS 20\r\nHISTORY YES\r\nHISTORYDAYS %s\r\n' "$days"
  bench_door_options
} >"$scratch/ZORVAND/ZORVAND.CFG"
yesterday=$(date -d yesterday '+%d %b')
printf '> %s 10:00:00 RA   Ann Walker on-line at 28800 baud\r\n> %s 10:01:00 RA   Exec door TW2002 (node 1)\r\n' \
  "$yesterday" "$yesterday" >"$scratch/RA/RA.LOG"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "zorvand $(git -C "$repo" describe --always --dirty 2>/dev/null || echo '(no git)')"

# The rows, day by day from the oldest, door by door, caller by caller.
first=$(date -d "yesterday - $((days - 1)) days" +%s)
awk -v rows="$rows" -v days="$days" -v first="$first" -v keys="$BENCH_DOOR_KEYS" 'BEGIN {
  n = split(keys, key, /[ \n]+/)
  doors = 25
  callers = int(rows / days / doors)
  print "date,door,door_name,caller,entries,visits,minutes"
  for (d = 0; d < days; d++) {
    date = strftime("%Y-%m-%d", first + d * 86400 + 43200, 1)
    for (door = 1; door <= doors; door++)
      for (c = 0; c < callers; c++)
        printf "%s,%d,%s DOOR,CALLER %05d,%d,%d,%d\n", date, door, key[door], c, 1 + c % 3, 1 + c % 5, c % 240
  }
}' >"$scratch/sorted.csv"
echo "history: $(stat -c %s "$scratch/sorted.csv") bytes, $(($(wc -l <"$scratch/sorted.csv") - 1)) rows over $days days"

# run NAME ARGS...: one run in the zorvand directory, its time and peak memory.
run() {
  name=$1
  shift
  cd "$scratch/ZORVAND"
  /usr/bin/time -f '%e %M' -o "$scratch/time" "$zorvand" "$@" >"$scratch/out" 2>"$scratch/err" ||
    { echo "$name: failed"; cat "$scratch/err"; }
  set -- $(tail -n 1 "$scratch/time")
  echo "$name: $1 s, peak $(($2 / 1024)) MB"
  cd "$scratch"
}

cd "$scratch/ZORVAND"
"$zorvand" /I >/dev/null
cp "$scratch/sorted.csv" ZORVHIST.CSV
run "first run (read whole, written whole, in order)"
run "daily run (the last days read)"
run "export" /J
rm -f "$scratch/ZORVAND/ZORVLAST.DAT"
run "export whole (no record)" /J
{ head -n 1 "$scratch/sorted.csv"; tail -n +2 "$scratch/sorted.csv" | shuf; } >"$scratch/ZORVAND/ZORVHIST.CSV"
rm -f "$scratch/sorted.csv"
run "out of order (sorted in pieces through ZORVHIST.SR\$)"
echo "after the run: $(ls "$scratch/ZORVAND" | tr '\n' ' ')"
