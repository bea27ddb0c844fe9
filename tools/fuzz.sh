#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in the address-sanitizer build), replays
# each seed corpus and then fuzzes each target for a bounded time
# (DEEPRIG_FUZZ_SECONDS, default 60).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
SECONDS_EACH="${DEEPRIG_FUZZ_SECONDS:-60}"
targets=()
for corpus in "$ROOT"/fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")_fuzz")
done
# The fuzz targets are part of the address-sanitizer build: after the sanitizer
# tests (.ci/run) they are already built, and alone only they and what they
# link are compiled.
DEEPRIG_SANITIZE=address DEEPRIG_BUILD_ONLY=1 DEEPRIG_BUILD_TARGETS="${targets[*]}" "$ROOT/tools/test.sh"
BUILD="$ROOT/build/clang-asan"
for t in "${targets[@]}"; do
  echo "-- $t: replaying the seed corpus"
  "$BUILD/fuzz/$t" -runs=0 "$ROOT/fuzz/corpus/${t%_fuzz}"
done
# Each fuzzer is one process on one core: run as many at once as there are
# cores, each still for its full time.
FUZZ_JOBS="${DEEPRIG_FUZZ_JOBS:-$(nproc)}"
fuzz_one() {
  local t="$1" name="${1%_fuzz}"
  local scratch="$BUILD/scratch/$name"
  mkdir -p "$scratch"
  # New inputs go to the scratch folder, never into the repository.
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -max_len=65536 -print_final_stats=1 \
    "$scratch" "$ROOT/fuzz/corpus/$name" >"$BUILD/$t.log" 2>&1
}
failed=0
for ((i = 0; i < ${#targets[@]}; i += FUZZ_JOBS)); do
  batch=("${targets[@]:i:FUZZ_JOBS}")
  pids=()
  for t in "${batch[@]}"; do
    echo "-- $t: fuzzing for ${SECONDS_EACH} s"
    fuzz_one "$t" &
    pids+=($!)
  done
  for j in "${!batch[@]}"; do
    status=0
    wait "${pids[j]}" || status=$?
    echo "-- ${batch[j]}: $( ((status == 0)) && echo done || echo "FAILED ($status)")"
    if ((status == 0)); then tail -3 "$BUILD/${batch[j]}.log"; else tail -40 "$BUILD/${batch[j]}.log"; failed=1; fi
  done
done
exit "$failed"
