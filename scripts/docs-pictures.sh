#!/usr/bin/env bash
# Redraws the pictures in docs/ from the release build (the release preset, build-release/,
# configured if needed) and its tests: the level overviews, the screenshot, and a message
# over every tile set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
[ -f build-release/CMakeCache.txt ] || cmake --preset release
cmake --build --preset release -j "$(nproc)" \
  --target mapview replay levels gfx_sheet message_contrast_tests
game=build-release/game

for level in assets/levels/[0-9]*.txt; do
  name=$(basename "$level" .txt)
  "$game/mapview" "$level" "docs/levels/$name.png" --scale 1 --gfx "$game/gfx.png"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/messages"

# The screenshot: the campaign played from a new game up to pass 440 of level 7.
passes() { awk '{ sub(/#.*/, ""); if ($0 ~ /^[ \t]*$/) next; n = split($0, p, "*"); s += (n > 1 ? p[2] : 1) } END { print s }' "$1"; }
skip=0
: >"$work/campaign.keys"
for level in 01-first-steps 02-coins-and-spin 03-look-before-you-drop 04-low-tunnels \
  05-mind-the-spikes 06-sharp-walls; do
  cat "assets/levels/solutions/$level.keys" >>"$work/campaign.keys"
  echo R >>"$work/campaign.keys"
  skip=$((skip + $(passes "assets/levels/solutions/$level.keys") + 1))
done
cat assets/levels/solutions/07-flags-on-the-way.keys >>"$work/campaign.keys"
"$game/replay" "$game" "$work/campaign.keys" --shot "$((skip + 440)):docs/screenshot.png" >/dev/null

# The screens the message contrast test measures, one per tile set, at twice their size.
SCAMPER_GAME_DIR="$PWD/$game" SCAMPER_MESSAGE_SHOTS="$work/messages" \
  build-release/tests/message_contrast_tests >/dev/null
mkdir -p docs/messages
for pair in grass:01-first-steps-start rock:03-look-before-you-drop-exit \
  stone:04-low-tunnels-start sand:05-mind-the-spikes-checkpoint-32,17 \
  ice:06-sharp-walls-exit metal:09-quick-feet-start blocks:10-colours-start; do
  convert "$work/messages/${pair#*:}.png" -strip -filter point -resize 200% \
    "docs/messages/${pair%%:*}.png"
done
