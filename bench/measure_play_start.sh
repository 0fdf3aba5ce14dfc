#!/usr/bin/env bash
# measure_play_start.sh [--rounds N]
#
# How long `bash scripts/play.sh` takes when there is nothing to install or build, from
# the command to the game's window on the screen: N times (default 5) it starts play.sh
# on a private Xvfb display, looks for the window titled "scamper" every 10 ms, then ends
# the game. Prints each time and the median. Run scripts/play.sh (or
# scripts/build-game.sh) once first, so that the build is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    *) echo "measure_play_start.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# -noreset: the display must not restart when a round's game, its last client, closes.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "measure_play_start.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

times=()
for ((round = 1; round <= rounds; round++)); do
  start=$(now_ms)
  bash scripts/play.sh >"$work/play.log" 2>&1 &
  game_pid=$!  # play.sh becomes the game (exec)
  until xdotool search --onlyvisible --name '^scamper$' >/dev/null 2>&1; do
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/play.log" >&2; exit 1; }
    sleep 0.01
  done
  elapsed=$(($(now_ms) - start))
  kill "$game_pid"
  wait "$game_pid" || true
  game_pid=""
  times+=("$elapsed")
  printf 'round %d: %d.%03d s\n' "$round" $((elapsed / 1000)) $((elapsed % 1000))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
printf 'median of %d: %d.%03d s (load average %s)\n' "$rounds" $((median / 1000)) $((median % 1000)) \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
