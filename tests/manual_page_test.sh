#!/bin/sh
# Checks that the manual page renders without a complaint from either
# formatter: mandoc's lint at every level, and man-db with groff's warnings.
# mandoc's notes that a page named under SEE ALSO is not installed on this
# host (or not in its index) depend on the host, not on the page, and are
# left out.
#
#   manual_page_test.sh docs/zorvand.1
#
# Exits 77 (skipped) when mandoc or man is not installed.
set -eu

page=$1
for tool in mandoc man; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian: apt-get install mandoc man-db)"
    exit 77
  fi
done

failed=0
lint=$(mandoc -T lint -W style "$page" 2>&1 |
  grep -v -e 'STYLE: referenced manual not found' -e 'outdated mandoc.db' || true)
if [ -n "$lint" ]; then
  echo "mandoc -T lint:"
  echo "$lint"
  failed=1
fi

for width in 80 60; do
  warnings=$(MANWIDTH=$width LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "man --warnings -l at width $width:"
    echo "$warnings"
    failed=1
  fi
done

# The page must say what it is for.
rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
echo "$rendered" | grep -q '^NAME' || { echo "the page renders without NAME"; failed=1; }
echo "$rendered" | grep -q 'zorvand .*Remote Access' || { echo "the NAME line is missing"; failed=1; }

exit $failed
