#!/usr/bin/env bash
# Builds the program and starts it. Until the desktop program lands this
# shows today's status with the ctimer command; arguments go to ctimer
# (default: status).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc 2>/dev/null || echo 2)" --target ctimer
if [ $# -eq 0 ]; then
  set -- status
fi
exec build/release/cli/ctimer "$@"
