#!/bin/sh
# Runs every fuzz target for the given number of seconds, each from a seed
# corpus made of the project's sample files and test fixtures.
#
#   fuzz/run_fuzzers.sh BUILD_DIR SECONDS [TARGET...]
#
# BUILD_DIR is a tree configured with -DZORVAND_FUZZ=ON (clang). A finding
# stops with a non-zero status and leaves its input in BUILD_DIR/fuzz/findings.
set -eu
build=$1
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
targets=${*:-$(cd "$build/fuzz" && ls *_fuzz)}
work="$build/fuzz/corpus"
findings="$build/fuzz/findings"
mkdir -p "$findings"

seed() {  # seed TARGET FILE...
  mkdir -p "$work/$1"
  shift_target=$1
  shift
  for file in "$@"; do
    [ -f "$file" ] && cp "$file" "$work/$shift_target/$(basename "$(dirname "$file")")-$(basename "$file")"
  done
  return 0
}

sample="$source_dir/examples/sample-bbs"
fixtures="$source_dir/tests/fixtures"
seed option_file_fuzz "$sample/ZORVAND/ZORVAND.CFG" $(find "$fixtures" -iname '*.cfg' 2>/dev/null)
seed bbs_config_fuzz "$sample/RA/CONFIG.RA" $(find "$fixtures" -iname 'config.ra' 2>/dev/null)
seed door_stats_fuzz $(find "$fixtures" -iname 'zorvand.dat' 2>/dev/null)
seed user_stats_fuzz $(find "$fixtures" -iname 'zorvist.dat' 2>/dev/null)
seed key_search_fuzz "$source_dir/fuzz/key_search_seed.txt"
# A record that proves the pair the commit record target stages.
mkdir -p "$work/commit_record_fuzz"
printf 'ZORVAND COMMIT\r\n9 5CB98AE3 ZORVAND.DAT\r\n9 16615920 ZORVIST.DAT\r\nEND 60D8D9DA\r\n' \
  >"$work/commit_record_fuzz/pair"
# And one that proves the pair and the history's rows appended after its cut.
printf 'ZORVAND COMMIT\r\n9 5CB98AE3 ZORVAND.DAT\r\n9 16615920 ZORVIST.DAT\r\nAPPEND 31 18 0BA82579 27 F6273063 ZORVHIST.CSV\r\nEND 91BDE53E\r\n' \
  >"$work/commit_record_fuzz/cut"
seed history_csv_fuzz "$source_dir/fuzz/history_seed.csv" $(find "$fixtures" -iname 'zorvhist.csv' 2>/dev/null)
# The log scan's first byte chooses the run (see log_scan_fuzz.cc): each log
# goes in with both kinds of key set, and once with no last run.
mkdir -p "$work/log_scan_fuzz"
for file in "$sample/RA/RA.LOG" "$source_dir/fuzz/ctrl_z_seed.log" \
    $(find "$fixtures" -iname '*.log' 2>/dev/null); do
  for choice in 000 001 011; do
    { printf "\\$choice"; cat "$file"; } >"$work/log_scan_fuzz/$choice-$(basename "$file")"
  done
done
# A log with the Ctrl-Z bytes a real one holds: inside a line, in a
# caller's name, opening the lines another program appended, closing it.
seed line_reader_fuzz "$sample/RA/RA.LOG" "$source_dir/fuzz/ctrl_z_seed.log" \
  $(find "$fixtures" -iname '*.log' 2>/dev/null)
# The templates of examples/, each after the byte that chooses its bulletin
# (see template_reader_fuzz.cc), NEON.ANS and WEEK.ANS with CALLERS YES too.
mkdir -p "$work/template_reader_fuzz"
for pair in 000:DOORS 001:USERS 002:WEEK 003:MONTH 004:TIME 000:NEON 014:WEEK; do
  choice=${pair%%:*}
  name=${pair#*:}
  { printf "\\$choice"; cat "$source_dir/examples/templates/$name.ANS"; } \
    >"$work/template_reader_fuzz/$choice-$name.ANS"
done
python3 "$source_dir/fuzz/make_whole_run_seed.py" "$sample" "$work/whole_run_fuzz" \
  "$fixtures/history/ZORVHIST.CSV"

status=0
for target in $targets; do
  mkdir -p "$work/$target"
  printf '%s: %s s ... ' "$target" "$seconds"
  if "$build/fuzz/$target" "$work/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/$target-" -print_final_stats=1 \
      >"$build/fuzz/$target.log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$build/fuzz/$target.log" | sed 's/.*: */runs: /'
  else
    echo "FINDING (see $build/fuzz/$target.log)"
    status=1
  fi
done
exit $status
