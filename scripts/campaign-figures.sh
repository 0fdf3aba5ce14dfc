#!/usr/bin/env bash
# Prints the campaign's figures as a Markdown table, from the release build (the release
# preset, build-release/, configured if needed): for every shipped level and its solution,
# the length, the tightest timing window, the keys a second, the longest stretch without a
# key, and how many of 200 plays still clear the level when every key comes up to 2 or 4
# passes (40 or 80 ms) early or late at random (keywindow --spread).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-release/CMakeCache.txt ] || cmake --preset release
cmake --build --preset release -j "$(nproc)" --target keywindow levels >/dev/null
game=build-release/game

echo "| level | length | tightest window | keys a second | longest stretch | clears, keys ±2 | clears, keys ±4 |"
echo "|---|---|---|---|---|---|---|"
total=0
for level in assets/levels/[0-9]*.txt; do
  name=$(basename "$level" .txt)
  map="$game/maps/$name.dat"
  keys="assets/levels/solutions/$name.keys"
  near=$("$game/keywindow" "$map" "$keys" --spread 2)
  far=$("$game/keywindow" "$map" "$keys" --spread 4 | tail -n 1)
  length=$(sed -n 's/^exit reached in pass \([0-9]*\)$/\1/p' <<<"$near")
  tightest=$(sed -n 's/^tightest window: \([0-9]*\) passes.*/\1/p' <<<"$near")
  pace=$(grep ' keys in ' <<<"$near")
  per_second=$(sed -n 's/.* passes, \([0-9.]*\) a second;.*/\1/p' <<<"$pace")
  stretch=$(sed -n 's/.*without a key: \([0-9]*\) passes.*/\1/p' <<<"$pace")
  share() { sed -n 's/.*plays clear the level (\([0-9]*%\))$/\1/p' <<<"$1"; }
  echo "| ${name//-/ } | $length | $tightest | $per_second | $stretch | $(share "$(tail -n 1 <<<"$near")") | $(share "$far") |"
  total=$((total + length))
done
echo
echo "The whole campaign: $total passes of perfect play, $(awk "BEGIN { printf \"%.1f\", $total / 50 / 60 }") minutes."
