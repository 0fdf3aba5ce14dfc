#!/usr/bin/env bash
# Builds scamper's Debian package: an optimised build in build-deb/ with Debian's own
# compiler and linker flags (hardening included), packed by CPack (dist/CMakeLists.txt).
# Prints the path of the .deb; `lintian` on it should report no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# Every hardening Debian knows, binding at load time included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DSCAMPER_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build build-deb -j "$(nproc)"
(cd build-deb && cpack -G DEB)
ls "$PWD"/build-deb/scamper_*.deb
