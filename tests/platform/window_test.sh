#!/usr/bin/env bash
# window_test.sh CASE GAME_BINARY REPLAY_BINARY SEND_CLOSE_BINARY BUILT_GAME_DIR
#
# The real game in a real window on a private Xvfb display, driven with
# xdotool and looked at with ImageMagick:
#   play   the waiting frame on screen is the software render of the same
#          state; Left spawns the player and the picture changes; holding
#          Escape ends the game with status 0.
#   close  a window manager's close (WM_DELETE_WINDOW) ends it with status 0,
#          also when the runs folder cannot be written (one line says so).
#   run    keys typed in the window are kept as a run; replay plays the run to the
#          live game's very trace, and so does replay --watch in a window; a run
#          whose level has changed is refused, naming the level.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
case_name=$1 binary=$2 replay=$3 send_close=$4 built=$5
source "$(dirname "$0")/game_folder.sh"

work=$(mktemp -d)
game="$work/game"
xvfb_pid=""
game_pid=""

cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ -n "${SCAMPER_KEEP_TEST_FILES:-}" ]; then
    echo "files kept in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $1" >&2
  for log in game.err xvfb.log; do
    if [ -s "$work/$log" ]; then
      echo "--- $log:" >&2
      cat "$work/$log" >&2
    fi
  done
  exit 1
}


# Starts the game and sets `window` to its window id once it is shown. Its runs
# are kept in $work/state unless XDG_STATE_HOME says otherwise.
start_game() {
  (cd "$work" && XDG_STATE_HOME=${XDG_STATE_HOME:-$work/state} exec "$game/scamper") \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^scamper$' | head -n 1) ||
    fail "no window titled 'scamper' appeared"
  local geometry
  geometry=$(xdotool getwindowgeometry "$window")
  grep -q 'Geometry: 800x600' <<<"$geometry" || fail "window is not 800x600: $geometry"
  grep -q 'Position: 112,84' <<<"$geometry" || fail "window is not centred: $geometry"
}

# Waits for the game to end and checks its exit status.
expect_exit() {
  local expected=$1 status=0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

screenshot() { import -window "$window" "$1"; }

# Number of pixels that differ between two pictures of the same size.
differing_pixels() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || [ $? -eq 1 ] || fail "compare: $count"
  echo "${count%% *}"
}

# Fewest differing pixels between a picture and any of the candidate frames.
closest_frame_distance() {
  local picture=$1 best=-1 frame d
  for frame in "${frames[@]}"; do
    d=$(differing_pixels "$picture" "$frame")
    if [ "$best" -lt 0 ] || [ "$d" -lt "$best" ]; then best=$d; fi
  done
  echo "$best"
}

