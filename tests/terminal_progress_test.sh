#!/bin/sh
# The progress lines as a person at a terminal sees them: a normal run of
# the sample BBS inside tmux shows a row of marks per log (what is left of it
# once the backspaces have done their work), exactly the rows that the marks
# sent to a file leave on a terminal; ZORVAND_PROGRESS=count shows the count instead,
# even there.
#
#   terminal_progress_test.sh ZORVAND SOURCE_DIR
#
# Exits 77 (skipped) when tmux or libfaketime is not installed.
set -eu

zorvand=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)

command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
faketime=
for candidate in /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    /usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -f "$candidate" ] && faketime=$candidate && break
done
[ -n "$faketime" ] || { echo "skipped: libfaketime is not installed"; exit 77; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvand-terminal.XXXXXX")
# Each run has a tmux server of its own: kill-server returns before the
# server has gone, and a new session on the same socket could meet the old
# server on its way out ("server exited unexpectedly").
trap 'for name in $(cat "$scratch/servers" 2>/dev/null); do tmux -L "$name" kill-server 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

drive=$scratch/c
mkdir -p "$drive"
cp -R "$source/examples/sample-bbs/." "$drive/"
cd "$drive/ZORVAND"
export ZORVAND_DRIVE_C="$drive" TZ=UTC FAKETIME="2026-12-20 08:00:00"
# A sanitizer build must accept libfaketime ahead of its own runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
unset ZORVAND_PROGRESS

LD_PRELOAD=$faketime "$zorvand" /I >/dev/null 2>&1 || fail "zorvand /I"
cp ZORVAND.DAT ZORVIST.DAT "$scratch/"

# The marks as a file receives them, and the row they leave on a terminal:
# each backspace, space, backspace takes back the mark before it.
LD_PRELOAD=$faketime ZORVAND_PROGRESS=marks "$zorvand" >"$scratch/marks.out" 2>&1 ||
  fail "zorvand with ZORVAND_PROGRESS=marks"
grep -q "$(printf '\b')" "$scratch/marks.out" || fail "the marks hold no backspace"
bs=$(printf '\b')
expected=$(grep -a 'Reading Log' "$scratch/marks.out" |
  LC_ALL=C sed -e ":erase" -e "s/[^$bs]$bs $bs//" -e "t erase" | sed 's/ *$//')

# One run in a fresh terminal of 100 columns; prints the lines of the
# progress (those that match $shown_lines) as the screen shows them when the
# run is over.
shown_lines='Reading Log'
run_in_terminal() {
  cp "$scratch/ZORVAND.DAT" "$scratch/ZORVIST.DAT" .
  rm -f "$scratch/done"
  server="zorvand-test-$$-$(date +%s%N)"
  echo "$server" >>"$scratch/servers"
  # tmux draws what the run writes a little after the run has written it:
  # the screen is read once the line written after the run is on it, so
  # that everything the run wrote is there too.
  tmux -L "$server" -f /dev/null new-session -d -x 100 -y 40 \
    "env LD_PRELOAD=$faketime $* '$zorvand'; echo \"status \$?\" >'$scratch/done'; echo RUN-ENDED; sleep 60"
  tries=0
  until tmux -L "$server" capture-pane -p -t 0 | grep -q 'RUN-ENDED'; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "the run in tmux did not end"
    sleep 0.05
  done
  [ "$(cat "$scratch/done")" = "status 0" ] || fail "the run in tmux ended with $(cat "$scratch/done")"
  tmux -L "$server" capture-pane -p -t 0 | grep -e "$shown_lines" | sed 's/ *$//'
  tmux -L "$server" kill-server
}

shown=$(run_in_terminal)
[ "$shown" = "$expected" ] || fail "on a terminal the progress line reads
  '$shown'
the marks leave
  '$expected'"
case $shown in
  *"Reading Log "[.o]*) ;;
  *) fail "no marks on the terminal: '$shown'" ;;
esac

# One line per log: the sample BBS has two nodes.
shown=$(run_in_terminal ZORVAND_PROGRESS=count)
[ "$shown" = " ■ Reading Log 356 lines, 197 newer than the last run
 ■ Reading Log 367 lines, 199 newer than the last run" ] ||
  fail "with ZORVAND_PROGRESS=count the terminal shows '$shown'"

# Both nodes of the sample, as its option file has them: a progress line for
# each log, the second after the line that names its log; the marks go on
# from where the first log left them.
cp "$source/examples/sample-bbs/ZORVAND/ZORVAND.CFG" ZORVAND.CFG
cp "$scratch/ZORVAND.DAT" "$scratch/ZORVIST.DAT" .
LD_PRELOAD=$faketime ZORVAND_PROGRESS=marks "$zorvand" >"$scratch/nodes.out" 2>&1 ||
  fail "zorvand over both nodes with ZORVAND_PROGRESS=marks"
shown_lines='Reading Log\|Processing Node Log'
expected_nodes=$(grep -a -e "$shown_lines" "$scratch/nodes.out" |
  LC_ALL=C sed -e ":erase" -e "s/[^$bs]$bs $bs//" -e "t erase" | sed 's/ *$//')
[ "$(echo "$expected_nodes" | sed -n 2p)" = " ■ Processing Node Log:(C:\RA\NODE2\RA.LOG)" ] ||
  fail "over both nodes the marks leave
$expected_nodes"
shown=$(run_in_terminal)
[ "$shown" = "$expected_nodes" ] || fail "over both nodes a terminal shows
$shown
the marks leave
$expected_nodes"
shown=$(run_in_terminal ZORVAND_PROGRESS=count)
[ "$shown" = " ■ Reading Log 356 lines, 197 newer than the last run
 ■ Processing Node Log:(C:\RA\NODE2\RA.LOG)
 ■ Reading Log 367 lines, 199 newer than the last run" ] ||
  fail "over both nodes with ZORVAND_PROGRESS=count the terminal shows
$shown"

echo "progress on a terminal: '$expected'; counted on request; over both nodes:
$expected_nodes"
