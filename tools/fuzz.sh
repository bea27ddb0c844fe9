#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in the address-sanitizer build), replays
# each seed corpus and then fuzzes each target for a bounded time
# (DEEPRIG_FUZZ_SECONDS, default 60).
#
#   tools/fuzz.sh                  every target for DEEPRIG_FUZZ_SECONDS (CI)
#   tools/fuzz.sh --long [RUNS]    every target until RUNS inputs (default 1000000),
#                                  then the corpus it grew is merged into
#                                  build/clang-asan/corpus-min/NAME: only the inputs
#                                  that add coverage to the seeds (copy what is worth
#                                  keeping into fuzz/corpus/NAME and commit it)
#   tools/fuzz.sh ... TARGET...    only the named targets (e.g. world_band)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${DEEPRIG_FUZZ_SECONDS:-60}"
RUNS=""
names=()
while (($#)); do
  case "$1" in
    --long)
      RUNS=1000000
      if [[ "${2:-}" =~ ^[0-9]+$ ]]; then RUNS="$2"; shift; fi ;;
    -h | --help) sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    *)
      if [[ ! -d "$ROOT/fuzz/corpus/$1" ]]; then
        echo "fuzz.sh: no target '$1' (fuzz/corpus/ names them)" >&2; exit 2
      fi
      names+=("$1") ;;
  esac
  shift
done
"$ROOT/tools/install-deps.sh"
if ((${#names[@]} == 0)); then
  for corpus in "$ROOT"/fuzz/corpus/*/; do names+=("$(basename "$corpus")"); done
fi
targets=()
for n in "${names[@]}"; do targets+=("${n}_fuzz"); done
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
# cores, each still for its full time (or its full count of inputs).
FUZZ_JOBS="${DEEPRIG_FUZZ_JOBS:-$(nproc)}"
bound=(-max_total_time="$SECONDS_EACH")
if [[ -n "$RUNS" ]]; then bound=(-runs="$RUNS"); fi
fuzz_one() {
  local t="$1" name="${1%_fuzz}"
  local scratch="$BUILD/scratch/$name"
  mkdir -p "$scratch"
  # New inputs go to the scratch folder, never into the repository; a
  # dictionary beside the seeds (fuzz/NAME.dict) gives the format's words.
  local dict=()
  if [[ -f "$ROOT/fuzz/$name.dict" ]]; then dict=(-dict="$ROOT/fuzz/$name.dict"); fi
  "$BUILD/fuzz/$t" "${bound[@]}" -max_len=65536 -print_final_stats=1 "${dict[@]}" \
    "$scratch" "$ROOT/fuzz/corpus/$name" >"$BUILD/$t.log" 2>&1
}
# The grown corpus, cut to the inputs that add coverage to the seeds.
merge_one() {
  local name="$1" min="$BUILD/corpus-min/$1"
  rm -rf "$min"
  mkdir -p "$min"
  "$BUILD/fuzz/${name}_fuzz" -merge=1 "$min" "$ROOT/fuzz/corpus/$name" "$BUILD/scratch/$name" \
    >"$BUILD/${name}_merge.log" 2>&1
  echo "-- ${name}: $(find "$min" -type f | wc -l) inputs in $(du -sh "$min" | cut -f1) keep the coverage (from $(find "$BUILD/scratch/$name" -type f | wc -l) grown)"
}
report() {
  local log="$1"
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "$log" |
    sed 's/stat::number_of_executed_units: */inputs /; s/stat::average_exec_per_sec: */per second /' |
    paste -sd' ' -
}
failed=0
for ((i = 0; i < ${#targets[@]}; i += FUZZ_JOBS)); do
  batch=("${targets[@]:i:FUZZ_JOBS}")
  pids=()
  for t in "${batch[@]}"; do
    if [[ -n "$RUNS" ]]; then echo "-- $t: fuzzing for $RUNS inputs"; else echo "-- $t: fuzzing for ${SECONDS_EACH} s"; fi
    fuzz_one "$t" &
    pids+=($!)
  done
  for j in "${!batch[@]}"; do
    status=0
    wait "${pids[j]}" || status=$?
    log="$BUILD/${batch[j]}.log"
    echo "-- ${batch[j]}: $( ((status == 0)) && echo "done, $(report "$log")" || echo "FAILED ($status)")"
    if ((status != 0)); then tail -40 "$log"; failed=1; fi
  done
done
if [[ -n "$RUNS" ]] && ((failed == 0)); then
  for n in "${names[@]}"; do merge_one "$n"; done
fi
exit "$failed"
