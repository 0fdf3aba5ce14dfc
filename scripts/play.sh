#!/usr/bin/env bash
# Installs what building and playing need (scripts/deps.sh play), builds the game with its
# sheet, icon and levels into build/game (scripts/build-game.sh, the play presets) and
# starts it. Run again with nothing changed, it installs and configures nothing and the
# game starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
bash scripts/build-game.sh
exec build/game/scamper
