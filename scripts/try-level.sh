#!/usr/bin/env bash
# bash scripts/try-level.sh LEVEL.txt [SOLUTION.keys]
#
# Checks and compiles one level into a game folder of its own, build/try/<level>/
# (the game, the sheet and maps/ with that level alone), and starts the game there.
# With a solution, also prints how long the level is and its tightest timing window.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bash scripts/try-level.sh LEVEL.txt [SOLUTION.keys]" >&2
  exit 2
fi
level=$(realpath "$1")
solution=${2:+$(realpath "$2")}
[ -f "$level" ] || { echo "$1: no such level file" >&2; exit 1; }
cd "$(dirname "$0")/.."
if [ ! -x build/game/scamper ] || [ ! -x build/game/mapc ] || [ ! -f build/game/gfx.png ]; then
  bash scripts/deps.sh
  bash scripts/build-game.sh
fi
name=$(basename "$level" .txt)
folder=build/try/$name
rm -rf "$folder"
mkdir -p "$folder/maps"
build/game/mapc compile "$level" "$folder/maps/$name.dat" ${solution:+--solution "$solution"}
cp build/game/scamper build/game/gfx.png "$folder/"
echo "playing $folder (Escape quits)"
exec "$folder/scamper"
