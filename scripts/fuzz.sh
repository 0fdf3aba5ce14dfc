#!/usr/bin/env bash
# fuzz.sh [SECONDS]
#
# Builds the fuzz targets in build-fuzz/ (clang, libFuzzer and both sanitizers, as
# scripts/test.sh configures it) and runs every target side by side for SECONDS
# each (default 600), with the allocation and memory limits of the CTest label
# `fuzz` (fuzz/CMakeLists.txt). Each target starts from its seeds, fuzz/corpus/ and
# what earlier runs kept. The new inputs it finds (on a first run, also the seeds
# it keeps) are kept for review in build-fuzz/fuzz/review/TARGET/; fuzz/corpus/ is
# never written: copy an input there by hand to keep it as a regression input. A
# finding (crash, sanitizer report, timeout, an allocation over the limit) stops
# its target and is left as build-fuzz/fuzz/findings/TARGET-KIND-HASH. Prints, for
# each target, its executions, new inputs and findings; the status is 1 when any
# target found one. Run it under `nice` on a shared machine: it keeps every core
# busy.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || {
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
}
build=build-fuzz

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DSCAMPER_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DSCAMPER_FUZZ=ON \
  -DSCAMPER_WINDOW=OFF -DSCAMPER_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets

fuzz=$build/fuzz
logs=$fuzz/logs
mkdir -p "$logs" "$fuzz/findings"
targets=()
for run in "$fuzz"/*.run; do targets+=("$(basename "$run" .run)"); done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
declare -A pid before
for target in "${targets[@]}"; do
  review=$fuzz/review/$target
  mkdir -p "$review"
  before[$target]=$(find "$review" -type f | wc -l)
  # The file holds the limits, then the input folders, one a line.
  mapfile -t given <"$fuzz/$target.run"
  # What the CTest runs of this build found, when they found anything.
  [ ! -d "$fuzz/corpus/$target" ] || given+=("$fuzz/corpus/$target")
  "$fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$fuzz/findings/$target-" "$review" "${given[@]}" \
    >"$logs/$target.log" 2>&1 &
  pid[$target]=$!
done
echo "fuzzing ${#targets[@]} targets side by side for $seconds s each (logs in $logs/)"

found_any=0
printf '%-20s %12s %8s %8s  %s\n' target executions exec/s "new" findings
for target in "${targets[@]}"; do
  status=0
  wait "${pid[$target]}" || status=$?
  log=$logs/$target.log
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  added=$(($(find "$fuzz/review/$target" -type f | wc -l) - before[$target]))
  findings=$(grep -o "Test unit written to [^ ]*" "$log" | sed 's/.* //' | tr '\n' ' ' || true)
  if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    found_any=1
    reason=$(grep -m 1 -E '^==[0-9]+==ERROR|^SUMMARY|ERROR: libFuzzer' "$log" || echo "exit status $status")
    findings="${findings:-none written} ($reason)"
  fi
  printf '%-20s %12s %8s %8s  %s\n' "$target" "${executions:-?}" "${speed:-?}" "$added" \
    "${findings:-none}"
done
exit "$found_any"
