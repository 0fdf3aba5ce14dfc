#!/usr/bin/env bash
# Redraws the pictures in docs/ from the built game folder (build/game) and tests:
# the level overviews, the screenshot, and a message over every tile set.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/game
cmake --build build -j "$(nproc)" --target mapview replay levels gfx_sheet message_contrast_tests

for level in assets/levels/[0-9]*.txt; do
  name=$(basename "$level" .txt)
  "$game/mapview" "$level" "docs/levels/$name.png" --scale 1 --gfx "$game/gfx.png"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/maps" "$work/messages"
cp "$game/gfx.png" "$work/game/"
cp "$game/maps/07-flags-on-the-way.dat" "$work/game/maps/"
"$game/replay" "$work/game" assets/levels/solutions/07-flags-on-the-way.keys \
  --shot 440:docs/screenshot.png >/dev/null

# The screens the message contrast test measures, one per tile set, at twice their size.
SCAMPER_GAME_DIR="$PWD/$game" SCAMPER_MESSAGE_SHOTS="$work/messages" \
  build/tests/message_contrast_tests >/dev/null
mkdir -p docs/messages
for pair in grass:01-first-steps-start rock:03-look-before-you-drop-exit \
  stone:04-low-tunnels-start sand:05-mind-the-spikes-checkpoint-32,17 \
  ice:06-sharp-walls-exit metal:09-quick-feet-start blocks:10-colours-start; do
  convert "$work/messages/${pair#*:}.png" -strip -filter point -resize 200% \
    "docs/messages/${pair%%:*}.png"
done
