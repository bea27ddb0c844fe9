#!/usr/bin/env bash
# A crowd of monsters firing at the rig and the base, through the real game,
# headless: prints the frame figures (--stats) of a run with COUNT monsters
# spawned over the surface, all of them in range (their attack range is
# widened in a copy of the content), so every one stands and fires.
#
#   bench/monsters_scenario.sh [--binary PATH] [--size WxH] [--seconds S]
#                              [--render-threads N] [--keep DIR] [COUNT ...]
#
# --render-threads N is handed to the game (the drawing team's size, the main
# thread included, 1 ... 64; without it the game picks). --keep DIR leaves the
# content, script (its dump goes to DIR/end.json) and stats of the last run in
# DIR, to profile the same run again.
#
# COUNT defaults to "0 50 500": the run without monsters is the baseline the
# others are compared with. Monsters are let out ten a frame (as nests let them
# out one by one), so they do not all fire in the same frame. The default binary is
# build/release/deeprig (the Release build tools/play.sh makes), as for bench/run_scenario.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="$ROOT/build/release/deeprig"
SIZE=1280x720
SECONDS_RUN=20
RENDER_THREADS=()
KEEP=""
COUNTS=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --binary) BINARY="$2"; shift 2 ;;
    --size) SIZE="$2"; shift 2 ;;
    --seconds) SECONDS_RUN="$2"; shift 2 ;;
    --render-threads) RENDER_THREADS=(--render-threads "$2"); shift 2 ;;
    --keep) KEEP="$2"; shift 2 ;;
    -h|--help) sed -n 2,18p "$0"; exit 0 ;;
    *) COUNTS+=("$1"); shift ;;
  esac
done
[[ ${#COUNTS[@]} -gt 0 ]] || COUNTS=(0 50 500)
[[ -x "$BINARY" ]] || { echo "no game binary at $BINARY (build the deeprig target)" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$ROOT/content" "$WORK/content"
python3 - "$WORK/content/monsters/monsters.json" <<'PY'
import json, sys
path = sys.argv[1]
c = json.load(open(path))
for m in c["monsters"]:
    if m.get("type") != "box":
        m["atkRadius"] = 60
        m["fireSpeed"] = 1.5
# No waves of its own: the crowd is the scenario's.
for n in c["nests"]:
    n["open"] = False
json.dump(c, open(path, "w"))
PY

for count in "${COUNTS[@]}"; do
  rm -rf "$WORK/data"
  mkdir -p "$WORK/data"
  python3 - "$count" "$SECONDS_RUN" > "$WORK/script.txt" <<'PY'
import sys
count, seconds = int(sys.argv[1]), float(sys.argv[2])
kinds = ["Monster_Crawler", "Monster_Hound", "Monster_Thrower"]
print("click NewGame\nframes 103\nwait 4\nclick CloseChat")
# A grid over the surface, one unit apart, in rows going up; ten a frame, as
# nests let them out one after another, so they do not all fire in one frame.
for i in range(count):
    x, y = 1 + i % 38, 0.6 + i // 38
    print(f"spawn {kinds[i % 3]} {x} {y:.1f}")
    if i % 10 == 9:
        print("frames 1")
print(f"wait {seconds}\ndump {sys.argv[0]}.dump\nquit")
PY
  sed -i "s|^dump .*|dump $WORK/end.json|" "$WORK/script.txt"
  "$BINARY" --headless --data-dir "$WORK/data" --content "$WORK/content" --seed 7 --size "$SIZE" \
    --script "$WORK/script.txt" --stats "$WORK/stats.json" ${RENDER_THREADS[@]+"${RENDER_THREADS[@]}"} 2>"$WORK/stderr.txt" || {
    echo "the run with $count monsters failed:" >&2; tail -5 "$WORK/stderr.txt" >&2; exit 1; }
  python3 - "$WORK/stats.json" "$WORK/end.json" "$count" <<'PY'
import json, sys
stats, end = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
firing = sum(1 for m in end["monsters"] if m["firing"])
print(f"monsters {sys.argv[3]:>4}: {len(end['monsters'])} alive, {firing} firing,"
      f" {end['projectiles']} shots in flight at the end; {stats['frames']} frames")
for key in ("frame_ms", "logic_ms", "render_ms"):
    s = stats[key]
    print(f"  {key:<9} mean {s['mean']:.3f}  p50 {s['p50']:.3f}  p95 {s['p95']:.3f}"
          f"  p99 {s['p99']:.3f}  max {s['max']:.3f}")
print(f"  peak_rss  {stats['peak_rss_mb']:.1f} MB")
PY
done
if [[ -n "$KEEP" ]]; then
  mkdir -p "$KEEP"
  cp -r "$WORK/content" "$WORK/stats.json" "$KEEP/"
  sed "s|^dump .*|dump $KEEP/end.json|" "$WORK/script.txt" > "$KEEP/script.txt"
fi
