#!/usr/bin/env bash
# What the session ring costs: runs a scripted headless scenario through the
# real game (a fresh data folder, the scenario's player record beside it if
# any) and prints the recorder's main-thread milliseconds per frame (its
# BeforeFrame and AfterFrame, the state dumps at save points included, as the
# game logs them at the end), the ring's bytes per minute of play, and then
# plays the ring again with --replay-check.
#
#   bench/replay_ring.sh [--binary PATH] [--size WxH] [--frame-time S] [SCENARIO]
#
# SCENARIO defaults to bench/scenario_dig.txt (five minutes of autodig); the
# default binary is build/release/deeprig (tools/play.sh builds it).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="$ROOT/build/release/deeprig"
SIZE=1280x720
FRAME_TIME=
SCENARIO="$ROOT/bench/scenario_dig.txt"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --binary) BINARY="$2"; shift 2 ;;
    --size) SIZE="$2"; shift 2 ;;
    --frame-time) FRAME_TIME="$2"; shift 2 ;;
    -h|--help) sed -n 2,12p "$0"; exit 0 ;;
    *) SCENARIO="$1"; shift ;;
  esac
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/data/JsonData1" "$WORK/out"
RECORD="${SCENARIO%.txt}_record.json"
if [[ -f "$RECORD" ]]; then cp "$RECORD" "$WORK/data/JsonData1/Json_Player_data.json"; fi
sed "s#\${OUT}#$WORK/out#g" "$SCENARIO" >"$WORK/scenario.txt"
ARGS=(--headless --data-dir "$WORK/data" --seed 7 --size "$SIZE" --script "$WORK/scenario.txt")
if [[ -n "$FRAME_TIME" ]]; then ARGS+=(--frame-time "$FRAME_TIME"); fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BINARY" "${ARGS[@]}" >/dev/null 2>&1
LINE="$(grep -o 'the session recorder: .*' "$WORK/data/deeprig.log" | tail -1)"
echo "$LINE"
read -r MS _ BYTES PLAYED < <(sed -E 's/.*: ([0-9.]+) ms .* over ([0-9]+) frames, ([0-9]+) bytes for ([0-9.]+) s.*/\1 \2 \3 \4/' <<<"$LINE")
RING="$(du -sb "$WORK/data/replay" | cut -f1)"
awk -v ms="$MS" -v b="$BYTES" -v s="$PLAYED" -v ring="$RING" 'BEGIN {
  printf "main-thread cost: %.4f ms per frame\n", ms
  printf "recording: %.1f KiB per minute of play (%.0f s played)\n", b / 1024 / (s / 60), s
  printf "ring on disk: %.1f KiB\n", ring / 1024 }'
if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BINARY" --replay-check "$WORK/data/replay" \
    >"$WORK/check.txt" 2>&1; then
  grep 'replay-check' "$WORK/check.txt"
else
  echo "the ring did not replay to the same state:"; grep -v '\[info\]' "$WORK/check.txt" | tail -3
fi
