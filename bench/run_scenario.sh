#!/usr/bin/env bash
# Runs a scripted headless scenario through the real game and prints its
# frame figures (--stats), the depth the rig reached and the start-up time
# to an interactive title.
#
#   bench/run_scenario.sh [--binary PATH] [--size WxH] [--frame-time S] [--render-threads N[,N...]]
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
# `stats` gets its windows compared. The frame figures leave out the script's
# own commands: its dumps and the closing screenshot. The five longest frames
# and the five with the most logic are named by number (the title's first is
# 1), with their figures, so a maximum can be traced to the frame it came from.
#
# --render-threads 1,2,4 runs the scenario once per count and prints cpu_ms
# per count with its ratio to the 1-thread run (the first count is the base).
#
# The run fails (status 1) when the rig is wrecked or stands still (within
# 0.5 units) for more than 20 s of game time: the runner looks at the rig
# every 2 s. A scenario that may do either says so in a comment line:
# `# bench: may stand still`, `# bench: may be wrecked`.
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
    -h|--help) sed -n 2,30p "$0"; exit 0 ;;
    *) SCENARIO="$1"; shift ;;
  esac
done
[[ -x "$BINARY" ]] || { echo "no game binary at $BINARY (build the deeprig target)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to read the figures" >&2; exit 2; }

if [[ "$THREADS" == *,* ]]; then
  # One run per thread count, then cpu_ms side by side.
  ARGS=(--binary "$BINARY" --size "$SIZE" --seed "$SEED" ${FRAME_TIME:+--frame-time "$FRAME_TIME"}
        ${RECORD:+--record "$RECORD"})
  SUMMARY=()
  status=0
  for n in ${THREADS//,/ }; do
    out="$(DEEPRIG_SWEEP_RUN=1 "$0" "${ARGS[@]}" --render-threads "$n" "$SCENARIO")" || status=1
    echo "$out"
    SUMMARY+=("$n $(echo "$out" | awk '$1 == "cpu_ms" {print $3}') $(echo "$out" | awk '$1 == "frame_ms" {print $3, $9, $11}')")
  done
  printf '%s\n' "${SUMMARY[@]}" | python3 -c '
import sys
rows = [line.split() for line in sys.stdin if len(line.split()) == 5]
base = float(rows[0][1]) if rows else 0
print("threads    cpu_ms mean   ratio to %s thread(s)   frame_ms mean   p99   max" % (rows[0][0] if rows else "?"))
for n, cpu, mean, p99, top in rows:
    ratio = float(cpu) / base if base > 0 else float("nan")
    print(f"{n:>7}    {float(cpu):>11.3f}   {ratio:>21.2f}   {float(mean):>13.3f} {float(p99):>5.2f} {float(top):>5.2f}")
'
  exit $status
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/data/JsonData1" "$WORK/out"
cat > "$WORK/data/JsonData1/Json_Player_data.json" <<'JSON'
{"version": 2, "itemMax": 200, "oli": 400}
JSON
[[ -z "$RECORD" && -f "${SCENARIO%.txt}_record.json" ]] && RECORD="${SCENARIO%.txt}_record.json"
[[ -n "$RECORD" ]] && cp "$RECORD" "$WORK/data/JsonData1/Json_Player_data.json"
# The rig is looked at every 2 s of game time: each wait is cut into pieces
# with a dump after each (dumps are not counted in the frame figures).
python3 - "$SCENARIO" "$WORK/out" > "$WORK/script.txt" <<'PY'
import sys
out, n = sys.argv[2], 0
for line in open(sys.argv[1]):
    line = line.rstrip("\n").replace("${OUT}", out)
    words = line.split()
    if len(words) == 2 and words[0] == "wait":
        left = float(words[1])
        while left > 1e-9:
            step = min(2.0, left)
            left -= step
            print(f"wait {step:g}")
            n += 1
            print(f"dump {out}/track_{n:05d}.json")
    else:
        print(line)
PY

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
for key, name in (("slowest", "slowest"), ("most_logic", "most logic")):
    frames = stats.get(key, [])
    if frames:
        print(f"{name:<10} " + "; ".join(
            f"#{f['frame']} {f['frame_ms']:.2f} (logic {f['logic_ms']:.2f}, cpu {f['cpu_ms']:.2f})"
            for f in frames))
depths, worlds, monsters = [], [], []
for path in sorted(glob.glob(os.path.join(sys.argv[2], "dig_[0-9]*.json"))):
    d = json.load(open(path))
    v, hud = d.get("vehicle") or {}, d.get("hud") or {}
    depths.append(f"{d.get('time', 0):.0f}s:{hud.get('spaceText', '?')}")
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
              f" p99 {f['p99']:.2f}; cpu mean {w['cpu_ms']['mean']:.3f};"
              f" peak RSS {w['peak_rss_mb']:.1f} MB")
    w1, wn = figures[0], figures[-1]
    ratio = wn["logic_ms"]["p99"] / max(w1["logic_ms"]["p99"], 1e-9)
    print(f"windows    last/first logic p99 {ratio:.2f}; peak RSS growth"
          f" {wn['peak_rss_mb'] - w1['peak_rss_mb']:.2f} MB after the first window"
          f" ({wn['peak_rss_mb'] - start['peak_rss_mb']:.2f} MB from the start of the dig)")
