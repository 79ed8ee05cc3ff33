#!/bin/sh
# Times zorvand over a large generated system log, side by side with the
# tools that set the pace: a full first run after "zorvand /I" (every line
# attributed) next to "grep -c -F -f KEYS" over the same file with the same
# door keys and marker texts, and a daily run (only the last day's lines
# newer than the last run) next to "wc -l". Prints every figure, the median,
# min and max of each, their ratios and the peak memory of zorvand.
#
#   bench/run_bench.sh [opus|frontdoor|both] [MEGABYTES] [RUNS]
#
# Defaults: both styles, 1024 MB, 3 runs. Builds a Release tree in
# build-bench/ (or $ZORVAND_BENCH_BUILD); the scratch BBS and its log go to
# $TMPDIR (default /tmp) and are removed at the end.
set -eu

styles=${1:-both}
megabytes=${2:-1024}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${ZORVAND_BENCH_BUILD:-$repo/build-bench}
tmp=${TMPDIR:-/tmp}

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVAND_BENCH=ON \
  -DZORVAND_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zorvand make_log >/dev/null

# The log, the copy of the statistics and some room to spare.
need_kb=$((megabytes * 1024 + 65536))
free_kb=$(df -Pk "$tmp" | awk 'NR == 2 { print $4 }')
if [ "$free_kb" -lt "$need_kb" ]; then
  echo "run_bench: $tmp has $((free_kb / 1024)) MB free, $((need_kb / 1024)) MB needed" >&2
  exit 1
fi
df -h "$tmp"

scratch=$(mktemp -d "$tmp/zorvand-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/RA" "$scratch/ZORVAND"
export ZORVAND_DRIVE_C="$scratch"

# Thirty doors, as a busy BBS has them.
keys="TW2002 LORD BRE USURPER GWAR BJACK SRE FEUDAL OOII MUTANTS YANKEE PIMPWARS CAVERNS
ARROWBBS NYPOKER SOLARREALMS TRIVIA HANGMAN CHESS DARKNESS BARONS LEGEND2 EXITILUS KANNONS
ADVENT STARTREK VIRUS RETROWAR OMEGA EMPIRE"
{
  printf 'SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nUSERS 20\r\n'
  for key in $keys; do printf 'DOORNAME %s DOOR\r\nDOORLOG %s\r\n' "$key" "$key"; done
} >"$scratch/ZORVAND/ZORVAND.CFG"
for key in $keys; do echo "$key"; done >"$scratch/DOORKEYS"
{ cat "$scratch/DOORKEYS"; printf 'USER OFF-LINE\nON-LINE\nBACK\n'; } >"$scratch/KEYS"

# Seconds and peak resident kilobytes of one command, its output discarded.
if [ -x /usr/bin/time ]; then
  measure() {
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$scratch/rss" "$@" >"$scratch/console" 2>/dev/null || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$scratch/rss")"
  }
