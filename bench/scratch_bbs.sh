# The scratch BBS that run_bench.sh and count_instructions.sh run zorvand in,
# sourced by both (POSIX sh): thirty doors, as a busy BBS has them, each
# logged under its key.
BENCH_DOOR_KEYS="TW2002 LORD BRE USURPER GWAR BJACK SRE FEUDAL OOII MUTANTS YANKEE PIMPWARS CAVERNS
ARROWBBS NYPOKER SOLARREALMS TRIVIA HANGMAN CHESS DARKNESS BARONS LEGEND2 EXITILUS KANNONS
ADVENT STARTREK VIRUS RETROWAR OMEGA EMPIRE"

# bench_door_options: the DOORNAME and DOORLOG lines of the thirty doors.
bench_door_options() {
  for key in $BENCH_DOOR_KEYS; do printf 'DOORNAME %s DOOR\r\nDOORLOG %s\r\n' "$key" "$key"; done
}

# bench_door_keys FILE: the door keys, one a line, as make_log reads them.
bench_door_keys() {
  for key in $BENCH_DOOR_KEYS; do echo "$key"; done >"$1"
}

# bench_config_ra REPO FILE STYLE: the sample BBS's CONFIG.RA with the log
# style set (opus or frontdoor).
bench_config_ra() {
  format=0
  [ "$3" = frontdoor ] && format=1
  cp "$1/examples/sample-bbs/RA/CONFIG.RA" "$2"
  printf "\\$(printf '%03o' "$format")" | dd of="$2" bs=1 seek=1547 conv=notrunc 2>/dev/null
}

# bench_last_run DAY: the last-run stamp of ZORVAND.DAT in the current
# directory set to 06:00 of DAY (YYMMDD).
bench_last_run() {
  printf '%s060000' "$1" | dd of=ZORVAND.DAT bs=1 seek=1 conv=notrunc 2>/dev/null
}
