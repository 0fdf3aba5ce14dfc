#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing scamper need.
# With "web": also what the web page needs (emscripten) and its tests (chromium, npm).
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev libstb-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils
  dpkg-dev file lintian desktop-file-utils appstream man-db
  clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium python3)
  # A node.js from elsewhere may already bring npm; Debian's own is used only when none is there.
  command -v npm > /dev/null || packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
