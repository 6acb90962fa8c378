#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with all tests, the
# Debian package and its checks, all tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a short while.
#   FUZZ_SECONDS=N   seconds per fuzz target (default 15, 0 skips fuzzing)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${FUZZ_SECONDS:-15}
export QT_QPA_PLATFORM=offscreen

echo "== build (warnings are errors)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCTIMER_WERROR=ON -DCTIMER_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"

echo "== tests"
ctest --test-dir build/release --output-on-failure -j "$jobs"

bash scripts/package.sh build/release

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCTIMER_WERROR=ON -DCTIMER_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz targets, ${fuzz_seconds}s each"
  bash scripts/fuzz.sh "$fuzz_seconds"
fi
echo "== all tests passed"
