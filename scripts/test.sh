#!/usr/bin/env bash
# Installs what is needed, checks the layout and the layers, then builds scamper four
# ways and runs every test in each: optimised with debug info (build/), Debug with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), Release
# (build-release/) and with clang (build-clang/). Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash scripts/check-format.sh
bash scripts/check-layers.sh

# build_and_test DIR CMAKE_OPTIONS...
build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DSCAMPER_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DSCAMPER_SANITIZE=ON -DSCAMPER_BENCH=OFF
build_and_test build-release -DCMAKE_BUILD_TYPE=Release -DSCAMPER_BENCH=OFF
build_and_test build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCAMPER_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
