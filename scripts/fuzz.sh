#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds (default 600). Findings are written to build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-600}
shift || true

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCTIMER_BUILD_FUZZ=ON -DCTIMER_SANITIZE=ON \
  -DCTIMER_BUILD_TESTS=OFF -DCTIMER_BUILD_GUI=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc 2>/dev/null || echo 2)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in build/fuzz/fuzz/fuzz_*; do
    [ -x "$t" ] && targets+=("$(basename "$t")")
  done
fi

mkdir -p build/fuzz/findings
failed=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
  echo "-- $t (${seconds}s)"
  if ! "build/fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t-" \
      "$corpus" "${seeds[@]}" >"build/fuzz/$t.log" 2>&1; then
    echo "   FINDING: see build/fuzz/$t.log"
    tail -n 30 "build/fuzz/$t.log"
    failed=1
  else
    grep -E "stat::number_of_executed_units" "build/fuzz/$t.log" | sed 's/^/   /' || true
  fi
done
exit $failed
