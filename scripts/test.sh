#!/usr/bin/env bash
# Installs what is needed, builds scamper twice (plain, and with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test in both builds; the plain
# build's tests include the web page's, in headless Chromium (label web).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCAMPER_WERROR=ON \
  -DSCAMPER_WEB_PAGE="$PWD/build-web/page"
cmake --build build -j "$jobs"
bash scripts/web-build.sh
(cd tests/web && npm ci --no-audit --no-fund)
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSCAMPER_SANITIZE=ON -DSCAMPER_BENCH=OFF -DSCAMPER_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
