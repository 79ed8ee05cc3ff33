#!/bin/sh
# Times zorvand over a large generated system log, side by side with the
# tools that set the pace, and says which target each figure meets:
#
#   full run   the first run after "zorvand /I" (every line attributed), next
#              to "grep -c -F -f KEYS" over the same file with the same door
#              keys and marker texts: with ZORVAND_THREADS=5 at most 0.15
#              times as long, with ZORVAND_THREADS=1 at most 0.5;
#   daily run  a run after the first one with no new line, which reads the
#              log from where that one stopped (ZORVLAST.DAT), next to
#              "wc -l": at most 0.25 times as long;
#   memory     peak resident memory of zorvand under 8 MB, over the log of
#              the given size and over one of 100 MB;
#   console    the progress written to a file instead of /dev/null costs at
#              most 10% of the run (the median of the differences of
#              back-to-back runs), in both forms: the count that a run off a
#              terminal writes, and the marks (ZORVAND_PROGRESS=marks);
#   history    the daily run over the day's lines (those after 06:00 of the
#              log's last day, the log read whole) with HISTORY YES,
#              ZORVHIST.CSV as a first run over the whole log left it: at most
#              1.2 times the same run without the history;
#   nodes      the full run and the run over the day's lines over 8 node logs
#              (LOGFILE and seven NODELOG lines) of an eighth of the size
#              each, different calls in each: at most 1.1 times the run over
#              the one log.
#
# Every run but the one ZORVAND_THREADS=1 names takes 5 threads, the
# default on a machine of 5 cores or more.
#
#   bench/run_bench.sh [opus|frontdoor|both] [MEGABYTES] [RUNS]
#
# Defaults: both styles, 1024 MB, 5 runs. Each figure is given as the median,
# min and max of its runs; the ratios are those of the medians. Builds a
# Release tree in build-bench/ (or $ZORVAND_BENCH_BUILD); the scratch BBS and
# its log go to $TMPDIR (default /tmp) and are removed at the end.
set -eu

styles=${1:-both}
megabytes=${2:-1024}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
. "$here/scratch_bbs.sh"
build=${ZORVAND_BENCH_BUILD:-$repo/build-bench}
tmp=${TMPDIR:-/tmp}

FULL_TARGET=0.15
FULL_ONE_TARGET=0.5
DAILY_TARGET=0.25
MEMORY_TARGET_KB=8192
CONSOLE_TARGET=0.10
HISTORY_TARGET=1.2
NODES_TARGET=1.1
NODES=8

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVAND_BENCH=ON \
  -DZORVAND_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zorvand make_log >/dev/null

# The log, the node logs, the history, the copies of the statistics and some
# room to spare.
need_kb=$((megabytes * 2 * 1024 + 131072))
free_kb=$(df -Pk "$tmp" | awk 'NR == 2 { print $4 }')
if [ "$free_kb" -lt "$need_kb" ]; then
  echo "run_bench: $tmp has $((free_kb / 1024)) MB free, $((need_kb / 1024)) MB needed" >&2
  exit 1
fi

echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores," \
  "$(free -g | awk '/^Mem:/ { print $2 }') GB memory; $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "disk of $tmp: $(df -Ph "$tmp" | awk 'NR == 2 { print $1 ", " $2 ", " $4 " free" }')"
echo "zorvand $(git -C "$repo" describe --always --dirty 2>/dev/null || echo '(no git)')," \
  "$runs runs of each figure, log of $megabytes MB"

