#!/bin/sh
# Checks that every C++ source file is laid out as .clang-format says, so
# that a change shows only what it changes. Names each file that is not.
#
#   format_test.sh SOURCE_DIR
#
# Exits 77 (skipped) when clang-format is not installed.
set -eu

cd "$1"
command -v clang-format >/dev/null || { echo "skipped: clang-format is not installed"; exit 77; }
files=$(git ls-files '*.cc' '*.h' 2>/dev/null || find . -name '*.cc' -o -name '*.h')
failed=0
for file in $files; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file is not as .clang-format lays it out (clang-format -i $file)"
    failed=1
  fi
done
exit $failed
