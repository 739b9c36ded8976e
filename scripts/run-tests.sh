#!/usr/bin/env bash
# Runs every CTest test of a build folder and fails when none ran.
set -euo pipefail
build="${1:?usage: run-tests.sh BUILD_DIR}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$build" && pwd)"
export WV_SOURCE_DIR="$root"
# The build's content folder (the source content plus the imported table assets), once it exists.
if [ -d "$build/game/content" ]; then export WV_CONTENT_DIR="$build/game/content"; fi
count="$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: \([0-9]*\)/\1/p')"
if [ -z "$count" ] || [ "$count" -eq 0 ]; then
  echo "error: no tests found in $build" >&2
  exit 1
fi
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
