#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, replays each seed corpus and then
# fuzzes each target for a bounded time (DEEPRIG_FUZZ_SECONDS, default 60).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
BUILD="$ROOT/build/fuzz"
SECONDS_EACH="${DEEPRIG_FUZZ_SECONDS:-60}"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DDEEPRIG_FUZZ=ON \
  -DDEEPRIG_TESTS=OFF -DDEEPRIG_BENCH=OFF >/dev/null
targets=()
for corpus in "$ROOT"/fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")_fuzz")
done
cmake --build "$BUILD" -j"$(nproc)" --target "${targets[@]}"
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  seeds="$ROOT/fuzz/corpus/$name"
  scratch="$BUILD/scratch/$name"
  mkdir -p "$scratch"
  echo "-- $t: replaying the seed corpus"
  "$BUILD/fuzz/$t" -runs=0 "$seeds"
  echo "-- $t: fuzzing for ${SECONDS_EACH} s"
  # New inputs go to the scratch folder, never into the repository.
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -max_len=65536 -print_final_stats=1 "$scratch" "$seeds" 2>&1 | tail -3
done
