#!/bin/sh
# Checks that the product folders depend on each other one way only:
#
#   platform <- core <- history <- log, store <- report <- screens <- web <- check
#                                                           screens <- templates <- check
#                                                report <- json
#   every product folder <- app
#
# Each folder may include its own headers and those of the folders below
# it: platform nothing of the others, core the platform alone, history
# (the daily history's file, table index and periods) core and the
# platform, log and store (the scan and the statistics files) the history
# and none of each other, report (the lists that every output shows) those
# below it, screens and json the report, core and the platform alone, so
# that nothing above the report ranks or sums and the export takes nothing
# from the screens, web and templates (the sysop's templates of the
# bulletins) the screens besides, check (which reads what a run reads and
# names every file a run writes, the bulletins and the web page among them)
# every folder below it but json, and app every folder. Every
# include in quotes names a header from the source root. Unit tests beside
# the code (*_test.cc) follow the rule of their folder and may include the
# test support in tests/ besides; tests/, bench/ and fuzz/ may include
# every folder. Each include that breaks the rule is named with its file
# and line, and so is every folder of the tree that the rule does not know
# (a new folder takes its place here first). Build trees (build*) and
# hidden folders are passed over.
#
#   layering_test.sh SOURCE_DIR
set -eu

root=$1
cd "$root"

product="platform core history log store report screens templates web json check app"
support="tests bench fuzz"
# Folders that hold no C++ code.
other="cmake docs examples"

# The folders a folder may include.
allowed() {
  case $1 in
    platform) echo "platform" ;;
    core) echo "platform core" ;;
    history) echo "platform core history" ;;
    log) echo "platform core history log" ;;
    store) echo "platform core history store" ;;
    report) echo "platform core history log store report" ;;
    screens) echo "platform core report screens" ;;
    templates) echo "platform core report screens templates" ;;
    web) echo "platform core report screens web" ;;
    json) echo "platform core report json" ;;
    check) echo "platform core history log store report screens templates web check" ;;
    app | tests | bench | fuzz) echo "$product $support" ;;
  esac
}

failed=0
for folder in */; do
  folder=${folder%/}
  case $folder in build*) continue ;; esac
  case " $product $support $other " in
    *" $folder "*) ;;
    *)
      echo "$folder/: a folder that the layering does not know: give it its place in $0"
      failed=1
      ;;
  esac
done

for folder in $product $support; do
  [ -d "$folder" ] || continue
  for file in $(find "$folder" -path "$folder/fixtures" -prune -o -type f \
    \( -name '*.h' -o -name '*.cc' \) -print | sort); do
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