scratch=$(mktemp -d "$tmp/zorvand-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
export ZORVAND_THREADS=5
mkdir -p "$scratch/RA/TXT" "$scratch/ZORVAND" "$scratch/ZORVAND.HIST" "$scratch/ZORVAND.NODES"
export ZORVAND_DRIVE_C="$scratch"

{
  printf 'SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nUSERS 20\r\n'
  bench_door_options
} >"$scratch/ZORVAND/ZORVAND.CFG"
# The same with the history on, and the same over the node logs.
{ cat "$scratch/ZORVAND/ZORVAND.CFG"; printf 'HISTORY YES\r\n'; } >"$scratch/ZORVAND.HIST/ZORVAND.CFG"
{
  printf 'SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\NODE1\\RA.LOG\r\nUSERS 20\r\n'
  node=2
  while [ "$node" -le "$NODES" ]; do
    printf 'NODELOG C:\\RA\\NODE%d\\RA.LOG\r\n' "$node"
    node=$((node + 1))
  done
  bench_door_options
} >"$scratch/ZORVAND.NODES/ZORVAND.CFG"
bench_door_keys "$scratch/DOORKEYS"
{ cat "$scratch/DOORKEYS"; printf 'USER OFF-LINE\nON-LINE\nBACK\n'; } >"$scratch/KEYS"

# measure OUTPUT COMMAND...: milliseconds and peak resident kilobytes of one
# command, its standard output to OUTPUT. A file left by the run before is
# removed first, so that freeing its pages is not timed with this run, and
# what the runs before wrote is written back to the disk first, so that the
# kernel does not hold this run up for their sake: each run writes some
# 50 MB of progress marks.
if [ -x /usr/bin/time ]; then
  measure() {
    output=$1
    shift
    [ "$output" = /dev/null ] || rm -f "$output"
    sync
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$scratch/rss" "$@" >"$output" 2>/dev/null || true
    end=$(date +%s%N)
    echo "$(((end - start) / 1000000)) $(tail -n 1 "$scratch/rss")"
  }
else
  measure() {
    [ "$1" = /dev/null ] || rm -f "$1"
    sync
    python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "wb") as out:
    subprocess.run(sys.argv[2:], stdout=out, stderr=subprocess.DEVNULL)
elapsed = int((time.monotonic() - start) * 1000)
print(elapsed, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
  }
fi

# median, min and max of numbers given one per line, scaled by $1, with $2
# decimals (default 3).
summary() {
  sort -g | awk -v scale="$1" -v digits="${2:-3}" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    f = "%." digits "f %." digits "f %." digits "f\n"
    printf f, m * scale, v[1] * scale, v[NR] * scale }'
}

# verdict VALUE TARGET: whether VALUE is at most TARGET.
verdict() {
  awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "meets" : "MISSES" }'
}

# save_daily NAME / restore_daily NAME: the statistics (and the history, and
# the state file) of the current directory as a daily run finds them. They
# are put back into the files themselves, with their times of modification,
# so that the history is the file its record describes, as after the run
# before. With the last-run stamp set back (bench_last_run) the state file's
# places are later than it, and the run reads the log whole.
save_daily() {
  for file in ZORVAND.DAT ZORVIST.DAT ZORVHIST.CSV ZORVLAST.DAT; do
    [ -f "$file" ] && cp -p "$file" "$scratch/$1.$file"
  done
  return 0
}
restore_daily() {
  for file in ZORVAND.DAT ZORVIST.DAT ZORVHIST.CSV ZORVLAST.DAT; do
    [ -f "$scratch/$1.$file" ] && cp -p "$scratch/$1.$file" "$file"
  done
  return 0
}

zorvand="$build/zorvand"
last_day=$(date -d yesterday +%Y-%m-%d)
last_day_text=$(date -d yesterday +%y%m%d)
results="$scratch/results"
: >"$results"

# run_once NAME OUTPUT [PROGRESS [THREADS]]: one timed zorvand run in the
# current directory, with ZORVAND_PROGRESS=PROGRESS when given (- for none)
# and ZORVAND_THREADS=THREADS; appends its time to t.NAME and its memory to
# rss.NAME.
run_once() {
  if [ $# -ge 3 ]; then
    progress=$3
    [ "$progress" = - ] && progress=""
    set -- "$1" $(measure "$2" env ZORVAND_PROGRESS="$progress" ZORVAND_THREADS="${4:-5}" "$zorvand")
  else
    set -- "$1" $(measure "$2" "$zorvand")
  fi
  echo "$2" >>"$scratch/t.$1"
  echo "$3" >>"$scratch/rss.$1"
}

# ratio A B: the median of t.A over the median of t.B, two decimals.
ratio() {
  a=$(summary 1 <"$scratch/t.$1" | cut -d' ' -f1)
  b=$(summary 1 <"$scratch/t.$2" | cut -d' ' -f1)
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }'
}

# most_memory NAME...: the largest peak memory of the runs named.
most_memory() {
  for name in "$@"; do cat "$scratch/rss.$name"; done | sort -n | tail -n 1
}

# pair_cost NAME NULL: the console cost of each pair of runs,
# (file - null) / file.
pair_cost() {
  paste "$scratch/t.$1" "$scratch/t.$2" | awk '{ print ($1 - $2) / $1 }'
}

memory_at_100mb() {
  "$build/make_log" "$1" 100 "$scratch/DOORKEYS" "$last_day" >"$scratch/RA/RA.LOG"
  cd "$scratch/ZORVAND"
  "$zorvand" /I >/dev/null
  set -- $(measure /dev/null "$zorvand")
  cd "$repo"
  echo "$2"
}

