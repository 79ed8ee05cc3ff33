#!/bin/sh
# Counts the instructions of a full run and a daily run of zorvand with
# callgrind, over a generated log of the same kind as run_bench.sh's (thirty
# doors), so that a change to the scan can be measured on a shared machine,
# where times vary and instruction counts do not.
#
#   bench/count_instructions.sh [opus|frontdoor] [MEGABYTES] [HISTORY]
#
# Defaults: frontdoor, 30 MB. HISTORY "yes" runs with HISTORY YES. Three
# runs are counted: the full run after /I; the next run, with no new line,
# which reads the log from where the full run stopped; and the daily run,
# the last run set back to 06:00 of the log's last day, which reads the log
# whole (the state file's places are later than that). The log
# is read in turn on one thread (ZORVAND_THREADS=1, unless set otherwise),
# as callgrind runs the threads one at a time and counts them all. Needs
# valgrind; builds the same Release tree as run_bench.sh. The callgrind
# output of each run is left in $TMPDIR (default /tmp) as
# zorvand-callgrind.STYLE.full, .next and .daily, for callgrind_annotate.
set -eu

style=${1:-frontdoor}
megabytes=${2:-30}
history=${3:-no}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${ZORVAND_BENCH_BUILD:-$repo/build-bench}
tmp=${TMPDIR:-/tmp}
. "$here/scratch_bbs.sh"

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVAND_BENCH=ON \
  -DZORVAND_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zorvand make_log >/dev/null

scratch=$(mktemp -d "$tmp/zorvand-count.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/RA/TXT" "$scratch/ZORVAND"
export ZORVAND_DRIVE_C="$scratch"
export ZORVAND_THREADS="${ZORVAND_THREADS:-1}"
{
  printf 'SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nUSERS 20\r\n'
  bench_door_options
  [ "$history" = yes ] && printf 'HISTORY YES\r\n'
} >"$scratch/ZORVAND/ZORVAND.CFG"
bench_door_keys "$scratch/DOORKEYS"
bench_config_ra "$repo" "$scratch/RA/CONFIG.RA" "$style"
"$build/make_log" "$style" "$megabytes" "$scratch/DOORKEYS" "$(date -d yesterday +%Y-%m-%d)" \
  >"$scratch/RA/RA.LOG"
echo "log: $(stat -c %s "$scratch/RA/RA.LOG") bytes, $(wc -l <"$scratch/RA/RA.LOG") lines"

cd "$scratch/ZORVAND"
count() {  # count NAME: one run under callgrind, its instructions
  valgrind --tool=callgrind --callgrind-out-file="$tmp/zorvand-callgrind.$style.$1" \
    "$build/zorvand" >/dev/null 2>"$scratch/valgrind.err"
  echo "$1 run: $(sed -n 's/.*Collected : //p' "$scratch/valgrind.err") instructions"
}
"$build/zorvand" /I >/dev/null
count full
count next
# The last run at 06:00 of the log's last day.
bench_last_run "$(date -d yesterday +%y%m%d)"
count daily
