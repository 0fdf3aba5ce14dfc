#!/usr/bin/env bash
# editor_window_test.sh CASE EDIT_BINARY SEND_CLOSE_BINARY LEVEL.txt
#
# The level editor in a real window on a private Xvfb display, driven with xdotool
# (mouse and keys) and looked at with ImageMagick. The bytes it saves are compared with
# what the batch mode writes for the same edits.
#   paint    a drag of the pencil and its undo (one step), a click, Ctrl+S: the file is the
#            batch mode's one paint; a test run from a cell (F6) marks the key pressed
#            at that cell; closing with unsaved changes asks, cancel keeps the window,
#            discard ends it with the saved file unchanged.
#   recover  an editor killed (SIGKILL) with unsaved edits: the next start offers them back
#            and saving them gives the batch mode's bytes.
#   deepcheck  a level whose exit is walled in: the deep check, running in the background,
#            marks the start red on the map and lists the finding in red in the panel.
#   solve    F7 on a small room: the solver's solution plays, its key is marked on the
#            map, and K keeps it as the level's solution.
#   newsize  without a level the window asks for the size: arrows and a click on a
#            button change it, Enter makes the level and Ctrl+S saves it at that size;
#            --new without a size asks as well.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
case_name=$1 edit=$2 send_close=$3 shipped=$4

work=$(mktemp -d)
xvfb_pid=""
edit_pid=""

cleanup() {
  if [ -n "$edit_pid" ]; then kill -9 "$edit_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ -n "${SCAMPER_KEEP_TEST_FILES:-}" ]; then echo "files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $1" >&2
  for log in edit.err xvfb.log; do
    if [ -s "$work/$log" ]; then
      echo "--- $log:" >&2
      cat "$work/$log" >&2
    fi
  done
  exit 1
}

level="$work/level.txt"
cp "$shipped" "$level"

# The window opens at zoom 2 with the map's top-left corner at the window's: cell
# [x, y] covers window pixels 16x..16x+15, 16y..16y+15.
cell_x() { echo $((16 * $1 + 8)); }
cell_y() { echo $((16 * $1 + 8)); }
# The palette's coin, second group (pickups), first slot.
coin_x=618 coin_y=64

start_editor() {
  (cd "$work" && exec "$edit" "$@") >"$work/edit.out" 2>"$work/edit.err" &
  edit_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^scamper-edit ${title:-level.txt}" |
           head -n 1) || fail "no editor window appeared"
  xdotool windowfocus --sync "$window"
  sleep 0.3
}

expect_exit() {
  local status=0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$edit_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$edit_pid" 2>/dev/null && fail "the editor did not end"
  wait "$edit_pid" || status=$?
  edit_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
}

