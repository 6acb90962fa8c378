#!/usr/bin/env bash
# Rebuilds the committed corpora: the seeds our own writers make, the test
# fixtures, the committed corpus and what scripts/fuzz.sh found, minimised
# with libFuzzer's merge into fuzz/corpus/TARGET. Inputs over 8 KB are left
# out and a target keeps at most a few hundred files, so the corpora stay
# small. Run scripts/fuzz.sh first.
#   scripts/fuzz_corpus.sh [TARGET...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ -x build/fuzz/fuzz/make_fuzz_seeds ] || { echo "build the fuzz targets first (scripts/fuzz.sh 0)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/fuzz/fuzz/make_fuzz_seeds "$work/seeds"
# Fixtures of the readers that take whole files.
mkdir -p "$work/seeds/fuzz_legacy_reader" "$work/seeds/fuzz_language_files" "$work/seeds/fuzz_init_load"
cp tests/data/*.ctf tests/data/*.csv "$work/seeds/fuzz_legacy_reader/"
cp lang/Languages.ini "$work/seeds/fuzz_language_files/"
cp lang/Languages.ini "$work/seeds/fuzz_init_load/"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in build/fuzz/fuzz/fuzz_*; do
    [ -x "$t" ] && targets+=("$(basename "$t")")
  done
fi

for t in "${targets[@]}"; do
  inputs="$work/in_$t"
  mkdir -p "$inputs"
  for dir in "$work/seeds/$t" "fuzz/corpus/$t" "build/fuzz/corpus/$t"; do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f -size -8k -exec cp -t "$inputs" {} +
  done
  out="$work/out_$t"
  # Every feature (edges and their hit counts) while that stays a few
  # hundred files; beyond that the edges alone.
  for counters in 1 0; do
    rm -rf "$out"
    mkdir -p "$out"
    "build/fuzz/fuzz/$t" -merge=1 -use_counters=$counters -rss_limit_mb=2048 -timeout=10 "$out" "$inputs" \
      >"$work/$t.merge.log" 2>&1 || { echo "merge of $t failed:"; tail -n 20 "$work/$t.merge.log"; exit 1; }
    [ "$(ls "$out" | wc -l)" -le 300 ] && break
  done
  rm -rf "fuzz/corpus/$t"
  mkdir -p "fuzz/corpus/$t"
  cp "$out"/* "fuzz/corpus/$t/" 2>/dev/null || true
  echo "$t: $(ls "fuzz/corpus/$t" | wc -l) files, $(du -sk --apparent-size "fuzz/corpus/$t" | cut -f1) KB"
done
