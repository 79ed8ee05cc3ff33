#!/bin/sh
# The README's first command needs only CMake and a compiler: without
# GoogleTest, configuring says in one line that the tests are left out and
# still makes the zorvand target, and no test target.
#
#   first_command_test.sh SOURCE_DIR
set -eu
source_dir=$1
command -v make >/dev/null || exit 77
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvand-first.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$source_dir" -B "$scratch" -G "Unix Makefiles" \
     -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$scratch/configure.txt" 2>&1; then
  cat "$scratch/configure.txt"
  echo "configuring without GoogleTest failed"
  exit 1
fi
if [ "$(grep -c 'GoogleTest not found: the tests are left out' "$scratch/configure.txt")" != 1 ]; then
  cat "$scratch/configure.txt"
  echo "configuring without GoogleTest does not say once that the tests are left out"
  exit 1
fi
targets=$(make -C "$scratch" help)
echo "$targets" | grep -qx '\.\.\. zorvand' || { echo "no zorvand target"; exit 1; }
if echo "$targets" | grep -q 'zorvand_tests'; then
  echo "a test target is made without GoogleTest"
  exit 1
fi
