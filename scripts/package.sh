#!/usr/bin/env bash
# Builds scamper's Debian package: the deb workflow of CMakePresets.json, an optimised
# build in build-deb/ with Debian's own compiler and linker flags (hardening included),
# packed by CPack (dist/CMakeLists.txt). Prints the path of the .deb; `lintian` on it
# should report no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package

# Every hardening Debian knows, binding at load time included. The deb preset reads the
# flags from CPPFLAGS, CFLAGS, CXXFLAGS and LDFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset deb
ls "$PWD"/build-deb/scamper_*.deb