else
  measure() {
    python3 - "$scratch/console" "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "wb") as out:
    subprocess.run(sys.argv[2:], stdout=out, stderr=subprocess.DEVNULL)
elapsed = int((time.monotonic() - start) * 1000)
print(elapsed, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
  }
fi

# median, min and max of milliseconds given one per line, as seconds.
summary() {
  sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f %.3f %.3f\n", m / 1000, v[1] / 1000, v[NR] / 1000 }'
}

# Puts the last-run stamp of ZORVAND.DAT at 06:00 on the log's last day.
set_last_run() {
  printf '%s060000' "$1" | dd of="$scratch/ZORVAND/ZORVAND.DAT" bs=1 seek=1 conv=notrunc 2>/dev/null
}

zorvand="$build/zorvand"
last_day=$(date -d yesterday +%Y-%m-%d)
last_day_text=$(date -d yesterday +%y%m%d)

bench_style() {
  style=$1
  format=0
  [ "$style" = frontdoor ] && format=1
  cp "$repo/examples/sample-bbs/RA/CONFIG.RA" "$scratch/RA/CONFIG.RA"
  printf "\\$(printf '%03o' "$format")" |
    dd of="$scratch/RA/CONFIG.RA" bs=1 seek=1547 conv=notrunc 2>/dev/null

  echo
  echo "== $style style: generating $megabytes MB of log ending $last_day"
  gen_start=$(date +%s%N)
  "$build/make_log" "$style" "$megabytes" "$scratch/DOORKEYS" "$last_day" >"$scratch/RA/RA.LOG"
  gen_end=$(date +%s%N)
  bytes=$(stat -c %s "$scratch/RA/RA.LOG")
  lines=$(wc -l <"$scratch/RA/RA.LOG")
  echo "log: $bytes bytes, $lines lines, generated in $(( (gen_end - gen_start) / 1000000 )) ms"

  cd "$scratch/ZORVAND"
  : >"$scratch/t.grep"; : >"$scratch/t.full"; : >"$scratch/t.wc"; : >"$scratch/t.daily"
  : >"$scratch/rss.all"
  "$zorvand" /I >/dev/null
  "$zorvand" >/dev/null  # warms the page cache
  i=1
  while [ "$i" -le "$runs" ]; do
    set -- $(LC_ALL=C measure grep -c -F -f "$scratch/KEYS" "$scratch/RA/RA.LOG")
    echo "$1" >>"$scratch/t.grep"
    "$zorvand" /I >/dev/null
    set -- $(measure "$zorvand")
    echo "$1" >>"$scratch/t.full"; echo "$2" >>"$scratch/rss.all"
    console_bytes=$(stat -c %s "$scratch/console")
    set -- $(LC_ALL=C measure wc -l "$scratch/RA/RA.LOG")
    echo "$1" >>"$scratch/t.wc"
    set_last_run "$last_day_text"
    set -- $(measure "$zorvand")
    echo "$1" >>"$scratch/t.daily"; echo "$2" >>"$scratch/rss.all"
    echo "run $i: grep $(tail -n 1 "$scratch/t.grep") ms, full run $(tail -n 1 "$scratch/t.full") ms," \
      "wc -l $(tail -n 1 "$scratch/t.wc") ms, daily run $(tail -n 1 "$scratch/t.daily") ms"
    i=$((i + 1))
  done
  cd "$repo"

  set -- $(summary <"$scratch/t.grep"); grep_s=$1; echo "grep -c -F -f KEYS ($(wc -l <"$scratch/KEYS") keys, LC_ALL=C): median $1 s, min $2, max $3"
  set -- $(summary <"$scratch/t.full"); full_s=$1; echo "zorvand full run:   median $1 s, min $2, max $3"
  set -- $(summary <"$scratch/t.wc"); wc_s=$1; echo "wc -l:              median $1 s, min $2, max $3"
  set -- $(summary <"$scratch/t.daily"); daily_s=$1; echo "zorvand daily run:  median $1 s, min $2, max $3"
  awk -v b="$bytes" -v g="$grep_s" -v f="$full_s" -v w="$wc_s" -v d="$daily_s" 'BEGIN {
    mb = b / 1048576
    printf "full run / grep:   %.2f  (zorvand %.0f MB/s, grep %.0f MB/s)\n", f / g, mb / f, mb / g
    printf "daily run / wc -l: %.2f  (zorvand %.0f MB/s, wc -l %.0f MB/s)\n", d / w, mb / d, mb / w }'
  echo "peak memory of zorvand: $(sort -n "$scratch/rss.all" | tail -n 1) KB (max RSS)"
  echo "console output of a full run: $console_bytes bytes"
  rm -f "$scratch/RA/RA.LOG"
}

case "$styles" in
  both) bench_style opus; bench_style frontdoor ;;
  opus | frontdoor) bench_style "$styles" ;;
  *) echo "usage: $0 [opus|frontdoor|both] [MEGABYTES] [RUNS]" >&2; exit 2 ;;
esac
