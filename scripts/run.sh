#!/usr/bin/env bash
# Builds the programs and starts the desktop program (without a display it
# shows today's status with the ctimer command). With "ctimer" as the
# first argument it runs the ctimer command instead, with the remaining
# arguments (default: status):
#   scripts/run.sh                  the desktop program
#   scripts/run.sh FILE.ctf ...     the desktop program with month files
#   scripts/run.sh ctimer status    the ctimer command
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

if [ "${1:-}" = "ctimer" ]; then
  shift
  [ $# -eq 0 ] && set -- status
  cmake --build build/release -j "$jobs" --target ctimer
  exec build/release/cli/ctimer "$@"
fi

cmake --build build/release -j "$jobs" --target corvane-timer ctimer
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Nowhere to show a window (a server, a container): today's status instead.
  echo "run: no display for the desktop program; scripts/screenshot.sh shows" >&2
  echo "     what it looks like. Today's status from the ctimer command:" >&2
  exec build/release/cli/ctimer status
fi
exec build/release/app/corvane-timer "$@"