saves = [json.load(open(p)).get("saves") for p in
         sorted(glob.glob(os.path.join(sys.argv[2], "dig_[0-9]*.json")))]
saves = [s for s in saves if s]
if saves and saves[-1].get("count"):
    s = saves[-1]
    print(f"saves      {s['count']} (last {s['last']}): main thread mean {s['meanMs']:.3f} ms,"
          f" max {s['maxMs']:.3f} ms; wall clock mean {s.get('wallMeanMs', float('nan')):.3f} ms,"
          f" max {s.get('wallMaxMs', float('nan')):.3f} ms")
if depths:
    v, hud = last
    print(f"end        y {v.get('y', float('nan')):.2f}, life {hud.get('lifeText')},"
          f" fuel {hud.get('oliText')}, hold {hud.get('countText')}")
PY

# What the game's loop did, step by step (scenario_economy's econ_*.json).
python3 - "$WORK/out" <<'PY'
import glob, json, os, sys
steps = {"sold": 0, "repaired": 0, "bought": 0, "upgraded": 0}
prev = None
for path in sorted(glob.glob(os.path.join(sys.argv[1], "econ_*.json"))):
    d = json.load(open(path))
    p, hud = d.get("player") or {}, d.get("hud") or {}
    now = {
        "hold": hud.get("countText", "0/0").split("/")[0],
        "life": hud.get("lifeText", "0/0"), "fuel": hud.get("oliText", "0/0"),
        "items": sum(s.get("num", 0) for s in p.get("sps", [])),
        "levels": sum(c.get("level", 0) for c in p.get("carComp", [])),
    }
    step = os.path.basename(path)[:-5].split("_")[-1].lstrip("0123456789")
    if prev and step in steps:
        did = {"sold": prev["hold"] != "0" and now["hold"] == "0",
               "repaired": now["life"] != prev["life"],
               "bought": now["items"] > prev["items"],
               "upgraded": now["levels"] > prev["levels"]}[step]
        steps[step] += did
    prev = now
if prev:
    print("economy    " + ", ".join(f"{k} {v} times" for k, v in steps.items()))
PY

# The rig must not be wrecked, nor stand still for long, unless the scenario allows it.
status=0
python3 - "$WORK/out" "$SCENARIO" <<'PY' || status=1
import glob, json, os, re, sys
allows = set()
for line in open(sys.argv[2]):
    m = re.match(r"#\s*bench:\s*may (stand still|be wrecked)", line)
    if m:
        allows.add(m.group(1))
samples = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "track_*.json"))):
    d = json.load(open(path))
    v, hud = d.get("vehicle"), d.get("hud") or {}
    if not v:
        continue
    life = hud.get("lifeText", "1/1").split("/")[0]
    wrecked = "Revive" in d.get("buttons", []) or (life.lstrip("-").isdigit() and int(life) <= 0)
    samples.append((d.get("time", 0.0), v.get("x", 0.0), v.get("y", 0.0), wrecked))
faults = []
if "be wrecked" not in allows:
    for t, x, y, wrecked in samples:
        if wrecked:
            faults.append(f"the rig was wrecked by {t:.0f} s, at ({x:.2f}, {y:.2f})")
            break
if "stand still" not in allows:
    start = 0
    for i in range(1, len(samples) + 1):
        if i < len(samples) and abs(samples[i][1] - samples[start][1]) <= 0.5 and \
                abs(samples[i][2] - samples[start][2]) <= 0.5:
            continue
        t0, t1 = samples[start][0], samples[i - 1][0]
        if t1 - t0 > 20:
            faults.append(f"the rig stood still at ({samples[start][1]:.2f}, {samples[start][2]:.2f})"
                          f" from {t0:.0f} s to {t1:.0f} s")
        start = i
print(f"rig        looked at {len(samples)} times" + ("" if faults else ": moving, never wrecked"))
for f in faults:
    print("FAULT      " + f)
sys.exit(1 if faults else 0)
PY

# Start-up to an interactive title, first and later starts (once, not per thread count).
[[ -n "${DEEPRIG_SWEEP_RUN:-}" ]] || "$ROOT/bench/startup.sh" "$BINARY" "$SIZE"
exit $status
