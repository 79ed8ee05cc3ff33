#!/bin/sh
# Checks the operations files that examples/ ships, each with the tool that
# reads it:
#
#   systemd    zorvand.service and zorvand.timer pass `systemd-analyze
#              verify` without a word, `systemd-analyze security` rates the
#              service's sandbox 2.5 or lower (the exposure of Debian 12's
#              systemd 252, from 0 for the safest to 10), and, with strace,
#              every system call that runs of zorvand make (/I, a normal run
#              with the history and the web page, a large log read by
#              threads) is one that the service's SystemCallFilter= allows
#   crontab    each job line of zorvand.crontab has its five time fields, and
#              its command, run as cron runs it (an empty environment but the
#              file's variables, PATH=/usr/bin:/bin), is a complete run on a
#              scratch copy of the sample BBS that prints nothing, so that
#              cron mails nothing
#   logrotate  `logrotate -f` with zorvand.logrotate rotates the sample
#              BBS's two logs after zorvand has counted them (its statistics
#              and bulletins are those of a run straight over the logs), and
#              when zorvand fails it leaves both logs where they are
#
# The files are adapted to the scratch BBS as a sysop adapts them: the host
# folder of drive C:, the program's path and the user.
#
#   operations_files_test.sh MODE ZORVAND_BINARY SOURCE_DIR
#
# Exits 77 (skipped) when the tool of MODE is not installed.
set -eu

mode=$1
binary=$2
source=$3
examples=$source/examples
# The sample's logs end on 19 December; a night after them.
night="2026-12-20 08:00:00"
sample_drive=/home/sysop/dosbox/c

# Every run sees the clock stand still at its time (faketime -f), so that the
# runs compared, one of them started by logrotate, have the same moment.
# A sanitizer build must accept libfaketime ahead of its own runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvand-operations.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

skip_without() {
  if ! command -v "$1" >/dev/null; then
    echo "skipped: $1 is not installed (Debian: apt-get install $2)"
    exit 77
  fi
}

# A scratch copy of the sample BBS as drive C:, its statistics started.
make_bbs() {
  mkdir -p "$1"
  cp -R "$source/examples/sample-bbs/." "$1/"
  (cd "$1/ZORVAND" && ZORVAND_DRIVE_C=$1 faketime -f "2026-12-12 05:00:00" "$binary" /I >/dev/null) ||
    fail "zorvand /I on the scratch BBS $1"
}

# What a run leaves that later runs and callers see: the statistics files
# and the bulletins, each with its bytes.
outputs() {
  for file in ZORVAND/ZORVAND.DAT ZORVAND/ZORVIST.DAT RA/TXT/ZORVAND.ANS RA/TXT/ZORVAND.ASC \
      RA/TXT/ZORVIST.ANS RA/TXT/ZORVIST.ASC; do
    printf '%s ' "$file"
    od -A n -t x1 "$1/$file" | tr -d ' \n'
    echo
  done
}

check_systemd() {
  skip_without systemd-analyze systemd
  # Where the program is, and the manual page that Documentation= names.
  sed "s|^ExecStart=/usr/bin/zorvand -q\$|ExecStart=$binary -q|" "$examples/zorvand.service" \
    >"$scratch/zorvand.service"
  grep -q "^ExecStart=$binary -q\$" "$scratch/zorvand.service" ||
    fail "zorvand.service has no ExecStart=/usr/bin/zorvand -q"
  cp "$examples/zorvand.timer" "$scratch/"
  man_option=--man=no
  if command -v man >/dev/null; then
    mkdir -p "$scratch/man/man1"
    cp "$source/docs/zorvand.1" "$scratch/man/man1/"
    man_option=--man=yes
  fi
  # verify warns of an unknown key or a bad value and still exits 0: any
  # word it says is a failure.
  status=0
  MANPATH=$scratch/man systemd-analyze verify "$man_option" "$scratch/zorvand.service" \
    "$scratch/zorvand.timer" >"$scratch/verify.out" 2>&1 || status=$?
  [ "$status" -eq 0 ] && [ ! -s "$scratch/verify.out" ] ||
    fail "systemd-analyze verify (status $status): $(cat "$scratch/verify.out")"
  systemd-analyze security --offline=true "$scratch/zorvand.service" >"$scratch/security.out" 2>&1 ||
    fail "systemd-analyze security: $(cat "$scratch/security.out")"
  level=$(sed -n 's/^→ Overall exposure level for zorvand.service: \([0-9.]*\) .*/\1/p' "$scratch/security.out")
  [ -n "$level" ] || fail "no exposure level in: $(tail -n 3 "$scratch/security.out")"
  awk -v level="$level" 'BEGIN { exit !(level <= 2.5) }' ||
    fail "the service's exposure is $level, above 2.5:
$(grep '✗' "$scratch/security.out")"
  if ! command -v strace >/dev/null; then
    echo "zorvand.service and zorvand.timer verify clean; the service's exposure is $level;" \
      "skipped the system calls, as strace is not installed"
    return
  fi
  # A sanitizer's runtime makes calls of its own, and its leak check does
  # not run under strace: the plain builds show the program's calls.
  if grep -q __asan_init "$binary"; then
    echo "zorvand.service and zorvand.timer verify clean; the service's exposure is $level;" \
      "skipped the system calls of a sanitizer build"
    return
  fi
  check_system_calls
  echo "zorvand.service and zorvand.timer verify clean; the service's exposure is $level;" \
    "its filter allows every system call of zorvand"
}

