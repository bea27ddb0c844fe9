#!/usr/bin/env bash
# Takes the screenshots of docs/screens/ through the real game, headless: the
# rig digging at depths 20, 150, 400, 1500 and 3000, the two hazards beside a
# shaft and the rig flying high over the surface, each at 1280x720 and
# 2400x1080; and every ore's face and piece, with and without the ore marks,
# at 1280x720 (from the world's picture test).
#
#   tools/screens.sh [--binary PATH] [--tests DIR] [--out DIR]
#
# The game defaults to build/release/deeprig (tools/play.sh builds it), the
# test binaries to build/test/tests (tools/test.sh builds them). When
# ImageMagick's convert is installed the pictures are kept small: reduced to
# 64 colours, and the 2400x1080 ones stored at half size (every other pixel).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="$ROOT/build/release/deeprig"
TESTS="$ROOT/build/test/tests"
OUT="$ROOT/docs/screens"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --binary) BINARY="$2"; shift 2 ;;
    --tests) TESTS="$2"; shift 2 ;;
    --out) OUT="$2"; shift 2 ;;
    -h|--help) sed -n 2,13p "$0"; exit 0 ;;
    *) echo "unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
[[ -x "$BINARY" ]] || { echo "no game binary at $BINARY (build the deeprig target)" >&2; exit 2; }
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# A rig that can dig anywhere: a big tank and hold, a sharp drill, life to spare.
record() {
  echo "{\"version\": 2, \"itemMax\": 400, \"oli\": 2000, \"oliMax\": 2000, \"life\": 20000, \"atk\": 3, \"space\": \"($1, $2, 0.0)\"}"
}

# shoot NAME SIZE X Y SCRIPT-LINES...: continues at (X, Y), waits out the fade,
# plays the lines and takes the picture.
shoot() {
  local name="$1" size="$2" x="$3" y="$4"
  shift 4
  local data="$WORK/data-$name-$size"
  rm -rf "$data"
  mkdir -p "$data/JsonData1"
  record "$x" "$y" > "$data/JsonData1/Json_Player_data.json"
  {
    printf 'frames 1\nclick Continue\nframes 103\nwait 4\n'
    printf '%s\n' "$@"
    printf 'screenshot %s\n' "$OUT/${name}_${size}.png"
  } > "$WORK/script.txt"
  "$BINARY" --headless --data-dir "$data" --seed 7 --size "$size" --script "$WORK/script.txt" \
    > "$WORK/log.txt" 2>&1 || { tail -5 "$WORK/log.txt" >&2; exit 1; }
  echo "$OUT/${name}_${size}.png"
}

for size in 1280x720 2400x1080; do
  for depth in 20 150 400 1500 3000; do
    shoot "depth_$depth" "$size" 20.5 "-$depth.0" "autodig 6" "wait 6"
  done
  # Spikes on the left of the shaft, two loose blocks in a side passage.
  shoot hazards "$size" 20.5 -150.0 "autodig 5" "wait 5" \
    "spawn Hazard_1 19.5 -158.5" "spawn Hazard_1 19.5 -159.5" \
    "spawn Hazard_2 21.5 -161.5" "spawn Hazard_2 22.5 -161.5" "wait 1"
  shoot sky "$size" 30.5 1.0 "key down W" "wait 6"
done

if [[ -x "$TESTS/test_world" ]]; then
  DEEPRIG_SHOT_DIR="$WORK" DEEPRIG_SOURCE_CONTENT="$ROOT/content" \
    "$TESTS/test_world" --gtest_filter='WorldLookTest.OreFaces*' > "$WORK/log.txt" 2>&1 ||
    { tail -20 "$WORK/log.txt" >&2; exit 1; }
  cp "$WORK/ores_marked.png" "$OUT/ores_marked_1280x720.png"
  cp "$WORK/ores_plain.png" "$OUT/ores_plain_1280x720.png"
  echo "$OUT/ores_marked_1280x720.png"
  echo "$OUT/ores_plain_1280x720.png"
else
  echo "no test_world in $TESTS: the ores' pictures were not taken" >&2
fi

if command -v convert > /dev/null; then
  for png in "$OUT"/*.png; do
    if [[ "$png" == *_2400x1080.png ]]; then
      convert "$png" -filter point -resize 50% -colors 64 "PNG8:$png"
    else
      convert "$png" -colors 64 "PNG8:$png"
    fi
  done
fi
