#!/bin/sh
# What a daily run reads of the log, and how long it takes, once the log
# holds years: over a log of MEGABYTES (default 200) ending the day before
# yesterday, a first run at midnight, then one more day of log appended
# (2 MB, as make_log writes a day of a busy BBS), then the daily run at the
# next midnight, its every read traced:
#
#   bytes read   every read and pread of the log by the daily run, all its
#                threads (strace -ff -y), next to the bytes appended: at
#                most those plus 1 MiB;
#   time         the daily run, next to the same day's run on a BBS whose
#                log was 4 MB before that day was appended to it: at most
#                1.25 times as long (medians of RUNS runs each, alternated,
#                the statistics and the state file put back before each).
#
#   bench/daily_reads.sh [opus|frontdoor] [MEGABYTES] [RUNS] [DAYS]
#
# Every file the daily run writes, but the state file ZORVLAST.DAT, and its
# console are then compared with those of the same run reading the log
# whole (ZORVLAST.DAT removed first): they must be the same. The log covers
# DAYS days (default 3650, as run_bench.sh's): an Opus-style log of more
# than a year is the exception, as its lines have no year and a log read
# whole counts the lines of the same day and month of every earlier year
# again, which the run from where the last one stopped never reads (the mend
# that README.md names); with DAYS under a year they are the same too.
# Needs strace, faketime and hyperfine; builds the same tree as
# run_bench.sh.
set -eu

style=${1:-frontdoor}
megabytes=${2:-200}
runs=${3:-9}
days=${4:-3650}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${ZORVAND_BENCH_BUILD:-$repo/build-bench}
tmp=${TMPDIR:-/tmp}
. "$here/scratch_bbs.sh"

READ_SLACK=$((1024 * 1024))
TIME_TARGET=1.25

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVAND_BENCH=ON \
  -DZORVAND_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target zorvand make_log >/dev/null
zorvand="$build/zorvand"

scratch=$(mktemp -d "$tmp/zorvand-reads.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
bench_door_keys "$scratch/DOORKEYS"
today=$(date +%Y-%m-%d)
day=$(date -d yesterday +%Y-%m-%d)
before=$(date -d '2 days ago' +%Y-%m-%d)

# bbs NAME MEGABYTES: a scratch BBS whose log ends the day before yesterday.
bbs() {
  mkdir -p "$scratch/$1/RA/TXT" "$scratch/$1/ZORVAND"
  {
    printf 'SYSTEMPATH C:\\RA\r\nLOGFILE C:\\RA\\RA.LOG\r\nUSERS 20\r\n'
    bench_door_options
  } >"$scratch/$1/ZORVAND/ZORVAND.CFG"
  bench_config_ra "$repo" "$scratch/$1/RA/CONFIG.RA" "$style"
  "$build/make_log" "$style" "$2" "$scratch/DOORKEYS" "$before" "$days" >"$scratch/$1/RA/RA.LOG"
}

# at NAME TIME COMMAND...: a command in NAME's zorvand directory at TIME.
at() {
  name=$1
  time=$2
  shift 2
  (cd "$scratch/$name/ZORVAND" && ZORVAND_DRIVE_C="$scratch/$name" faketime "$time" "$@")
}

# One day of log.
"$build/make_log" "$style" 2 "$scratch/DOORKEYS" "$day" 1 7 >"$scratch/DAY.LOG"
appended=$(stat -c %s "$scratch/DAY.LOG")

for name in big small; do
  if [ "$name" = big ]; then bbs big "$megabytes"; else bbs small 4; fi
  at "$name" "$day 00:00:00" "$zorvand" /I >/dev/null
  at "$name" "$day 00:00:00" "$zorvand" >/dev/null
  cat "$scratch/DAY.LOG" >>"$scratch/$name/RA/RA.LOG"
  for file in ZORVAND.DAT ZORVIST.DAT ZORVLAST.DAT; do
    cp "$scratch/$name/ZORVAND/$file" "$scratch/$name.$file"
  done
done
echo "logs: $(stat -c %s "$scratch/big/RA/RA.LOG") bytes and $(stat -c %s "$scratch/small/RA/RA.LOG")" \
  "bytes, each with one more day of $appended bytes"

restore() {
  for file in ZORVAND.DAT ZORVIST.DAT ZORVLAST.DAT; do
    cp "$scratch/$1.$file" "$scratch/$1/ZORVAND/$file"
  done
}

# The bytes the daily run reads from the log, every thread's reads summed.
restore big
at big "$today 00:00:00" strace -ff -y -e trace=read,pread64 -o "$scratch/trace" "$zorvand" \
  >"$scratch/resumed.out"
read_bytes=$(cat "$scratch"/trace.* | awk '/<[^>]*\/RA\/RA\.LOG>/ && $NF ~ /^[0-9]+$/ { sum += $NF }
  END { print sum + 0 }')
cp -r "$scratch/big/ZORVAND" "$scratch/resumed"
cp -r "$scratch/big/RA/TXT" "$scratch/resumed.txt"
echo "bytes read from the log by the daily run: $read_bytes, appended $appended" \
  "(target <= appended + $READ_SLACK: $(awk -v r="$read_bytes" -v a="$appended" -v s="$READ_SLACK" \
    'BEGIN { print (r <= a + s) ? "meets" : "MISSES" }'))"

# The same run reading the log whole writes the same files and console.
restore big
rm -f "$scratch/big/ZORVAND/ZORVLAST.DAT"
at big "$today 00:00:00" "$zorvand" >"$scratch/whole.out"
same=yes
cmp -s "$scratch/resumed.out" "$scratch/whole.out" || same="no (the console)"
for file in "$scratch"/big/ZORVAND/* "$scratch"/big/RA/TXT/*; do
  [ "$(basename "$file")" = ZORVLAST.DAT ] && continue
  case $file in
    */RA/TXT/*) other="$scratch/resumed.txt/$(basename "$file")" ;;
    *) other="$scratch/resumed/$(basename "$file")" ;;
  esac
  [ -f "$other" ] || continue
  cmp -s "$file" "$other" || same="no ($(basename "$file"))"
done
echo "files and console the same as reading the log whole: $same"

# The daily run's time against the same day's run on the small BBS.
hyperfine -N -w 2 -r "$runs" --export-json "$scratch/times.json" \
  -p "sh -c 'for f in ZORVAND.DAT ZORVIST.DAT ZORVLAST.DAT; do cp $scratch/big.\$f $scratch/big/ZORVAND/\$f; done'" \
  "sh -c 'cd $scratch/big/ZORVAND && ZORVAND_DRIVE_C=$scratch/big faketime \"$today 00:00:00\" $zorvand >/dev/null'" \
  -p "sh -c 'for f in ZORVAND.DAT ZORVIST.DAT ZORVLAST.DAT; do cp $scratch/small.\$f $scratch/small/ZORVAND/\$f; done'" \
  "sh -c 'cd $scratch/small/ZORVAND && ZORVAND_DRIVE_C=$scratch/small faketime \"$today 00:00:00\" $zorvand >/dev/null'" \
  >/dev/null
python3 - "$scratch/times.json" "$TIME_TARGET" <<'PY'
import json, sys
big, small = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
ratio = big / small
print("daily run: %.1f ms over the large log, %.1f ms over the 4 MB one: %.2f (target <= %s: %s)"
      % (big * 1000, small * 1000, ratio, sys.argv[2], "meets" if ratio <= float(sys.argv[2]) else "MISSES"))
PY
uptime