# The system calls of a set (@system-service) as names, its sets expanded.
expand_calls() {
  for item in "$@"; do
    case $item in
      @*) expand_calls $(systemd-analyze syscall-filter "$item" | sed -n '2,$p' | grep -v '^ *#') ;;
      *) echo "$item" ;;
    esac
  done
}

check_system_calls() {
  allowed=$(grep '^SystemCallFilter=[^~]' "$examples/zorvand.service" | sed 's/^SystemCallFilter=//')
  denied=$(grep '^SystemCallFilter=~' "$examples/zorvand.service" | sed 's/^SystemCallFilter=~//')
  [ -n "$allowed" ] || fail "zorvand.service allows every system call"
  # shellcheck disable=SC2086
  expand_calls $allowed | sort -u >"$scratch/allowed"
  # shellcheck disable=SC2086
  expand_calls $denied | sort -u >"$scratch/denied"
  comm -23 "$scratch/allowed" "$scratch/denied" >"$scratch/filter"

  drive=$scratch/c
  make_bbs "$drive"
  mkdir -p "$drive/WWW"
  printf 'HISTORY YES\r\nHTMLPATH C:\\WWW\r\n' >>"$drive/ZORVAND/ZORVAND.CFG"
  # A log of more than 8 MB, which a run reads with threads.
  yes "$(cat "$drive/RA/RA.LOG")" | head -c 9000000 >"$drive/BIG.LOG"
  for arguments in "" "/I" "C:\\BIG.LOG"; do
    # shellcheck disable=SC2086
    (cd "$drive/ZORVAND" && ZORVAND_DRIVE_C=$drive ZORVAND_THREADS=4 faketime -f "$night" \
      strace -f -qq -o "$scratch/trace" "$binary" $arguments >/dev/null 2>&1) ||
      fail "zorvand $arguments under strace: $(tail -n 5 "$scratch/trace")"
    # "123 openat(...) = 3", "123 +++ exited with 0 +++", a call resumed.
    sed -n 's/^[0-9]* *\([a-z_0-9]*\)(.*/\1/p' "$scratch/trace" >>"$scratch/calls"
  done
  grep -q clone "$scratch/calls" || fail "no thread was started for the large log"
  sort -u "$scratch/calls" -o "$scratch/calls"
  outside=$(comm -23 "$scratch/calls" "$scratch/filter" | tr '\n' ' ')
  [ -z "$outside" ] || fail "zorvand.service's SystemCallFilter= forbids what zorvand calls: $outside"
}

check_crontab() {
  skip_without faketime faketime
  drive=$scratch/c
  make_bbs "$drive"
  mkdir -p "$scratch/bin"
  ln -s "$binary" "$scratch/bin/zorvand"
  variables=""
  jobs=0
  while IFS= read -r line; do
    case $line in
      '#'* | '') continue ;;
    esac
    line=$(printf '%s' "$line" | sed "s|$sample_drive|$drive|g")
    case $line in
      [A-Za-z_]*=*)
        variables="$variables $line"
        continue
        ;;
    esac
    jobs=$((jobs + 1))
    # The words of the line, the asterisks of its time fields as they stand.
    set -f
    # shellcheck disable=SC2086
    set -- $line
    set +f
    [ $# -gt 5 ] || fail "a job line without its five time fields and a command: $line"
    for field in "$1" "$2" "$3" "$4" "$5"; do
      printf '%s' "$field" | grep -Eq '^[0-9*,/-]+$' || fail "not a time field of cron: $field"
    done
    shift 5
    # cron finds /usr/bin/zorvand on its PATH; here the build's stands first.
    status=0
    # shellcheck disable=SC2086
    (cd "$HOME" 2>/dev/null || cd /
      env -i PATH="$scratch/bin:/usr/bin:/bin" SHELL=/bin/sh ASAN_OPTIONS="$ASAN_OPTIONS" $variables \
        faketime -f "$night" /bin/sh -c "$*") >"$scratch/cron.out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "the cron job exited $status: $(cat "$scratch/cron.out")"
    [ ! -s "$scratch/cron.out" ] ||
      fail "the cron job printed, and cron would mail it: $(cat "$scratch/cron.out")"
  done <"$examples/zorvand.crontab"
  [ "$jobs" -eq 1 ] || fail "zorvand.crontab has $jobs job lines, not one"
  # The job made the run that a run by hand makes.
  make_bbs "$scratch/by-hand"
  (cd "$scratch/by-hand/ZORVAND" && ZORVAND_DRIVE_C=$scratch/by-hand faketime "$night" \
    "$binary" >/dev/null) || fail "zorvand by hand over the sample"
  outputs "$drive" >"$scratch/cron.txt"
  outputs "$scratch/by-hand" >"$scratch/by-hand.txt"
  cmp -s "$scratch/cron.txt" "$scratch/by-hand.txt" ||
    fail "the cron job did not complete the run that a run by hand does"
  echo "the line of zorvand.crontab ran zorvand as cron runs it, and it printed nothing"
}