bench_style() {
  style=$1
  bench_config_ra "$repo" "$scratch/RA/CONFIG.RA" "$style"

  echo
  echo "== $style style: generating $megabytes MB of log ending $last_day"
  gen_start=$(date +%s%N)
  "$build/make_log" "$style" "$megabytes" "$scratch/DOORKEYS" "$last_day" >"$scratch/RA/RA.LOG"
  gen_end=$(date +%s%N)
  # The kernel writing a gigabyte of new log back to the disk would compete
  # with the first runs.
  sync
  bytes=$(stat -c %s "$scratch/RA/RA.LOG")
  lines=$(wc -l <"$scratch/RA/RA.LOG")
  echo "log: $bytes bytes, $lines lines, generated in $(((gen_end - gen_start) / 1000000)) ms"

  echo "== $style style: generating $NODES node logs of $((megabytes / NODES)) MB"
  node=1
  while [ "$node" -le "$NODES" ]; do
    mkdir -p "$scratch/RA/NODE$node"
    "$build/make_log" "$style" "$((megabytes / NODES))" "$scratch/DOORKEYS" "$last_day" 3650 "$node" \
      >"$scratch/RA/NODE$node/RA.LOG"
    node=$((node + 1))
  done
  sync
  echo "node logs: $(cat "$scratch"/RA/NODE*/RA.LOG | wc -c) bytes, $(cat "$scratch"/RA/NODE*/RA.LOG | wc -l) lines"

  names="grep full full.one full.null full.marks wc daily daily.null daily.marks day day.hist nodes.full nodes.day"
  for name in $names; do : >"$scratch/t.$name"; : >"$scratch/rss.$name"; done
  # The history as a first run over the whole log leaves it, then the
  # statistics of each kind of run as a daily run finds them.
  cd "$scratch/ZORVAND.HIST"
  rm -f ZORVHIST.CSV
  "$zorvand" /I >/dev/null
  set -- $(measure /dev/null "$zorvand")
  hist_full_ms=$1
  hist_full_kb=$2
  bench_last_run "$last_day_text"
  save_daily hist
  echo "history: $(stat -c %s ZORVHIST.CSV) bytes of ZORVHIST.CSV after a first run of $hist_full_ms ms in $hist_full_kb KB"
  hist_floor_ms=$("$here/history_floor.sh" ZORVHIST.CSV "$runs" | sed 's/^replace whole: median \([0-9]*\) .*/\1/')
  echo "history: replacing ZORVHIST.CSV whole (written under another name, synced, renamed): median $hist_floor_ms ms"
  cd "$scratch/ZORVAND.NODES"
  "$zorvand" /I >/dev/null
  "$zorvand" >/dev/null # warms the page cache
  bench_last_run "$last_day_text"
  save_daily nodes
  cd "$scratch/ZORVAND"
  "$zorvand" /I >/dev/null
  "$zorvand" >/dev/null # warms the page cache
  # As the first run left them, its state file too: a run with no new line.
  save_daily daily
  bench_last_run "$last_day_text"
  save_daily day
  i=1
  while [ "$i" -le "$runs" ]; do
    set -- $(LC_ALL=C measure "$scratch/grep.out" grep -c -F -f "$scratch/KEYS" "$scratch/RA/RA.LOG")
    echo "$1" >>"$scratch/t.grep"
    "$zorvand" /I >/dev/null
    run_once full "$scratch/console"
    console_bytes=$(stat -c %s "$scratch/console")
    "$zorvand" /I >/dev/null
    run_once full.one "$scratch/console" - 1
    "$zorvand" /I >/dev/null
    run_once full.null /dev/null
    "$zorvand" /I >/dev/null
    run_once full.marks "$scratch/console" marks
    marks_bytes=$(stat -c %s "$scratch/console")
    set -- $(LC_ALL=C measure "$scratch/wc.out" wc -l "$scratch/RA/RA.LOG")
    echo "$1" >>"$scratch/t.wc"
    restore_daily daily
    run_once daily "$scratch/console"
    restore_daily daily
    run_once daily.null /dev/null
    restore_daily daily
    run_once daily.marks "$scratch/console" marks
    restore_daily day
    run_once day "$scratch/console"
    cd "$scratch/ZORVAND.HIST"
    restore_daily hist
    run_once day.hist "$scratch/console"
    cd "$scratch/ZORVAND.NODES"
    "$zorvand" /I >/dev/null
    run_once nodes.full "$scratch/console"
    restore_daily nodes
    run_once nodes.day "$scratch/console"
    cd "$scratch/ZORVAND"
    echo "run $i: grep $(tail -n 1 "$scratch/t.grep") ms," \
      "full run $(tail -n 1 "$scratch/t.full") ms ($(tail -n 1 "$scratch/t.full.null") ms to /dev/null," \
      "one thread $(tail -n 1 "$scratch/t.full.one") ms)," \
      "wc -l $(tail -n 1 "$scratch/t.wc") ms," \
      "daily run $(tail -n 1 "$scratch/t.daily") ms ($(tail -n 1 "$scratch/t.daily.null") ms to /dev/null)," \
      "the day's lines $(tail -n 1 "$scratch/t.day") ms, with the history $(tail -n 1 "$scratch/t.day.hist") ms," \
      "over $NODES node logs: full $(tail -n 1 "$scratch/t.nodes.full") ms, the day $(tail -n 1 "$scratch/t.nodes.day") ms"
    i=$((i + 1))
  done
  cd "$repo"

  set -- $(summary 0.001 <"$scratch/t.grep")
  grep_s=$1
  echo "grep -c -F -f KEYS ($(wc -l <"$scratch/KEYS") keys, LC_ALL=C): median $1 s, min $2, max $3"
  set -- $(summary 0.001 <"$scratch/t.full")
  full_s=$1
  echo "zorvand full run:            median $1 s, min $2, max $3 (console to a file)"
  set -- $(summary 0.001 <"$scratch/t.full.null")
  echo "zorvand full run, /dev/null: median $1 s, min $2, max $3"
  set -- $(summary 0.001 <"$scratch/t.full.one")
  full_one_s=$1
  echo "zorvand full run, one thread: median $1 s, min $2, max $3 (console to a file)"
  set -- $(summary 0.001 <"$scratch/t.wc")
  wc_s=$1
  echo "wc -l:                       median $1 s, min $2, max $3"
  set -- $(summary 0.001 <"$scratch/t.daily")
  daily_s=$1
  echo "zorvand daily run:           median $1 s, min $2, max $3 (console to a file)"
  set -- $(summary 0.001 <"$scratch/t.daily.null")
  echo "zorvand daily run, /dev/null: median $1 s, min $2, max $3"
  set -- $(summary 0.001 <"$scratch/t.day")
  echo "zorvand run over the day's lines, log read whole: median $1 s, min $2, max $3 (console to a file)"
  set -- $(summary 0.001 <"$scratch/t.day.hist")
  echo "the same, HISTORY YES: median $1 s, min $2, max $3 (console to a file)"
  set -- $(summary 0.001 <"$scratch/t.nodes.full")
  echo "zorvand full run, $NODES node logs: median $1 s, min $2, max $3 (console to a file)"
  set -- $(summary 0.001 <"$scratch/t.nodes.day")
  echo "zorvand run over the day's lines, $NODES node logs: median $1 s, min $2, max $3 (console to a file)"

  full_ratio=$(awk -v f="$full_s" -v g="$grep_s" 'BEGIN { printf "%.2f", f / g }')
  full_one_ratio=$(awk -v f="$full_one_s" -v g="$grep_s" 'BEGIN { printf "%.2f", f / g }')
  daily_ratio=$(awk -v d="$daily_s" -v w="$wc_s" 'BEGIN { printf "%.2f", d / w }')
  awk -v b="$bytes" -v g="$grep_s" -v f="$full_s" -v w="$wc_s" -v d="$daily_s" 'BEGIN {
    mb = b / 1048576
    printf "speeds: zorvand full run %.0f MB/s, grep %.0f MB/s; zorvand daily run %.0f MB/s, wc -l %.0f MB/s\n",
      mb / f, mb / g, mb / d, mb / w }'
  echo "full run / grep:   $full_ratio (target <= $FULL_TARGET: $(verdict "$full_ratio" "$FULL_TARGET"))"
  echo "full run, one thread / grep: $full_one_ratio (target <= $FULL_ONE_TARGET:" \
    "$(verdict "$full_one_ratio" "$FULL_ONE_TARGET"))"
  echo "daily run / wc -l: $daily_ratio (target <= $DAILY_TARGET: $(verdict "$daily_ratio" "$DAILY_TARGET"))"

  set -- $(pair_cost full full.null | summary 100 1)
  full_cost=$1
  echo "console cost, full run:  median $1%, min $2%, max $3% of the run ($console_bytes bytes of console output)"
  set -- $(pair_cost daily daily.null | summary 100 1)
  daily_cost=$1
  echo "console cost, daily run: median $1%, min $2%, max $3% of the run"
  set -- $(pair_cost full.marks full.null | summary 100 1)
  full_marks_cost=$1
  echo "console cost of the marks, full run:  median $1%, min $2%, max $3% of the run" \
    "($marks_bytes bytes of console output)"
  set -- $(pair_cost daily.marks daily.null | summary 100 1)
  daily_marks_cost=$1
  echo "console cost of the marks, daily run: median $1%, min $2%, max $3% of the run"
  most_cost=$(printf '%s\n' "$full_cost" "$daily_cost" "$full_marks_cost" "$daily_marks_cost" | sort -g | tail -n 1)
  console_verdict=$(verdict "$(awk -v a="$most_cost" 'BEGIN { print a / 100 }')" "$CONSOLE_TARGET")
  echo "console cost: target <= 10%: $console_verdict"

  hist_ratio=$(ratio day.hist day)
  echo "the day's lines with HISTORY YES / without: $hist_ratio (target <= $HISTORY_TARGET:" \
    "$(verdict "$hist_ratio" "$HISTORY_TARGET"))"
  daily_ms=$(summary 1 <"$scratch/t.day" | cut -d' ' -f1)
  echo "the least that ratio can be while the history is replaced whole on every run:" \
    "$(awk -v d="$daily_ms" -v f="$hist_floor_ms" 'BEGIN { printf "%.2f", (d + f) / d }')" \
    "(the daily run and the replacement alone)"
  nodes_full_ratio=$(ratio nodes.full full)
  nodes_daily_ratio=$(ratio nodes.day day)
  nodes_ratio=$(awk -v a="$nodes_full_ratio" -v b="$nodes_daily_ratio" 'BEGIN { print (a > b ? a : b) }')
  echo "over $NODES node logs / over one log: full run $nodes_full_ratio, daily run $nodes_daily_ratio" \
    "(target <= $NODES_TARGET: $(verdict "$nodes_ratio" "$NODES_TARGET"))"

  rss_main=$(most_memory full full.one full.null full.marks daily daily.null daily.marks day nodes.full nodes.day)
  rss_small=$(memory_at_100mb "$style")
  rss_max=$((rss_main > rss_small ? rss_main : rss_small))
  memory_verdict=$(verdict "$rss_max" "$((MEMORY_TARGET_KB - 1))")
  rss_hist=$(most_memory day.hist)
  echo "peak memory of zorvand: $rss_main KB at $megabytes MB (one log and $NODES), $rss_small KB at 100 MB" \
    "(target < $MEMORY_TARGET_KB KB: $memory_verdict); with HISTORY YES: daily run $rss_hist KB," \
    "first run $hist_full_kb KB"
  rm -f "$scratch/RA/RA.LOG" "$scratch"/RA/NODE*/RA.LOG "$scratch"/*.ZORVHIST.CSV

  printf '%-10s %5s %5s %6s %7s %8s %7s %8s %7s %5s %5s %5s   %-10s %-9s %-10s %-12s %-10s %-9s %s\n' "$style" \
    "$full_ratio" "$full_one_ratio" "$daily_ratio" "$full_cost%" "$daily_cost%" "$full_marks_cost%" \
    "$daily_marks_cost%" "$rss_max" "$hist_ratio" \
    "$nodes_full_ratio" "$nodes_daily_ratio" \
    "$(verdict "$full_ratio" "$FULL_TARGET")" "$(verdict "$full_one_ratio" "$FULL_ONE_TARGET")" \
    "$(verdict "$daily_ratio" "$DAILY_TARGET")" \
    "$console_verdict" "$memory_verdict" "$(verdict "$hist_ratio" "$HISTORY_TARGET")" \
    "$(verdict "$nodes_ratio" "$NODES_TARGET")" >>"$results"
}

case "$styles" in
  both)
    bench_style opus
    bench_style frontdoor
    ;;
  opus | frontdoor) bench_style "$styles" ;;
  *)
    echo "usage: $0 [opus|frontdoor|both] [MEGABYTES] [RUNS]" >&2
    exit 2
    ;;
esac

echo
echo "== summary (ratios of medians; console cost as % of the run, c. the count, m. the marks;" \
  "peak memory in KB)"
printf '%-10s %5s %5s %6s %7s %8s %7s %8s %7s %5s %5s %5s   %-10s %-9s %-10s %-12s %-10s %-9s %s\n' style full \
  full1 daily c.full c.daily m.full m.daily memory hist n.ful n.day "full<=.15" "full1<=.5" "daily<=.25" \
  "console<=10%" "memory<8MB" "hist<=1.2" "nodes<=1.1"
cat "$results"
