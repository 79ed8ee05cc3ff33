#!/bin/sh
# Checks that the product folders depend on each other one way only:
#
#   platform <- core <- log, store, history <- screens <- web, json <- check <- app
#
# Each folder may include its own headers and those of the folders to its
# left: platform nothing of the others, log, store and history none of each
# other, nothing below screens the screens, web and json (the web page and
# the export, which show what the screens show) not each other, the check
# (which reads what a run reads and names the files it writes, the web
# page's among them) everything but the app, nothing but app the app.
# Every include
# in quotes names a header from the source root. Unit tests beside the code
# (*_test.cc) follow the rule of their folder and may include the test
# support in tests/ besides. Each include that breaks the rule is named with
# its file and line.
#
#   layering_test.sh SOURCE_DIR
set -eu

root=$1
cd "$root"

# The folders a folder may include.
allowed() {
  case $1 in
    platform) echo "platform" ;;
    core) echo "platform core" ;;
    log) echo "platform core log" ;;
    store) echo "platform core store" ;;
    history) echo "platform core history" ;;
    screens) echo "platform core log store history screens" ;;
    web) echo "platform core log store history screens web" ;;
    json) echo "platform core log store history screens json" ;;
    check) echo "platform core log store history screens web json check" ;;
    app) echo "platform core log store history screens web json check app" ;;
  esac
}

failed=0
for folder in platform core log store history screens web json check app; do
  [ -d "$folder" ] || continue
  for file in $(find "$folder" -type f \( -name '*.h' -o -name '*.cc' \) | sort); do
    may=$(allowed "$folder")
    case $file in *_test.cc) may="$may tests" ;; esac
    # Each quoted include as LINE TARGET.
    includes=$(awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
                      split($0, part, "\""); print FNR, part[2] }' "$file")
    [ -n "$includes" ] || continue
    while read -r line target; do
      used=${target%%/*}
      if [ "$used" = "$target" ]; then
        echo "$file:$line: #include \"$target\" is not named from the source root"
        failed=1
        continue
      fi
      case " $may " in
        *" $used "*) ;;
        *)
          echo "$file:$line: #include \"$target\": $folder/ may include only $may"
          failed=1
          ;;
      esac
    done <<EOF
$includes
EOF
  done
done

[ $failed -eq 0 ] && echo "every include follows the one-way rule"
exit $failed
