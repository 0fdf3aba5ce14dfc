#!/usr/bin/env bash
# Builds the game folder build/game: the game, every tool, the sheet and the levels
# (not the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target scamper replay mapc mapview gfxc keywindow gfx_sheet levels
