#!/usr/bin/env bash
# Runs a scripted headless scenario through the real game and prints its
# frame figures (--stats), the depth the rig reached and the start-up time
# to an interactive title.
#
#   bench/run_scenario.sh [--binary PATH] [--size WxH] [--frame-time S] [--render-threads N]
#                         [--record FILE] [--seed N] [SCENARIO]
#
# SCENARIO defaults to bench/scenario_dig.txt. The default binary is
# build/release/deeprig (tools/play.sh builds it). The run takes a fresh data
# folder holding an upgraded rig's record: a hold of 200 pieces and a tank of
# 400, so a straight dig is not stopped by a full hold (refused ore piles up in
# the shaft) or an empty tank before the five minutes are over. --record FILE
# starts from that player record instead; without it, a scenario X.txt with a
# record X_record.json beside it starts from that one. --seed N makes another
# world (7 by default). Dumps with the keys `world` and `monsters` get their
# live counts printed (monsters alive at the end, how many below the surface,
# the most seen). A scenario that writes ${OUT}/window_N.json with
# `stats` gets its windows compared.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="$ROOT/build/release/deeprig"
SIZE=1280x720
FRAME_TIME=
THREADS=
RECORD=
SEED=7
SCENARIO="$ROOT/bench/scenario_dig.txt"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --binary) BINARY="$2"; shift 2 ;;
    --size) SIZE="$2"; shift 2 ;;
    --frame-time) FRAME_TIME="$2"; shift 2 ;;
    --render-threads) THREADS="$2"; shift 2 ;;
    --record) RECORD="$2"; shift 2 ;;
    --seed) SEED="$2"; shift 2 ;;
    -h|--help) sed -n 2,19p "$0"; exit 0 ;;
    *) SCENARIO="$1"; shift ;;
  esac
done
[[ -x "$BINARY" ]] || { echo "no game binary at $BINARY (build the deeprig target)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to read the figures" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/data/JsonData1" "$WORK/out"
cat > "$WORK/data/JsonData1/Json_Player_data.json" <<'JSON'
{"version": 2, "itemMax": 200, "oli": 400}
JSON
[[ -z "$RECORD" && -f "${SCENARIO%.txt}_record.json" ]] && RECORD="${SCENARIO%.txt}_record.json"
[[ -n "$RECORD" ]] && cp "$RECORD" "$WORK/data/JsonData1/Json_Player_data.json"
sed "s|\${OUT}|$WORK/out|g" "$SCENARIO" > "$WORK/script.txt"

echo "scenario   $(basename "$SCENARIO") at $SIZE, seed $SEED${RECORD:+, record $(basename "$RECORD")}${FRAME_TIME:+, frame time $FRAME_TIME s}${THREADS:+, $THREADS render threads}"
ARGS=(--headless --data-dir "$WORK/data" --seed "$SEED" --size "$SIZE" --script "$WORK/script.txt"
      --stats "$WORK/stats.json")
[[ -n "$FRAME_TIME" ]] && ARGS+=(--frame-time "$FRAME_TIME")
[[ -n "$THREADS" ]] && ARGS+=(--render-threads "$THREADS")
start=$(date +%s.%N)
"$BINARY" "${ARGS[@]}" 2>"$WORK/stderr.txt" || {
  echo "the run failed:" >&2; tail -5 "$WORK/stderr.txt" >&2; exit 1; }
end=$(date +%s.%N)

python3 - "$WORK/stats.json" "$WORK/out" "$start" "$end" <<'PY'
import glob, json, os, sys
stats = json.load(open(sys.argv[1]))
print(f"wall       {float(sys.argv[4]) - float(sys.argv[3]):.1f} s for {stats['frames']} frames,"
      f" {stats['fixed_steps']} fixed steps")
for key in ("frame_ms", "logic_ms", "render_ms", "cpu_ms"):
    s = stats[key]
    print(f"{key:<10} mean {s['mean']:.3f}  p50 {s['p50']:.3f}  p95 {s['p95']:.3f}"
          f"  p99 {s['p99']:.3f}  max {s['max']:.3f}")
print(f"peak_rss   {stats['peak_rss_mb']:.1f} MB")
depths, worlds, monsters = [], [], []
for path in sorted(glob.glob(os.path.join(sys.argv[2], "dig_[0-9]*.json"))):
    d = json.load(open(path))
    v, hud = d.get("vehicle") or {}, d.get("hud") or {}
    depths.append(f"{int(os.path.basename(path)[4:-5])}s:{hud.get('spaceText', '?')}")
    last = (v, hud)
    if "world" in d:
        worlds.append(d["world"])
    if isinstance(d.get("monsters"), list):
        monsters.append(d["monsters"])
print("depth      " + " ".join(depths))
if worlds:
    def counts(w):
        return (f"{len(w.get('loadedBands', []))} bands, {w.get('watched')} watched,"
                f" {w.get('loosePickups')} loose pickups")
    print(f"world      start {counts(worlds[0])}; end {counts(worlds[-1])};"
          f" most bands {max(len(w.get('loadedBands', [])) for w in worlds)},"
          f" most watched {max(w.get('watched', 0) for w in worlds)}")
if monsters:
    below = sum(1 for m in monsters[-1] if m.get("y", 0) < 0)
    print(f"monsters   end {len(monsters[-1])} alive ({below} below the surface);"
          f" most {max(len(m) for m in monsters)}")
windows = sorted(glob.glob(os.path.join(sys.argv[2], "window_[0-9]*.json")))
if windows:
    start = json.load(open(os.path.join(sys.argv[2], "window_start.json")))
    figures = [json.load(open(w)) for w in windows]
    for i, w in enumerate(figures, 1):
        s = w["logic_ms"]
        f = w["frame_ms"]
        print(f"window {i}   {w['frames']} frames: logic mean {s['mean']:.3f} p99 {s['p99']:.2f}"
              f" max {s['max']:.2f}; frame mean {f['mean']:.2f} p50 {f['p50']:.2f}"
              f" p99 {f['p99']:.2f}; peak RSS {w['peak_rss_mb']:.1f} MB")
    w1, wn = figures[0], figures[-1]
    ratio = wn["logic_ms"]["p99"] / max(w1["logic_ms"]["p99"], 1e-9)
    print(f"windows    last/first logic p99 {ratio:.2f}; peak RSS growth"
          f" {wn['peak_rss_mb'] - w1['peak_rss_mb']:.2f} MB after the first window"
          f" ({wn['peak_rss_mb'] - start['peak_rss_mb']:.2f} MB from the start of the dig)")
if depths:
    v, hud = last
    print(f"end        y {v.get('y', float('nan')):.2f}, life {hud.get('lifeText')},"
          f" fuel {hud.get('oliText')}, hold {hud.get('countText')}")
PY

# Start-up to an interactive title, first and later starts.
"$ROOT/bench/startup.sh" "$BINARY" "$SIZE"
