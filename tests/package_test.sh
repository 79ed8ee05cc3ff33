#!/bin/sh
# Builds the Debian package from the build tree, unpacks it into a scratch
# root and runs the zorvand it installs on a scratch copy of the sample BBS:
# "zorvand /I", then a normal run in C:\ZORVAND. Checks that the package holds
# the binary, the manual page, the copyright file made from LICENSE, the
# changelog, the operations files and the bulletin templates of examples/ as
# they stand there and the lintian override, and nothing else; that both runs
# end with status 0 having written the statistics files and the four bulletins;
# and that lintian (installed when missing) finds no error and no warning
# but the maintainer address, when it is left at its placeholder.
#
#   package_test.sh CPACK BUILD_DIR SOURCE_DIR
#
# Exits 77 (skipped) when the Debian packaging tools are not installed.
set -eu

cpack=$1
build=$2
source=$3

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian: apt-get install dpkg-dev)"
    exit 77
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvand-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The package, built into the scratch folder so the build tree stays as it is.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB"
fi
set -- "$scratch"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $scratch/out, found: $*"
deb=$1

contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
examples="zorvand.crontab zorvand.logrotate zorvand.service zorvand.timer
  templates/DOORS.ANS templates/MONTH.ANS templates/NEON.ANS templates/README.md
  templates/TIME.ANS templates/USERS.ANS templates/WEEK.ANS"
expected=$( (printf '%s\n' ./usr/bin/zorvand ./usr/share/doc/zorvand/changelog.Debian.gz \
  ./usr/share/doc/zorvand/copyright ./usr/share/lintian/overrides/zorvand \
  ./usr/share/man/man1/zorvand.1.gz
  for file in $examples; do echo "./usr/share/doc/zorvand/examples/$file"; done) | sort)
[ "$contents" = "$expected" ] || fail "package contents:
$contents
expected:
$expected"
[ "$(dpkg-deb --field "$deb" Package)" = zorvand ] || fail "package name"
dpkg-deb --field "$deb" Depends | grep -q libc6 || fail "Depends does not name libc6"

root=$scratch/root
dpkg -x "$deb" "$root"
page=$root/usr/share/man/man1/zorvand.1.gz
[ -f "$page" ] || fail "no manual page at /usr/share/man/man1/zorvand.1.gz"
gzip -dc "$page" | cmp -s - "$source/docs/zorvand.1" || fail "installed manual page differs from docs/zorvand.1"
copyright=$root/usr/share/doc/zorvand/copyright
grep -q '^License: Expat$' "$copyright" || fail "the copyright file names no Expat licence"
grep -q "^Copyright: .*The ZORVAND developers$" "$copyright" || fail "the copyright file names no holder"
# The licence text of LICENSE, as the copyright file indents it.
sed -n '/^Permission/,$p' "$source/LICENSE" | sed -e 's/^$/./' -e 's/^/ /' >"$scratch/license"
sed -n '/^ Permission/,$p' "$copyright" | cmp -s - "$scratch/license" ||
  fail "the copyright file does not hold the licence of LICENSE"
for file in $examples; do
  cmp -s "$root/usr/share/doc/zorvand/examples/$file" "$source/examples/$file" ||
    fail "/usr/share/doc/zorvand/examples/$file is not examples/$file"
done
zorvand=$root/usr/bin/zorvand
[ -x "$zorvand" ] || fail "no executable /usr/bin/zorvand"

# The sample BBS as drive C:, run from C:\ZORVAND as a sysop would.
drive=$scratch/c
mkdir -p "$drive"
cp -R "$source/examples/sample-bbs/." "$drive/"
export ZORVAND_DRIVE_C="$drive"
cd "$drive/ZORVAND"

# "zorvand /I": the door file of 101 empty records of 81 bytes and the user
# file with only its placeholder entry.
status=0
"$zorvand" /I >"$scratch/init.out" 2>"$scratch/init.err" || status=$?
[ "$status" -eq 0 ] || fail "zorvand /I exited $status: $(cat "$scratch/init.out" "$scratch/init.err")"
[ -f ZORVAND.DAT ] || fail "zorvand /I wrote no ZORVAND.DAT"
[ "$(wc -c <ZORVAND.DAT)" -eq 8181 ] || fail "ZORVAND.DAT after /I is $(wc -c <ZORVAND.DAT) bytes, not 8181"
printf 'DUMMY\r\n0\r\n\r\n\r\n\r\n' | cmp -s - ZORVIST.DAT || fail "ZORVIST.DAT after /I is not the placeholder entry"

# The normal run over the week of log: the callers of the log are added to
# the user file, the header records the run, and the bulletins appear.
status=0
"$zorvand" >"$scratch/run.out" 2>"$scratch/run.err" || status=$?
[ "$status" -eq 0 ] || fail "zorvand exited $status: $(cat "$scratch/run.out" "$scratch/run.err")"
[ ! -s "$scratch/run.err" ] || fail "zorvand wrote to standard error: $(cat "$scratch/run.err")"
tail -n 1 "$scratch/run.out" | grep -q 'Zorvand Completed Successfully!$' ||
  fail "the run did not complete: $(cat "$scratch/run.out")"
[ "$(wc -c <ZORVAND.DAT)" -eq 8181 ] || fail "ZORVAND.DAT after the run is $(wc -c <ZORVAND.DAT) bytes"
[ "$(od -A n -t u1 -N 1 ZORVAND.DAT | tr -d ' ')" = 18 ] || fail "the header of ZORVAND.DAT records no run"
[ "$(wc -l <ZORVIST.DAT)" -gt 5 ] || fail "ZORVIST.DAT after the run holds no caller"
for screen in ZORVAND.ANS ZORVAND.ASC ZORVIST.ANS ZORVIST.ASC; do
  [ -s "$drive/RA/TXT/$screen" ] || fail "no bulletin $screen in C:\\RA\\TXT"
done
leftovers=$(find "$drive" -name '*$' -o -name 'ZORVAND.NEW')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# lintian: no error and no warning, but the placeholder maintainer address
# and, in a Debug build (not optimised, so the C library's checked copies
# are not used), the missing fortified functions.
if ! command -v lintian >/dev/null && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  apt-get install -y -q lintian >"$scratch/apt.log" 2>&1 || cat "$scratch/apt.log" >&2
fi
if ! command -v lintian >/dev/null; then
  echo "package $(basename "$deb"): installed zorvand ran; skipped lintian, which is not installed"
  exit 77
fi
allowed='^$'
case $(dpkg-deb --field "$deb" Maintainer) in
  *@localhost\>) allowed="$allowed|: bogus-mail-host |: bogus-mail-host-in-debian-changelog " ;;
esac
grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt" &&
  allowed="$allowed|: hardening-no-fortify-functions "
tags=$(lintian "$deb" 2>/dev/null | grep -E '^[EW]: ' | grep -Ev "$allowed" || true)
[ -z "$tags" ] || fail "lintian:
$tags"

echo "package $(basename "$deb"): installed zorvand ran /I and a normal run on the sample BBS; lintian clean"
