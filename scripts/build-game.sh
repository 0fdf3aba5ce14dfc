#!/usr/bin/env bash
# build-game.sh [BUILD_PRESET]
# Builds the game folder build/game from the play configure preset (CMakePresets.json):
# with the build preset play (the default) the game with its sheet, icon and levels (and
# mapc, which compiles the levels), with the build preset tools also every other tool. The folder is configured only when it was not configured last by
# this script from the presets as they are now, so that with nothing changed the build is
# only CMake's check that everything is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
build_preset=${1:-play}
stamp=build/.configured-by-build-game
wanted="play preset, CMakePresets.json $(sha256sum <CMakePresets.json | cut -d' ' -f1)"
if [ ! -f build/CMakeCache.txt ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ] ||
  [ build/CMakeCache.txt -nt "$stamp" ]; then
  fresh=()
  # A folder made by another generator (an older build/) cannot be configured over.
  if [ -f build/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt; then
    fresh=(--fresh)
  fi
  cmake --preset play "${fresh[@]}"
  echo "$wanted" >"$stamp"
fi
cmake --build --preset "$build_preset" -j "$(nproc)"
