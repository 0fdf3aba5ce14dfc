#!/usr/bin/env bash
# bash scripts/try-level.sh LEVEL.txt [SOLUTION.keys]
#
# Checks and compiles one level into a game folder of its own, build/try/<level>/
# (the game, its sheet and icon, and maps/ with that level alone), and starts the game
# there. With a solution, also prints how long the level is and its tightest timing window.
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
build/game/mapc compile "$level" "$folder/maps/$name.dat" ${solution:+--solution "$solution"}
cp build/game/scamper build/game/gfx.png build/game/icon.png "$folder/"
echo "playing $folder (Escape quits)"
exec "$folder/scamper"
