#!/usr/bin/env bash
# Installs what is needed, checks the layout and the layers, then builds scamper three
# ways and runs the tests in each:
#   build-release/  Release with GCC: every test, the window, package and soak ones too
#   build-asan/     Debug with GCC, AddressSanitizer and UndefinedBehaviorSanitizer: every test
#   build-fuzz/     RelWithDebInfo with clang, both sanitizers and libFuzzer: every test
#                   that needs no window, then each fuzz target for SCAMPER_FUZZ_SECONDS
#                   (default 60)
# Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash scripts/check-format.sh
bash scripts/check-layers.sh

# build_and_test DIR "CTEST OPTIONS" CMAKE_OPTIONS...
build_and_test() {
  local dir=$1 ctest_options=$2
  shift 2
  cmake -S . -B "$dir" -DSCAMPER_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  # shellcheck disable=SC2086
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" $ctest_options
}

build_and_test build-release "" -DCMAKE_BUILD_TYPE=Release
build_and_test build-asan "" -DCMAKE_BUILD_TYPE=Debug -DSCAMPER_SANITIZE=ON -DSCAMPER_BENCH=OFF
build_and_test build-fuzz "-LE fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DSCAMPER_FUZZ=ON \
  -DSCAMPER_WINDOW=OFF -DSCAMPER_BENCH=OFF -DSCAMPER_FUZZ_SECONDS="${SCAMPER_FUZZ_SECONDS:-60}"
# The fuzz targets run side by side, so the whole label takes about one target's time.
ctest --test-dir build-fuzz -L '^fuzz$' --output-on-failure -j 5
