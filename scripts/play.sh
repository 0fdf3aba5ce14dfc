#!/usr/bin/env bash
# Installs what is needed, builds scamper with its tools (replay, mapc, mapview,
# gfxc, keywindow), its sheet and its levels, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build-game.sh
exec build/game/scamper
