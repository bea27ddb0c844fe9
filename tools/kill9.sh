#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play and saving, again and
# again over one save folder, and checks what every restart finds:
#
#   tools/kill9.sh [--no-focus] [CYCLES] [BINARY]  (defaults: 200 cycles, build/test/deeprig)
#
# --no-focus never loses focus: the game saves by itself only (every
# transaction, every autosave period, surfacing). Each cycle plays from the
# record left by the last one: it sells, buys and upgrades at the base,
# then goes back down to where the record says the rig was and digs on,
# dumping its state every second of game time; it is killed after a random
# 1 to KILL9_MAX_DELAY (default 20) s of wall time. Its script plays for
# 3000 s of game time, far longer than that. After every kill, besides the checks below:
#   - no completed transaction is lost: the record's energy, gold, items and
#     components are those of the last transaction's dump;
#   - at most the autosave period of digging is lost: the game time between
#     the last dump and the last one whose depth record the file holds.
# It prints the seconds of digging lost (min, median, max).
#
# Each cycle continues the game from the folder (the first one starts from an
# upgraded record so the dig is not ended by an empty tank), digs straight
# down and loses focus every 0.3 game seconds (every focus loss writes the
# record, its backup, every band in memory and the structure file), and is
# killed after a random 0.2 to 2.5 s of wall time. After every kill:
#   - every save file must parse, and nothing may have been kept aside as
#     unreadable (".bad");
#   - the record on disk must not have lost progress: its depth record never
#     gets shallower from one cycle to the next, and it never disappears.
# When a cycle lived long enough to dump its state after Continue, the dump
# must show the game scene, the record as the file held it and the rig not
# inside rock. A run that ends by itself before its kill is a crash. After
# the last cycle one more Continue runs to its end: it must reach the game
# scene with the rig on or in open ground.
#
# Prints the figures and exits 1 if any check failed. CI runs a few cycles;
# 200 is the benchmark figure (bench/run_kill9.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NO_FOCUS=0
if [[ "${1:-}" == --no-focus ]]; then
  NO_FOCUS=1
  shift
fi
CYCLES="${1:-200}"
BINARY="${2:-$ROOT/build/test/deeprig}"
[[ -x "$BINARY" ]] || { echo "kill9: no game binary at $BINARY" >&2; exit 2; }
command -v jq >/dev/null || { echo "kill9: needs jq (tools/install-deps.sh)" >&2; exit 2; }
WORK="$(mktemp -d "${TMPDIR:-/tmp}/deeprig-kill9.XXXXXX")"
# DEEPRIG_KILL9_KEEP=1 keeps the folder for a look afterwards.
if [[ "${DEEPRIG_KILL9_KEEP:-0}" == 1 ]]; then
  trap 'echo "kill9: folder kept at $WORK" >&2' EXIT
else
  trap 'rm -rf "$WORK"' EXIT
fi
DATA="$WORK/data"
SAVES="$DATA/JsonData1"
mkdir -p "$SAVES"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# An upgraded rig: the tank and life outlast every cycle, the hold is large.
cat >"$SAVES/Json_Player_data.json" <<'EOF'
{"version":2,"space":"(20.50, 1.00, 0.00)","maxDeep":0,"life":100000,"oli":100000,"itemMax":500,"coin":500}
EOF

# The play: Continue, a dump once the record is applied and the bands are
# in, then a dig with a save every 0.3 s.
{
  echo "frames 1"
  echo "click Continue"
  echo "frames 103"
  echo "wait 3"
  echo "dump $WORK/continued.json"
  echo "key down S"
  echo "key down Space"
  # 1200 s of game time: a fast machine runs a headless game's 120 s in less
  # than the longest kill delay, and a script that ends first is not a kill.
  for _ in $(seq 1 4000); do
    echo "wait 0.3"
    echo "focus lost"
    echo "frames 1"
  done
} >"$WORK/play.txt"
{
  echo "frames 1"
  echo "click Continue"
  echo "frames 103"
  echo "wait 3"
  echo "dump $WORK/final.json"
  echo "quit"
} >"$WORK/final.txt"

GAME=("$BINARY" --headless --data-dir "$DATA" --content "$ROOT/content" --size 320x180)

record_field() {  # a field of the record on disk, or "none"
  jq -r ".$1 // \"none\"" "$SAVES/Json_Player_data.json" 2>/dev/null || echo none
}

# Plays $WORK/play.txt and kills the game after $1 ms of wall time (kept in
# delay_ms). A game that ends by itself first counts as a crash: every play
# script is far longer than its longest kill delay.
play_and_kill() {
  delay_ms=$1
  # Started from this shell itself, so $! is the game and the kill reaches it.
  "${GAME[@]}" --script "$WORK/play.txt" >/dev/null 2>>"$WORK/stderr.txt" &
  local pid=$! status
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    kills=$((kills + 1))
    wait "$pid" 2>/dev/null || true
  else
    wait "$pid" 2>/dev/null && status=0 || status=$?
    echo "kill9: cycle $cycle: the game ended by itself with status $status ($(tail -1 "$WORK/stderr.txt"))" >&2
    crashes=$((crashes + 1))
  fi
}

