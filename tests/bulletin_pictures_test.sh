#!/bin/sh
# Checks that each picture of a bulletin in the README is its golden screen
# as a caller's ANSI terminal shows it: ansilove renders the golden file at
# 80 columns in code page 437 and the result must be the committed picture,
# byte for byte. A screen whose lines grew past 80 columns, lost a colour or
# moved a frame character renders differently; so does a golden file that
# changed without its picture.
#
#   bulletin_pictures_test.sh SOURCE_DIR
#
# Exits 77 (skipped) when ansilove is not installed.
set -eu

source=$1
if ! command -v ansilove >/dev/null; then
  echo "skipped: ansilove is not installed (Debian: apt-get install ansilove)"
  exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvand-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
while read -r golden picture; do
  rendered="$scratch/$(basename "$picture")"
  if ! ansilove -q -r "$source/tests/fixtures/screens/$golden" -o "$rendered" >/dev/null 2>&1; then
    echo "ansilove could not render $golden"
    failed=1
  elif ! cmp -s "$rendered" "$source/docs/$picture"; then
    echo "docs/$picture is not tests/fixtures/screens/$golden as ansilove -r renders it"
    echo "  (render it again: ansilove -r tests/fixtures/screens/$golden -o docs/$picture)"
    failed=1
  fi
done <<PICTURES
ZORVAND.ANS doors-bulletin.png
ZORVIST.ANS users-bulletin.png
ZORVWEEK.ANS week-bulletin.png
ZORVMNTH.ANS month-bulletin.png
ZORVTIME.ANS time-bulletin.png
look/ZORVAND.ANS look-bulletin.png
PICTURES

exit $failed
