#!/usr/bin/env bash
# web-build.sh [DESKTOP_BUILD]
# Builds the web page into build-web/page/ (the web preset of CMakePresets.json): first
# the desktop build's sprite sheet and maps, which the page packs as they are: those of
# the play build build/ (configured if needed) unless DESKTOP_BUILD names another,
# already configured build folder; then the game in WebAssembly with Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-build}
bash scripts/deps.sh web
jobs=$(nproc)

if [ "$desktop" = build ]; then
  bash scripts/build-game.sh
else
  cmake --build "$desktop" -j "$jobs" --target gfx_sheet levels
fi

cmake --preset web -DSCAMPER_GAME_FILES="$PWD/$desktop/game"
cmake --build --preset web -j "$jobs"
echo "The page is in build-web/page/ ($(du -cb build-web/page/* | tail -1 | cut -f1) bytes)"
