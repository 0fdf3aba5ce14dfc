#!/usr/bin/env bash
# loud_failures.sh CASE BUILT_GAME_DIR SOURCE_DIR
#
# Every tool fails loudly: a folder, FIFO or device where a file is expected
# gets a message naming it and a non-zero status before anything is read, and
# an output that cannot be written whole (a full disk, as /dev/full or a
# file-size limit gives it) gets a message, a non-zero status and no
# half-written file. Each case runs under `timeout`, so a tool that waits on a
# FIFO fails instead of hanging.
set -euo pipefail
case_name=$1 game=$2 source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
level="$game/maps/01-first-steps.dat"
printf 'R\n.*50\n' >script.keys
mkdir folder
mkfifo fifo.txt
ln -s /dev/zero zero.dat

status=0
# run EXPECTED_STATUS COMMAND...: runs the tool, keeping its stderr in err.
run() {
  local expected=$1
  shift
  status=0
  timeout 60 "$@" 2>err || status=$?
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}
# A prefix that runs a command with writes past 1 kB failing as on a full disk.
full_disk=(bash -c 'trap "" XFSZ && ulimit -f 1 && exec "$@"' full_disk)
fail() {
  echo "FAIL ($case_name): $1" >&2
  echo "--- stderr:" >&2
  cat err >&2 || true
  exit 1
}
said() { grep -Fq -- "$1" err || fail "no message containing: $1"; }
no_output_left() {
  local left
  left=$(find . -maxdepth 1 -name "$1*")
  [ -z "$left" ] || fail "left behind: $left"
}

case "$case_name" in
  replay_script_is_a_folder)
    run 2 "$game/replay" "$game" folder
    said "folder: cannot use it as the key script: is a folder, not a file" ;;
  replay_script_is_a_fifo)
    run 2 "$game/replay" "$game" fifo.txt
    said "fifo.txt: cannot use it as the key script: is a FIFO (named pipe), not a file" ;;
  replay_script_cr_only)
    printf 'R\r.\rU\r' >cr.keys
    run 2 "$game/replay" "$game" cr.keys
    said "cr.keys:1:2: error: unexpected '\\r' (keys are U, D, L, R, E or '.')" ;;
  replay_trace_to_full_disk)
    run 1 "${full_disk[@]}" "$game/replay" "$game" script.keys >trace.txt
    said "replay: cannot write the trace to standard output: File too large" ;;
  replay_trace_to_dev_full)
    run 1 "$game/replay" "$game" script.keys >/dev/full
    said "replay: cannot write the trace to standard output: No space left on device" ;;
  replay_shot_to_full_disk)
    run 1 "${full_disk[@]}" "$game/replay" "$game" script.keys --shot 2:shot.png >/dev/null
    said "shot.png: cannot be written: File too large"
    no_output_left shot.png ;;
  replay_level_is_a_fifo)
    mkdir -p g/maps
    cp "$level" g/maps/01.dat
    mkfifo g/maps/02.dat
    run 1 "$game/replay" g script.keys
    said "g/maps/02.dat: is a FIFO (named pipe), not a file" ;;
  mapc_decompile_to_dev_full)
    run 1 "$game/mapc" decompile "$level" >/dev/full
    said "mapc: error: cannot write to standard output: No space left on device" ;;
  mapc_decompile_stdout_to_full_disk)
    run 1 "${full_disk[@]}" "$game/mapc" decompile "$level" >level.txt
    said "mapc: error: cannot write to standard output: File too large" ;;
  mapc_compile_to_full_disk)
    "$game/mapc" decompile "$level" level.txt
    echo old >level.dat
    run 1 "${full_disk[@]}" "$game/mapc" compile level.txt level.dat
    said "level.dat: error: cannot write the file: File too large"
    [ "$(cat level.dat)" = old ] || fail "the old level.dat was changed"
    no_output_left level.dat.partial ;;
  mapc_decompile_to_full_disk)
    run 1 "${full_disk[@]}" "$game/mapc" decompile "$level" level.txt
    said "level.txt: error: cannot write the file: File too large"
    no_output_left level.txt ;;
  mapc_inputs_not_files)
    run 1 "$game/mapc" check fifo.txt zero.dat folder
    said "fifo.txt: error: is a FIFO (named pipe), not a file"
    said "zero.dat: error: is a link to a device, not a file"
    said "folder: error: is a folder, not a file" ;;
  mapview_input_and_sheet_not_files)
    run 1 "$game/mapview" fifo.txt out.png
    said "fifo.txt: error: is a FIFO (named pipe), not a file"
    run 1 "$game/mapview" "$level" out.png --gfx fifo.txt
    said "fifo.txt: is a FIFO (named pipe), not a file"
    no_output_left out.png ;;
  mapview_to_full_disk)
    run 1 "${full_disk[@]}" "$game/mapview" "$level" out.png
    said "out.png: cannot be written: File too large"
    no_output_left out.png ;;
  gfxc_source_not_a_file)
    run 1 "$game/gfxc" -o out.png "$source/assets/gfx/palette.txt" folder
    said "folder: is a folder, not a file"
    run 1 "$game/gfxc" -o out.png fifo.txt
    said "fifo.txt: is a FIFO (named pipe), not a file"
    no_output_left out.png ;;
  gfxc_to_full_disk)
    run 1 "${full_disk[@]}" "$game/gfxc" -o out.png "$source"/assets/gfx/{palette,player,markers,effects,pickups,hazards,switches,blocks,terrain,scenery}.txt
    said "out.png: cannot write: File too large"
    no_output_left out.png ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2 ;;
esac
echo "ok: $case_name"
