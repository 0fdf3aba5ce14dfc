#!/usr/bin/env bash
# web-build.sh [DESKTOP_BUILD]
# Builds the web page into build-web/page/: first the desktop build's sprite
# sheet and maps (in DESKTOP_BUILD, build/ unless given), which the page packages
# as they are, then the game in WebAssembly with Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:-build}
bash scripts/deps.sh web
jobs=$(nproc)

if [ ! -f "$desktop/CMakeCache.txt" ]; then
  cmake -S . -B "$desktop" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$desktop" -j "$jobs" --target gfx_sheet levels

# Debian's emscripten runs its JavaScript optimiser with the system's node,
# which finds Debian's acorn module only through this path.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSCAMPER_WERROR=ON \
  -DSCAMPER_GAME_FILES="$PWD/$desktop/game"
cmake --build build-web -j "$jobs"
echo "The page is in build-web/page/ ($(du -cb build-web/page/* | tail -1 | cut -f1) bytes)"
