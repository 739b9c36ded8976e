#!/usr/bin/env bash
# Builds build/release-pgo: the release preset laid out and inlined by an execution profile of the
# game itself. The instrumented build (build/pgo-train) plays the soak, the whole game as a player plays
# it, battle after battle, for TRAIN_MINUTES (default 1) of wall time; its profile is merged into
# build/pgo-train/wv.profdata, which the release-pgo preset compiles with.
#
#   bash scripts/pgo.sh            (make bench-pgo runs it, then the benchmarks of build/release-pgo)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
minutes="${TRAIN_MINUTES:-1}"
train=build/pgo-train

cmake --preset pgo-train
# The content is baked by an instrumented tool too; its profiles are kept apart from the training's.
LLVM_PROFILE_FILE="$PWD/$train/build-profiles/%m.profraw" \
  cmake --build --preset pgo-train -j "$jobs" --target wv-soak wv_content

rm -rf "$train/raw" "$train/wv.profdata"
mkdir -p "$train/raw"
echo "pgo: training on the soak for $minutes minute(s)" >&2
status=0
LLVM_PROFILE_FILE="$PWD/$train/raw/soak-%p-%m.profraw" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$train/bench/wv-soak" --minutes "$minutes" --content-dir "$train/game/content" >"$train/soak.log" 2>&1 ||
  status=$?
# The soak's own verdict (status 1) does not matter for a profile: a short run counts the pools'
# filling as growth. Anything else is a crash, and a crashed run's profile is not one to build with.
if [ "$status" -gt 1 ]; then
  echo "pgo: the training soak ended with status $status; see $train/soak.log" >&2
  exit 1
fi
shopt -s nullglob
raw=("$train"/raw/*.profraw)
if [ ${#raw[@]} -eq 0 ]; then
  echo "pgo: the training soak wrote no profile" >&2
  exit 1
fi
llvm-profdata-19 merge -o "$train/wv.profdata" "${raw[@]}"

cmake --preset release-pgo
cmake --build --preset release-pgo -j "$jobs"
