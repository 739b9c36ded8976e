#!/usr/bin/env bash
# Runs a fuzz program once over each input file (no mutation): its regression inputs and its seeds.
#   replay.sh PROGRAM REGRESSION_DIR [SEED_PATTERN ...]
# Patterns are expanded here, so that files the build makes (table assets) are found; a pattern that
# matches nothing is skipped. Fails when the program fails on any input, or when there is no input.
set -euo pipefail
program="$1"
regressions="$2"
shift 2
shopt -s nullglob
inputs=()
[ -d "$regressions" ] && inputs+=("$regressions"/*)
for pattern in "$@"; do
  for file in $pattern; do
    [ -f "$file" ] && inputs+=("$file")
  done
done
if [ "${#inputs[@]}" -eq 0 ]; then
  echo "error: no inputs for $program" >&2
  exit 1
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Files given one by one are each run once; the batches keep the command lines short.
printf '%s\0' "${inputs[@]}" | xargs -0 -n 200 "$program" >/dev/null 2>"${TMPDIR:-/tmp}/replay-$$.log" || {
  cat "${TMPDIR:-/tmp}/replay-$$.log" >&2
  rm -f "${TMPDIR:-/tmp}/replay-$$.log"
  exit 1
}
rm -f "${TMPDIR:-/tmp}/replay-$$.log"
echo "${#inputs[@]} inputs ran cleanly through $(basename "$program")"
