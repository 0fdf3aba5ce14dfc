#!/usr/bin/env bash
# bash scripts/try-level.sh LEVEL.txt [SOLUTION.keys]
#
# Checks and compiles one level into a game folder of its own, build/try/<level>/
# (the game, its sheet and icon, and maps/ with that level alone), and starts the game
# there. First the deep check plays every way through the level and prints what it finds
# (an exit a spawn point cannot reach, soft locks, each with the keys that show it); the
# game opens all the same, so that the author can see it. With a solution, also prints how
# long the level is and its tightest timing window.
# The game and mapc come from the play build (scripts/build-game.sh), brought up to date first.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bash scripts/try-level.sh LEVEL.txt [SOLUTION.keys]" >&2
  exit 2
fi
level=$(realpath "$1")
solution=${2:+$(realpath "$2")}
[ -f "$level" ] || { echo "$1: no such level file" >&2; exit 1; }
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
bash scripts/build-game.sh
name=$(basename "$level" .txt)
folder=build/try/$name
rm -rf "$folder"
mkdir -p "$folder/maps"
echo "deep check of $level"
if build/game/mapc check --deep "$level"; then
  echo "deep check: every spawn point reaches the exit, no soft lock"
else
  echo "deep check: the level has errors (above); playing it all the same" >&2
fi
build/game/mapc compile "$level" "$folder/maps/$name.dat" ${solution:+--solution "$solution"}
cp build/game/scamper build/game/gfx.png build/game/icon.png "$folder/"
echo "playing $folder (Escape quits)"
exec "$folder/scamper"
