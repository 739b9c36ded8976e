#!/usr/bin/env bash
# Fuzzes every program of a fuzz build for a set time each, one after the other, and prints how many
# inputs each ran. Inputs that break a program are kept in BUILD/fuzz/artifacts/ (copy a minimised one
# into fuzz/regressions/<name>/ once the fault is mended).
#   run-fuzz.sh BUILD_DIR SECONDS [NAME ...]     (default: every program)
set -euo pipefail
build="$(cd "${1:?usage: run-fuzz.sh BUILD_DIR SECONDS [NAME ...]}" && pwd)"
seconds="${2:?usage: run-fuzz.sh BUILD_DIR SECONDS [NAME ...]}"
shift 2
only=("$@")
targets="$build/fuzz/targets.txt"
[ -f "$targets" ] || { echo "error: $targets is missing (configure with the fuzz preset)" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
shopt -s nullglob
mkdir -p "$build/fuzz/artifacts" "$build/fuzz/logs"
summary=()
failed=0
while IFS=$'\t' read -r name dict regressions seeds; do
  if [ "${#only[@]}" -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  work="$build/fuzz/corpus/$name"    # grows from run to run
  seed="$build/fuzz/seeds-run/$name"  # this run's seeds, copied fresh
  rm -rf "$seed"
  mkdir -p "$work" "$seed"
  for pattern in $seeds; do
    for file in $pattern; do [ -f "$file" ] && cp "$file" "$seed/"; done
  done
  log="$build/fuzz/logs/$name.log"
  echo "== fuzz_$name for ${seconds}s"
  corpora=("$work")  # the first folder takes the new inputs
  [ -d "$regressions" ] && corpora+=("$regressions")
  corpora+=("$seed")
  status=0
  "$build/fuzz/fuzz_$name" -dict="$dict" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/artifacts/$name-" "${corpora[@]}" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  corpus="$(find "$work" -type f | wc -l)"
  result="ok"
  if [ "$status" -ne 0 ]; then
    result="FAILED (see $log)"
    failed=1
  fi
  summary+=("$(printf '%-16s %12s runs %8s/s  corpus %6s  %s' "$name" "${runs:-?}" "${speed:-?}" "$corpus" "$result")")
done <"$targets"
echo
echo "fuzzing, ${seconds}s per program:"
printf '%s\n' "${summary[@]}"
exit "$failed"