# Every frame the waiting state can show, rendered by the software canvas:
# its animations (start marker, coins, status icons) repeat every 40 steps,
# and the one-shot sparkles of the empty cells are over long before.
render_waiting_frames() {
  local shots=() pass
  mkdir -p "$work/frames"
  for ((pass = 41; pass <= 80; pass++)); do shots+=(--shot "$pass:$work/frames/$pass.png"); done
  echo ". *100" >"$work/wait.keys"
  "$replay" "$game" "$work/wait.keys" "${shots[@]}" >/dev/null || fail "replay failed"
  # Identical frames give identical files; compare each picture once.
  mapfile -t frames < <(cd "$work/frames" && md5sum ./*.png | sort -u -k1,1 |
                        sed "s|^[^ ]*  \./|$work/frames/|")
}

# The window shows the software canvas's own pixels: not one of the 480,000
# may differ from the software render.
tolerance=0

play() {
  render_waiting_frames
  start_display "$work" || fail "Xvfb did not start"
  start_game
  xdotool windowfocus --sync "$window"

  # A slow start may still show the first passes' one-shot sparkles: look again.
  local distance attempt
  for attempt in 1 2 3; do
    sleep 1
    screenshot "$work/waiting.png"
    distance=$(closest_frame_distance "$work/waiting.png")
    [ "$distance" -le "$tolerance" ] && break
  done
  [ "$distance" -le "$tolerance" ] ||
    fail "the window differs from every software frame by $distance pixels or more"
  echo "waiting frame: $distance pixels off the closest of ${#frames[@]} software frames"
  convert "$work/waiting.png" -roll +1+0 "$work/shifted.png"
  distance=$(closest_frame_distance "$work/shifted.png")
  [ "$distance" -gt "$tolerance" ] ||
    fail "the comparison cannot tell a frame shifted by one pixel ($distance pixels)"
  echo "shifted by one pixel: $distance pixels off"

  xdotool key Left
  sleep 0.5
  screenshot "$work/spawned.png"
  distance=$(closest_frame_distance "$work/spawned.png")
  [ "$distance" -gt 1000 ] || fail "Left did not change the picture ($distance pixels)"
  echo "after Left: $distance pixels off every waiting frame"

  xdotool keydown Escape
  expect_exit 0
  xdotool keyup Escape
}

close() {
  start_display "$work" || fail "Xvfb did not start"
  touch "$work/not-a-folder"
  XDG_STATE_HOME="$work/not-a-folder" start_game
  "$send_close" "$window" || fail "could not send WM_DELETE_WINDOW"
  expect_exit 0
  [ "$(wc -l <"$work/game.err")" -eq 1 ] && grep -q "this run is not kept" "$work/game.err" ||
    fail "an unwritable runs folder should cost one line on standard error"
}

run() {
  start_display "$work" || fail "Xvfb did not start"
  SCAMPER_TRACE_FILE="$work/live.trace" start_game
  xdotool windowfocus --sync "$window"
  sleep 0.5
  # Spawn, jump, turn, slide; idle for over a second between, so passes fold.
  local key
  for key in Left Up Right Down; do
    xdotool key "$key"
    sleep 0.3
  done
  sleep 1.2
  xdotool key Up
  sleep 0.2
  xdotool keydown Escape
  expect_exit 0
  xdotool keyup Escape

  local runs=("$work"/state/scamper/runs/run-*.keys)
  [ "${#runs[@]}" -eq 1 ] && [ -f "${runs[0]}" ] || fail "no run kept: ${runs[*]}"
  local run=${runs[0]}
  echo "--- the run:"
  cat "$run"
  grep -qx "# scamper run" "$run" || fail "the run has no header"
  grep -qx "# game $game" "$run" || fail "the run does not name its game folder"
  grep -qE "^# level fnv1a64:[0-9a-f]{16} maps/level1.dat$" "$run" || fail "no level stamp"
  [ "$(tail -n 1 "$run")" = "E" ] || fail "the run does not end with Escape"
  [ "$(grep -cE '^[UDLR]+$' "$run")" -ge 5 ] || fail "the run misses presses"
  grep -qE '^\. \*50$' "$run" || fail "long idle runs are not folded"

  "$replay" "$game" "$run" >"$work/replayed.trace" || fail "replay failed on the run"
  [ -s "$work/live.trace" ] || fail "the game wrote no trace"
  cmp "$work/live.trace" "$work/replayed.trace" || fail "the replayed run differs from the game"
  echo "replayed: $(grep -c '^pass ' "$work/live.trace") passes, as live"

  SCAMPER_TRACE_FILE="$work/watched.trace" "$replay" --watch "$run" --speed 10 \
    2>"$work/watch.err" || fail "replay --watch failed: $(cat "$work/watch.err")"
  cmp "$work/live.trace" "$work/watched.trace" || fail "the watched run differs from the game"
  echo "watched at 10 times the pace: the same passes"

  cp -r "$game" "$work/changed"
  printf 'x' >>"$work/changed/maps/level1.dat"
  if "$replay" --watch "$work/changed" "$run" 2>"$work/refused.err"; then
    fail "a run of a changed level was watched"
  fi
  grep -q "level maps/level1.dat is not the one the run was played on" "$work/refused.err" ||
    fail "the refusal does not name the level: $(cat "$work/refused.err")"
}

make_game_folder "$game" "$binary" "$built"
case "$case_name" in
  play) play ;;
  close) close ;;
  run) run ;;
  *) fail "unknown case" ;;
esac
echo "ok"
