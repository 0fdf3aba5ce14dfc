#!/usr/bin/env bash
# loud_failures.sh CASE BUILT_GAME_DIR SOURCE_DIR
#
# Every tool fails loudly: a folder, FIFO or device where a file is expected
# gets a message naming it and a non-zero status before anything is read, as
# does a file larger than its reader takes (sparse files, so they cost no disk);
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
# A game folder g/ with the built maps and the given sheet.
game_with_sheet() {
  mkdir -p g/maps
  cp "$game"/maps/*.dat g/maps/
  cp "$1" g/gfx.png
}
# sized NAME BYTES: a sparse file of that size.
sized() { truncate -s "$2" "$1"; }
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
  replay_shot_sheet_with_huge_chunk)
    # 409 bytes whose text chunk claims 1.8 GB: refused at once, nothing reserved.
    game_with_sheet "$source/fuzz/corpus/sheet_png_fuzz/huge-text-chunk.png"
    run 1 "$game/replay" g script.keys --shot 2:shot.png
    said "g/gfx.png: unreadable: the tEXt chunk at byte 299 says it holds 1833075330 bytes, more than the 98 left in the file"
    no_output_left shot.png ;;
  replay_over_limits)
    sized big.keys 16777217
    run 2 "$game/replay" "$game" big.keys
    said "big.keys: cannot use it as the key script: is 16777217 bytes, more than the 16777216 bytes (16 MB) a key script may have"
    sized big.keys 16777216 # read, and refused by the parser for its first byte
    run 2 "$game/replay" "$game" big.keys
    said "big.keys:1:1:"
    sized big.png 16777217
    game_with_sheet big.png
    run 1 "$game/replay" g script.keys --shot 2:shot.png
    said "g/gfx.png: is 16777217 bytes, more than the 16777216 bytes (16 MB) a sheet PNG may have"
    cp "$game/gfx.png" g/gfx.png
    sized g/maps/01-first-steps.dat 536870913
    run 255 "$game/replay" g script.keys >/dev/null
    said "g/maps/01-first-steps.dat: is 536870913 bytes, more than the 536870912 bytes (512 MB) a map file may have" ;;
  keywindow_script_over_limit)
    sized big.keys 16777217
    run 1 "$game/keywindow" "$level" big.keys
    said "big.keys: cannot use it as the key script: is 16777217 bytes, more than the 16777216 bytes (16 MB) a key script may have" ;;
  mapc_inputs_over_limits)
    sized level.txt 33554433
    sized level.dat 536870913
    run 1 "$game/mapc" check level.txt level.dat
    said "level.txt: error: is 33554433 bytes, more than the 33554432 bytes (32 MB) level text may have"
    said "level.dat: error: is 536870913 bytes, more than the 536870912 bytes (512 MB) a map file may have"
    printf 'x\n' >level.txt # read whole, and refused by the parser for its first word
    sized level.txt 33554432
    run 1 "$game/mapc" check level.txt
    said "level.txt:1:1: error: unknown word 'x'" ;;
  gfxc_source_over_limit)
    sized big.txt 1048577
    run 1 "$game/gfxc" -o out.png "$source/assets/gfx/palette.txt" big.txt
    said "big.txt: is 1048577 bytes, more than the 1048576 bytes (1 MB) a sheet source may have"
    no_output_left out.png ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2 ;;
esac
echo "ok: $case_name"
