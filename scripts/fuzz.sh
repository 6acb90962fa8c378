#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds (default 600), one after the other. Each starts from the
# committed corpus in fuzz/corpus/TARGET and adds what it finds to
# build/fuzz/corpus/TARGET; scripts/fuzz_corpus.sh merges that back.
# Findings are written to build/fuzz/findings/, the logs to build/fuzz/.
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
  committed=()
  [ -d "fuzz/corpus/$t" ] && committed=("fuzz/corpus/$t")
  echo "-- $t (${seconds}s)"
  log=build/fuzz/$t.log
  # Each log line starts with the seconds since the start, so the log shows
  # how coverage grew over time.
  if ! "build/fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t-" \
      "$corpus" "${committed[@]}" 2>&1 | perl -pe 'printf "[%5ds] ", time - $^T' >"$log"; then
    echo "   FINDING: see $log"
    tail -n 30 "$log"
    failed=1
  else
    # Coverage once the corpus is read, at each quarter of the run, at the end.
    awk -v s="$seconds" '
      match($0, /cov: [0-9]+ ft: [0-9]+/) {
        c = substr($0, RSTART, RLENGTH); t = $0; sub(/^\[ */, "", t); t += 0
        if (!start && /INITED/) start = c
        for (q = 1; q <= 3; q++) if (t <= s * q / 4) at[q] = c
        last = c
      }
      END { printf "   start %s | 1/4 %s | 1/2 %s | 3/4 %s | end %s\n", start, at[1], at[2], at[3], last }' "$log"
    grep -E "stat::number_of_executed_units" "$log" | sed 's/^.*stat::/   /' || true
  fi
done
exit $failed
