#!/usr/bin/env bash
# Installs what is needed, builds scamper twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test in both builds, the soak
# included; then builds the fuzz targets with clang and fuzzes each for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCAMPER_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSCAMPER_SANITIZE=ON -DSCAMPER_BENCH=OFF -DSCAMPER_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# libFuzzer with both sanitizers: each target for SCAMPER_FUZZ_SECONDS, two at a time.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DSCAMPER_FUZZ=ON -DSCAMPER_WINDOW=OFF -DSCAMPER_BENCH=OFF \
  -DSCAMPER_WERROR=ON -DSCAMPER_FUZZ_SECONDS="${SCAMPER_FUZZ_SECONDS:-60}"
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j 2