# Waits (up to 10 s: a sanitized build under load is slow to take its keys) for the
# editor to save a file that did not exist before.
wait_for_saved() {
  for ((i = 0; i < 100; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no $(basename "$1") saved"
}

# Waits (up to 10 s) for the saved file $1 to become the bytes of $2; false if it never does.
saved_as() {
  for ((i = 0; i < 100; i++)); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  return 1
}

still_running() { kill -0 "$edit_pid" 2>/dev/null || fail "the editor ended: $1"; }

click_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool click "${3:-1}"
  sleep 0.2
}

key() {
  xdotool key "$@"
  sleep 0.3
}

# The level as the batch mode leaves it after EDITS (one command a line).
batch_result() {
  cp "$shipped" "$work/expected.txt"
  printf '%s\nsave\n' "$1" >"$work/expected.edits"
  "$edit" "$work/expected.txt" --batch "$work/expected.edits" || fail "batch mode failed"
}

# The colour of one window pixel, as "r,g,b".
pixel() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

paint() {
  start_editor "$level"
  click_at $coin_x $coin_y
  # A drag along row 4 from column 3 to 8: one stroke, taken back by one undo.
  xdotool mousemove --window "$window" "$(cell_x 3)" "$(cell_y 4)"
  sleep 0.1
  xdotool mousedown 1
  for column in 4 5 6 7 8; do
    xdotool mousemove --window "$window" "$(cell_x $column)" "$(cell_y 4)"
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.2
  key ctrl+z
  click_at "$(cell_x 5)" "$(cell_y 6)"
  key ctrl+s
  batch_result "paint 5 6 coin"
  saved_as "$level" "$work/expected.txt" || {
    diff "$work/expected.txt" "$level" >&2 || true
    fail "the saved level is not the batch mode's one paint"
  }
  [ -e "$work/.level.txt.recover" ] && fail "a recovery file is left after saving"

  # A test run from cell [5, 5]: Right spawns the player there, and the key is marked at
  # the cell the player stands in, the one below.
  xdotool mousemove --window "$window" "$(cell_x 5)" "$(cell_y 5)"
  sleep 0.1
  key F6
  sleep 0.5
  key Right
  sleep 0.5
  xdotool keydown Escape
  sleep 0.3
  xdotool keyup Escape
  sleep 0.5
  still_running "Escape of a test run"
  xdotool mousemove --window "$window" 300 500
  sleep 0.3
  local mark
  mark=$(pixel $((16 * 5)) $((16 * 6 + 8)))
  [ "$mark" = "90,220,255" ] || fail "no key mark where the player stood, [5, 6] (pixel $mark)"

  # Unsaved changes: closing asks; cancel keeps the window, discard ends it.
  click_at "$(cell_x 6)" "$(cell_y 6)"
  "$send_close" "$window"
  sleep 0.5
  still_running "closing with unsaved changes did not ask"
  key c
  "$send_close" "$window"
  sleep 0.5
  still_running "cancel"
  key d
  expect_exit
  cmp -s "$level" "$work/expected.txt" || fail "discarding changed the saved level"
  [ -e "$work/.level.txt.recover" ] && fail "a recovery file is left after discarding"
  return 0
}

recover() {
  start_editor "$level" --recovery-interval 0.5
  click_at $coin_x $coin_y
  click_at "$(cell_x 7)" "$(cell_y 3)"
  sleep 1.5
  kill -9 "$edit_pid"
  wait "$edit_pid" 2>/dev/null || true
  edit_pid=""
  [ -s "$work/.level.txt.recover" ] || fail "no recovery file after 1.5 s of unsaved edits"
  cmp -s "$level" "$shipped" || fail "the level changed without a save"

  start_editor "$level"
  key r
  key ctrl+s
  batch_result "paint 7 3 coin"
  saved_as "$level" "$work/expected.txt" || fail "the edits brought back are not the ones made"
  "$send_close" "$window"
  expect_exit
  return 0
}

# Whether window pixel x, y has the colour r,g,b within 30 s (the checks run meanwhile).
wait_for_pixel() {
  for ((i = 0; i < 60; i++)); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.5
  done
  return 1
}

deepcheck() {
  cp "$(dirname "$0")/../level/solver_fixtures/exit-walled-in.txt" "$level"
  start_editor "$level"
  xdotool mousemove --window "$window" 300 500
  # The finding's box around the start, cell [2, 14], one pixel outside it.
  wait_for_pixel $((16 * 2 - 1)) $((16 * 14 + 8)) "255,64,64" ||
    fail "no red mark around the start, whose way to the exit the deep check finds walled in"
  # Its line in the findings list: the panel's text in red, below the palette.
  local red
  red=$(convert "$work/shot.png" -crop 200x250+600+300 +repage -fill black +opaque "rgb(255,64,64)" \
        -fill white -opaque "rgb(255,64,64)" -format "%[fx:int(mean*w*h)]" info:)
  [ "$red" -gt 20 ] || fail "no red line in the findings list ($red red pixels)"
  cp "$work/shot.png" "$work/deepcheck.png"
  "$send_close" "$window"
  expect_exit
  return 0
}

solve() {
  # A room with the exit a few cells right of the start, on the floor.
  {
    printf 'layer 0 ground 0 autoon 0\n\nmap\n'
    printf '#########################\n'
    for ((row = 1; row < 14; row++)); do printf '#.......................#\n'; done
    printf '#...S.......E...........#\n'
    printf '#.......................#\n'
    printf '#########################\n'
  } >"$level"
  start_editor "$level"
  xdotool mousemove --window "$window" 300 500
  key F7
  # Solving, the play (a second or two) and a second after the exit.
  local mark=""
  for ((i = 0; i < 40; i++)); do
    sleep 0.5
    mark=$(pixel $((16 * 4)) $((16 * 15 + 8)))
    [ "$mark" = "90,220,255" ] && break
  done
  [ "$mark" = "90,220,255" ] || fail "no key mark of the solution at the start, [4, 15] (pixel $mark)"
  cp "$work/shot.png" "$work/solve.png"
  key k
  [ -s "$work/solutions/level.keys" ] || fail "K kept no solution after the solver's play"
  "$send_close" "$window"
  expect_exit
  return 0
}

newsize() {
  rm -f "$level"
  title=untitled.txt start_editor
  key Right Right Right
  key shift+Up
  # The height's + button: right of the middle, one row below the width's.
  click_at 416 $((300 - 8 + 28))
  import -window "$window" "$work/newsize.png"
  key Return
  key ctrl+s
  wait_for_saved "$work/untitled.txt"
  local rows width
  rows=$(sed -n '/^map$/,$p' "$work/untitled.txt" | tail -n +2 | grep -c .)
  width=$(sed -n '/^map$/,$p' "$work/untitled.txt" | sed -n 2p | tr -d '\n' | wc -m)
  [ "$width" -eq 28 ] && [ "$rows" -eq 28 ] ||
    fail "untitled.txt is $width x $rows, expected 28 x 28"
  "$send_close" "$window"
  expect_exit

  # --new without a size asks too; Enter takes the first offer, the game's view.
  start_editor --new level.txt
  key Return
  key ctrl+s
  wait_for_saved "$level"
  [ "$(sed -n '/^map$/,$p' "$level" | tail -n +2 | grep -c .)" -eq 17 ] ||
    fail "--new without a size did not make a level of 17 rows"
  "$send_close" "$window"
  expect_exit
  return 0
}

start_display "$work" || fail "Xvfb did not start"
"$case_name"
echo "ok ($case_name)"
