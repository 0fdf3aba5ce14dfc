#!/usr/bin/env bash
# Installs what is needed, checks the layout and the layers, then builds scamper three
# ways, with the presets of CMakePresets.json of the same names, and runs the tests in each:
#   release  build-release/: Release with GCC: every test, the window, package, soak and
#            web ones too (the web page is built into build-web/ with the web preset from
#            this build's sheet and maps, and tested in headless Chromium)
#   asan     build-asan/: Debug with GCC, AddressSanitizer and UndefinedBehaviorSanitizer:
#            every test
#   fuzz     build-fuzz/: RelWithDebInfo with clang, both sanitizers and libFuzzer: every
#            test that needs no window, then each fuzz target for SCAMPER_FUZZ_SECONDS
#            (default 60)
# Warnings are errors in all three.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash scripts/check-format.sh
bash scripts/check-layers.sh

# build PRESET [CMAKE_OPTIONS...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$jobs"
}

# run_tests PRESET [CTEST_OPTIONS...]
run_tests() {
  local preset=$1
  shift
  ctest --preset "$preset" -j "$jobs" "$@"
}

build release
bash scripts/web-build.sh build-release
(cd tests/web && npm ci --no-audit --no-fund)
run_tests release

build asan
run_tests asan

build fuzz -DSCAMPER_FUZZ_SECONDS="${SCAMPER_FUZZ_SECONDS:-60}"
run_tests fuzz -LE '^fuzz$'
# The fuzz targets run side by side, so the whole label takes about one target's time.
run_tests fuzz -L '^fuzz$' -j 7
