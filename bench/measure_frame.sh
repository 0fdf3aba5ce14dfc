#!/usr/bin/env bash
# measure_frame.sh [--build DIR] [--seconds N] [--rounds N] [--floor MODE] [--game DIR]...
#
# The game's frame cost against a floor, measured as a player runs them: the
# real game and bench/floor_frame (a minimal SDL program drawing as many 8 x 8
# cells at 4x as the game draws quads, paced at 50 Hz) each run for the same
# seconds on a private Xvfb display, one after the other, over several rounds.
# Frames are counted by bench/present_shim.so, preloaded into both; nothing in
# the programs is changed or traced. Each run ends with Escape held, as a
# player quits.
#
# Per program it prints the medians over the rounds of: CPU per frame (every
# thread of the process, from one second in to the last frame), frames shown
# per second (one world step each), peak resident memory, the time from start
# to the first frame shown, and the time from Escape going down to the process
# being gone; then the game's CPU per frame over the floor's.
#
#   --build DIR    the build folder (default: build-release, the release preset's)
#   --seconds N    length of each run (default: 10)
#   --rounds N     rounds of floor then game (default: 5)
#   --floor MODE   how the floor draws: prescaled (the cheapest), surface or renderer
#                  (default: prescaled; see bench/floor_frame.cpp)
#   --game DIR     a game folder (scamper, gfx.png, maps/) to measure; repeatable,
#                  to set builds side by side (default: BUILD/game)
set -euo pipefail

build=build-release seconds=10 rounds=5 floor_mode=prescaled games=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --floor) floor_mode=$2; shift 2 ;;
    --game) games+=("$(realpath "$2")"); shift 2 ;;
    *) echo "measure_frame.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
build=$(realpath "$build")
[ ${#games[@]} -gt 0 ] || games=("$build/game")
shim="$build/bench/present_shim.so"
floor="$build/bench/floor_frame"
for needed in "$shim" "$floor" "$build/bench/frame_quads"; do
  [ -e "$needed" ] || { echo "measure_frame.sh: $needed is missing: build first" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure_frame.sh: needs $tool (scripts/deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The same display as the window tests: 1024 x 768, 24 bits.
source "$(dirname "$0")/../tests/support/xvfb.sh"
start_display "$work" || { echo "measure_frame.sh: Xvfb did not start" >&2; exit 1; }

# The game waits at level 1 for a spawn: the scene measured. The floor draws as many quads.
cells=$("$build/bench/frame_quads" "${games[0]}" 100)

# run LABEL TITLE COMMAND...: one run; appends the shim's line, the label and the
# Escape time to $work/runs.
run() {
  local label=$1 title=$2 window t_escape t_gone
  shift 2
  rm -f "$work/report"
  FRAME_SHIM_REPORT="$work/report" FRAME_SHIM_T0=$(date +%s%N) LD_PRELOAD="$shim" \
    "$@" >"$work/out" 2>&1 &
  local pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || {
    echo "measure_frame.sh: no window from $label" >&2
    cat "$work/out" >&2
    exit 1
  }
  sleep "$seconds"
  xdotool windowfocus --sync "$window"
  t_escape=$(date +%s%N)
  xdotool keydown Escape
  wait "$pid" || { echo "measure_frame.sh: $label failed" >&2; cat "$work/out" >&2; exit 1; }
  t_gone=$(date +%s%N)
  xdotool keyup Escape
  echo "$label $(cat "$work/report") escape_s $(awk -v a="$t_escape" -v b="$t_gone" \
    'BEGIN { printf "%.3f", (b - a) / 1e9 }')" >>"$work/runs"
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
  "no GPU, Xvfb 1024x768x24; SDL $(sdl2-config --version 2>/dev/null || echo '?');"\
  "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "scene: level 1 waiting for a spawn, $cells quads a frame; floor: $cells cells, mode $floor_mode"
echo "runs: $rounds rounds x (floor + ${#games[@]} game(s)) x $seconds s"
for ((round = 1; round <= rounds; round++)); do
  run floor floor_frame "$floor" "${games[0]}/gfx.png" "$cells" "$floor_mode"
  for ((g = 0; g < ${#games[@]}; g++)); do
    run "game$((g + 1))" scamper "${games[g]}/scamper"
  done
  echo "round $round done"
done

echo
echo "per run:"
cat "$work/runs"
echo
for ((g = 0; g < ${#games[@]}; g++)); do echo "game$((g + 1)) = ${games[g]}"; done
echo
# Medians per program, then each game's CPU per frame over the floor's.
awk '
  function median(list, n,   sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
      t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
    }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  {
    label = $1
    if (!(label in count)) order[++programs] = label
    n = ++count[label]
    for (f = 2; f < NF; f += 2) value[label, $f, n] = $(f + 1)
  }
  END {
    printf "%-7s %14s %8s %13s %15s %10s\n", "program", "CPU/frame ms", "steps/s",
           "peak RSS MB", "first frame s", "escape s"
    for (p = 1; p <= programs; p++) {
      label = order[p]
      split("cpu_per_frame_ms steps_per_s peak_rss_kb first_frame_s escape_s", keys, " ")
      for (k = 1; k <= 5; k++) {
        delete list
        for (i = 1; i <= count[label]; i++) list[i] = value[label, keys[k], i]
        m[label, keys[k]] = median(list, count[label])
      }
      printf "%-7s %14.3f %8.2f %13.1f %15.3f %10.3f\n", label, m[label, "cpu_per_frame_ms"],
             m[label, "steps_per_s"], m[label, "peak_rss_kb"] / 1024, m[label, "first_frame_s"],
             m[label, "escape_s"]
    }
    for (p = 1; p <= programs; p++) {
      label = order[p]
      if (label == "floor") continue
      printf "%s CPU per frame / floor: %.2fx\n", label,
             m[label, "cpu_per_frame_ms"] / m["floor", "cpu_per_frame_ms"]
    }
  }' "$work/runs"