if ((NO_FOCUS)); then
  # shellcheck source=tools/kill9-play.sh
  source "$ROOT/tools/kill9-play.sh"
  exit "$status_all"
fi

unreadable=0 aside=0 lost=0 inrock=0 crashes=0 dumps=0 notgame=0 mismatched=0
kills=0 saves_before=0
deep_before="$(record_field maxDeep)"
for ((cycle = 1; cycle <= CYCLES; cycle++)); do
  coin_before="$(record_field coin)"
  deep_before="$(record_field maxDeep)"
  rm -f "$WORK/continued.json"
  play_and_kill $((200 + RANDOM % 2300))
  # Each run starts its log afresh: keep every run's lines for the counts.
  cat "$DATA/deeprig.log" >>"$WORK/all.log" 2>/dev/null || true
  for f in "$SAVES"/*.json; do
    [[ -e "$f" ]] || continue
    if ! jq empty "$f" 2>/dev/null; then
      echo "kill9: cycle $cycle: $(basename "$f") does not parse" >&2
      unreadable=$((unreadable + 1))
    fi
  done
  n_aside="$(find "$SAVES" -name '*.bad*' | wc -l)"
  if ((n_aside > aside)); then
    echo "kill9: cycle $cycle: a save was kept aside as unreadable" >&2
    aside="$n_aside"
  fi
  deep_after="$(record_field maxDeep)"
  if [[ "$deep_after" == none ]] || { [[ "$deep_before" != none ]] && ((deep_after > deep_before)); }; then
    echo "kill9: cycle $cycle: the record lost progress (depth record $deep_before -> $deep_after)" >&2
    lost=$((lost + 1))
  fi
  if [[ -f "$WORK/continued.json" ]] && jq empty "$WORK/continued.json" 2>/dev/null; then
    dumps=$((dumps + 1))
    if [[ "$(jq -r .scene "$WORK/continued.json")" != GameScene ]]; then
      notgame=$((notgame + 1))
    fi
    if [[ "$(jq -r .vehicle.inRock "$WORK/continued.json")" == true ]]; then
      echo "kill9: cycle $cycle: the rig is inside rock after Continue" >&2
      inrock=$((inrock + 1))
    fi
    # Continue plays on from the file: what it applied is what the file held.
    if [[ "$(jq -r .player.maxDeep "$WORK/continued.json")" != "$deep_before" ||
      "$(jq -r .player.coin "$WORK/continued.json")" != "$coin_before" ]]; then
      echo "kill9: cycle $cycle: Continue did not apply the saved record" \
        "(depth record $deep_before, energy $coin_before on disk;" \
        "$(jq -c '.player | {maxDeep, coin}' "$WORK/continued.json") applied)" >&2
      cp "$WORK/continued.json" "$WORK/mismatch-$cycle.json"
      mismatched=$((mismatched + 1))
    fi
  fi
done

final_ok=0
if "${GAME[@]}" --script "$WORK/final.txt" >/dev/null 2>>"$WORK/stderr.txt" && [[ "$(jq -r .scene "$WORK/final.json")" == GameScene &&
  "$(jq -r .vehicle.inRock "$WORK/final.json")" == false ]]; then
  final_ok=1
fi
cat "$DATA/deeprig.log" >>"$WORK/all.log" 2>/dev/null || true
saves_done="$(grep -c '保存成功' "$WORK/all.log" 2>/dev/null || true)"
failed_saves="$(grep -c 'cannot write' "$WORK/all.log" 2>/dev/null || true)"
pushed="$(grep -c 'inside solid ground' "$WORK/all.log" 2>/dev/null || true)"
opened="$(grep -c 'opened under the rig' "$WORK/all.log" 2>/dev/null || true)"

echo "kill9: cycles $CYCLES, kills $kills, saves completed ${saves_done:-0}, failed saves ${failed_saves:-0}"
echo "kill9: unreadable files $unreadable, kept aside $aside, lost progress $lost, crashes $crashes"
echo "kill9: restarts dumped $dumps, not in the game scene $notgame, record not applied $mismatched, rigs inside rock $inrock"
echo "kill9: cells opened under a placed rig ${opened:-0}, rigs pushed out of rock in play ${pushed:-0}," \
  "depth record $(record_field maxDeep), final Continue $([[ $final_ok == 1 ]] && echo ok || echo FAILED)"
if ((unreadable + aside + lost + crashes + notgame + mismatched + inrock > 0)) || ((final_ok == 0)) ||
  ((${failed_saves:-0} > 0)); then
  exit 1
fi
