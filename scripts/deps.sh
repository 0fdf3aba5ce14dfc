#!/usr/bin/env bash
# deps.sh [SET]: installs the Debian packages that one use of scamper needs.
#   play     (the default) building the game and playing it: compiler, CMake and Ninja,
#            SDL2, libpng, and stb's headers, which the build's configuration looks for
#   package  play, and what packs the Debian package (scripts/package.sh)
#   web      play, and what builds the web page (scripts/web-build.sh, scripts/web.sh)
#   test     everything: the above, and the tests, fuzzing, benchmarks, the package and
#            page checks (scripts/test.sh)
set -euo pipefail
set_name=${1:-play}

play=(build-essential cmake ninja-build libsdl2-dev libpng-dev libstb-dev)
package=(dpkg-dev file)
web=(emscripten python3)
test=(
  clang-format libx11-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils
  lintian desktop-file-utils appstream man-db
  clang-14 libclang-rt-14-dev
  chromium
)

case "$set_name" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  test)
    packages=("${play[@]}" "${package[@]}" "${web[@]}" "${test[@]}")
    # A node.js from elsewhere may already bring npm; Debian's own is used only when none is there.
    command -v npm >/dev/null || packages+=(nodejs npm)
    ;;
  *)
    echo "usage: bash scripts/deps.sh [play|package|web|test]" >&2
    exit 2
    ;;
esac

# One query for all, so that a run with everything there costs next to nothing.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
  awk '$1 == "ii" { print $2 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
