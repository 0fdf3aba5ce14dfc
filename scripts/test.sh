#!/usr/bin/env bash
# Installs what is needed, checks the layout and the layers, then builds scamper three
# ways and runs the tests in each:
#   build-release/  Release with GCC: every test, the window, package, soak and web
#                   ones too (the web page is built into build-web/ from its sheet
#                   and maps, and tested in headless Chromium)
#   build-asan/     Debug with GCC, AddressSanitizer and UndefinedBehaviorSanitizer: every test
#   build-fuzz/     RelWithDebInfo with clang, both sanitizers and libFuzzer: every test
#                   that needs no window, then each fuzz target for SCAMPER_FUZZ_SECONDS
#                   (default 60)
# Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash scripts/check-format.sh
bash scripts/check-layers.sh

# build DIR CMAKE_OPTIONS...
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DSCAMPER_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
}

# test DIR CTEST_OPTIONS...
run_tests() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
}

build build-release -DCMAKE_BUILD_TYPE=Release -DSCAMPER_WEB_PAGE="$PWD/build-web/page"
bash scripts/web-build.sh build-release
(cd tests/web && npm ci --no-audit --no-fund)
run_tests build-release

build build-asan -DCMAKE_BUILD_TYPE=Debug -DSCAMPER_SANITIZE=ON -DSCAMPER_BENCH=OFF
run_tests build-asan

build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DSCAMPER_FUZZ=ON \
  -DSCAMPER_WINDOW=OFF -DSCAMPER_BENCH=OFF -DSCAMPER_FUZZ_SECONDS="${SCAMPER_FUZZ_SECONDS:-60}"
run_tests build-fuzz -LE '^fuzz$'
# The fuzz targets run side by side, so the whole label takes about one target's time.
run_tests build-fuzz -L '^fuzz$' -j 5