# zorvand.logrotate for the BBS at $1, run as this user.
adapted_logrotate() {
  user=$(id -un)
  group=$(id -gn)
  sed -e "s|$sample_drive|$1|g" -e "s|/usr/bin/zorvand|$binary|" \
    -e "s|su sysop sysop|su $user $group|" -e "s|runuser -u sysop |runuser -u $user |" \
    "$examples/zorvand.logrotate" >"$scratch/zorvand.logrotate"
  # runuser and su are root's: another user runs logrotate and zorvand as
  # itself.
  if [ "$(id -u)" -ne 0 ]; then
    sed -i -e '/^ *su /d' -e 's|runuser -u [^ ]* -- ||' "$scratch/zorvand.logrotate"
  fi
  chmod 644 "$scratch/zorvand.logrotate"
}

check_logrotate() {
  skip_without logrotate logrotate
  skip_without faketime faketime
  # The same BBS twice: one run straight over its logs, one by logrotate.
  make_bbs "$scratch/straight"
  (cd "$scratch/straight/ZORVAND" && ZORVAND_DRIVE_C=$scratch/straight faketime -f "$night" \
    "$binary" >/dev/null) || fail "zorvand over the sample's logs"
  drive=$scratch/rotated
  make_bbs "$drive"
  adapted_logrotate "$drive"
  status=0
  faketime -f "$night" logrotate -f -s "$scratch/state" "$scratch/zorvand.logrotate" \
    >"$scratch/logrotate.out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "logrotate exited $status: $(cat "$scratch/logrotate.out")"
  for log in RA/RA.LOG RA/NODE2/RA.LOG; do
    cmp -s "$drive/$log.1" "$examples/sample-bbs/$log" || fail "$log was not rotated to $log.1"
    [ -f "$drive/$log" ] && [ ! -s "$drive/$log" ] || fail "no empty $log after the rotation"
  done
  outputs "$scratch/straight" >"$scratch/straight.txt"
  outputs "$drive" >"$scratch/rotated.txt"
  cmp -s "$scratch/straight.txt" "$scratch/rotated.txt" ||
    fail "the run before the rotation did not count the logs as a run straight over them does:
$(cat "$scratch/logrotate.out")"

  # A run that fails (here: no statistics to update) keeps the logs in place.
  drive=$scratch/failing
  make_bbs "$drive"
  rm "$drive/ZORVAND/ZORVAND.DAT"
  adapted_logrotate "$drive"
  status=0
  faketime -f "$night" logrotate -f -s "$scratch/state.failing" "$scratch/zorvand.logrotate" \
    >"$scratch/failing.out" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "logrotate ended well although zorvand failed"
  grep -q 'Error Opening ZORVAND.DAT' "$scratch/failing.out" ||
    fail "zorvand did not run, or did not say why it failed: $(cat "$scratch/failing.out")"
  for log in RA/RA.LOG RA/NODE2/RA.LOG; do
    cmp -s "$drive/$log" "$examples/sample-bbs/$log" || fail "$log changed although zorvand failed"
    [ ! -e "$drive/$log.1" ] || fail "$log was rotated although zorvand failed"
  done
  echo "zorvand.logrotate ran zorvand before it rotated the logs, and kept them when it failed"
}

case $mode in
  systemd) check_systemd ;;
  crontab) check_crontab ;;
  logrotate) check_logrotate ;;
  *) fail "unknown mode $mode" ;;
esac
