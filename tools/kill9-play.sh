# The no-focus mode of tools/kill9.sh (sourced by it, never run alone): the
# game is never told it lost focus, so only its own save points protect the
# play. See tools/kill9.sh for what each cycle plays and checks.
MAX_DELAY="${KILL9_MAX_DELAY:-20}"
# Game seconds of digging a cycle may lose: the autosave period, plus the
# second between two dumps.
PERIOD="$(jq -r .autosaveSeconds "$ROOT/content/save/save.json")"
ALLOWED="$(awk -v p="$PERIOD" 'BEGIN { print p + 1 }')"

# A rich, upgraded rig: energy and gold for every purchase and upgrade of
# 200 cycles, a tank and a hull that outlast the digging.
cat >"$SAVES/Json_Player_data.json" <<'JSON'
{"version":2,"space":"(20.50, 1.00, 0.00)","maxDeep":0,"life":100000,"oli":100000,"itemMax":500,"coin":100000000,"goldCoin":1000000}
JSON

TX_FIELDS='{coin, goldCoin, sps, carComp, headCompId, flyCompId, tailCompId, bodyCompId, footCompId}'
transactional() { jq -cS "$1 | $TX_FIELDS" "$2" 2>/dev/null || echo none; }

play_script() {  # $1 $2: where the record left the rig
  local x="$1" y="$2" i
  echo "frames 1"
  echo "click Continue"
  echo "frames 103"
  echo "wait 3"
  echo "dump $WORK/continued.json"
  # The base: a sale, a purchase and an upgrade (the service counter would
  # bring the tank and hull down to their full values), each
  # dumped once its frame has passed.
  echo "warp 14.5 0.45"
  echo "wait 1.5"
  echo "click OpenSale"
  echo "frames 1"
  echo "click SellAll"
  echo "frames 5"
  echo "dump $WORK/tx/1.json"
  echo "click SalePanel/Close"
  echo "warp 8.5 0.45"
  echo "wait 0.5"
  echo "click OpenStore"
  echo "frames 1"
  echo "click Item_2/Buy"
  echo "frames 1"
  echo "click Yes"
  echo "frames 5"
  echo "dump $WORK/tx/2.json"
  echo "click StorePanel/Close"
  echo "warp 5.5 0.45"
  echo "wait 0.5"
  echo "click OpenWorkshop"
  echo "frames 2"
  echo "click Card_head_basic/Up"
  echo "frames 1"
  echo "click Yes"
  echo "frames 5"
  echo "dump $WORK/tx/4.json"
  echo "click WorkshopPanel/Close"
  # Back down to where the rig was, and on with the dig.
  echo "warp $x $y"
  echo "wait 2"
  echo "autodig 1000000"
  for ((i = 1; i <= 3000; i++)); do
    echo "wait 1"
    echo "dump $WORK/p/$i.json"
  done
}

unreadable=0 aside=0 crashes=0 dumps=0 notgame=0 mismatched=0 inrock=0 kills=0
txlost=0 tx_checked=0 digs=0 over=0
lost_list=()
for ((cycle = 1; cycle <= CYCLES; cycle++)); do
  # An upgrade every cycle: a component at the top level starts again at 1.
  jq -c 'if .carComp then .carComp |= map(if .level >= 5 then .level = 1 else . end) else . end' \
    "$SAVES/Json_Player_data.json" >"$WORK/record.tmp" && mv "$WORK/record.tmp" "$SAVES/Json_Player_data.json"
  before="$(transactional . "$SAVES/Json_Player_data.json")"
  deep_before="$(record_field maxDeep)"
  coin_before="$(record_field coin)"
  read -r x y < <(jq -r '.space' "$SAVES/Json_Player_data.json" | tr -d '()' | awk -F', *' '{ print $1, $2 }')
  play_script "${x:-20.5}" "${y:-1}" >"$WORK/play.txt"
  rm -rf "$WORK/tx" "$WORK/p" "$WORK/continued.json"
  mkdir -p "$WORK/tx" "$WORK/p"
  play_and_kill $((1000 + (RANDOM * 32768 + RANDOM) % ((MAX_DELAY - 1) * 1000 + 1)))
  cat "$DATA/deeprig.log" >>"$WORK/all.log" 2>/dev/null || true
  # Every save file parses (one process for all of them: the world grows to
  # hundreds of band files).
  bad_files="$(python3 - "$SAVES" <<'PY'
import json, pathlib, sys
for f in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    try:
        json.loads(f.read_bytes())
    except ValueError:
        print(f.name)
PY
)"
  for f in $bad_files; do
    echo "kill9: cycle $cycle: $f does not parse" >&2
    unreadable=$((unreadable + 1))
  done
  n_aside="$(find "$SAVES" -name '*.bad*' | wc -l)"
  if ((n_aside > aside)); then
    echo "kill9: cycle $cycle: a save was kept aside as unreadable" >&2
    aside="$n_aside"
  fi
  # The transactions: the record holds what the last one dumped.
  last_tx="$(find "$WORK/tx" -name '*.json' | sort -V | tail -1)"
  expected="$before"
  [[ -n "$last_tx" ]] && expected="$(transactional .player "$last_tx")"
  saved="$(transactional . "$SAVES/Json_Player_data.json")"
  tx_checked=$((tx_checked + 1))
  if [[ "$saved" != "$expected" ]]; then
    echo "kill9: cycle $cycle: a transaction was lost (after $(basename "${last_tx:-none}")):" \
      "saved $saved, expected $expected" >&2
    txlost=$((txlost + 1))
  fi
  # The digging: game seconds between the last dump and the last dump whose
  # depth record the file holds.
  n_p="$(find "$WORK/p" -name '*.json' | wc -l)"
  if ((n_p > 1)); then
    deep_saved="$(record_field maxDeep)"
    # The last dump may be cut short by the kill: only whole ones count.
    lost_s="$(python3 - "$WORK/p" "$n_p" <<'PY' |
import json, sys
for i in range(1, int(sys.argv[2])):
    try:
        d = json.load(open(f"{sys.argv[1]}/{i}.json"))
        print(d["time"], d["player"]["maxDeep"])
    except (ValueError, KeyError, OSError):
        pass
PY
      awk -v d="$deep_saved" '{ t[NR] = $1; m[NR] = $2 } END {
        held = t[1] - 1; for (i = 1; i <= NR; i++) if (m[i] >= d) held = t[i]
        last = t[NR]; if (m[NR] >= d) held = last
        printf "%.1f\n", last - held }')"
    lost_list+=("$lost_s")
    echo "kill9: cycle $cycle: killed after $delay_ms ms, $lost_s s of digging lost"
    digs=$((digs + 1))
    if awk -v l="$lost_s" -v a="$ALLOWED" 'BEGIN { exit !(l > a) }'; then
      echo "kill9: cycle $cycle: $lost_s s of digging lost (depth record on disk $deep_saved)" >&2
      over=$((over + 1))
    fi
  fi
  if [[ -f "$WORK/continued.json" ]] && jq empty "$WORK/continued.json" 2>/dev/null; then
    dumps=$((dumps + 1))
    [[ "$(jq -r .scene "$WORK/continued.json")" == GameScene ]] || notgame=$((notgame + 1))
    if [[ "$(jq -r .vehicle.inRock "$WORK/continued.json")" == true ]]; then
      echo "kill9: cycle $cycle: the rig is inside rock after Continue" >&2
      inrock=$((inrock + 1))
    fi
    if [[ "$(jq -r .player.maxDeep "$WORK/continued.json")" != "$deep_before" ||
      "$(jq -r .player.coin "$WORK/continued.json")" != "$coin_before" ]]; then
      echo "kill9: cycle $cycle: Continue did not apply the saved record" >&2
      mismatched=$((mismatched + 1))
    fi
  fi
done

final_ok=0
if "${GAME[@]}" --script "$WORK/final.txt" >/dev/null 2>>"$WORK/stderr.txt" &&
  [[ "$(jq -r .scene "$WORK/final.json")" == GameScene && "$(jq -r .vehicle.inRock "$WORK/final.json")" == false ]]; then
  final_ok=1
fi
cat "$DATA/deeprig.log" >>"$WORK/all.log" 2>/dev/null || true
saves_done="$(grep -c '保存成功' "$WORK/all.log" 2>/dev/null || true)"
failed_saves="$(grep -c 'cannot write' "$WORK/all.log" 2>/dev/null || true)"
opened="$(grep -c 'opened under the rig' "$WORK/all.log" 2>/dev/null || true)"
focus_saves="$(grep -c 'save FocusLost' "$WORK/all.log" 2>/dev/null || true)"
lost_figures="$(printf '%s\n' "${lost_list[@]}" | sort -g | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "none"; exit }
  printf "min %.1f, median %.1f, max %.1f s over %d cycles\n", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR], NR }')"

echo "kill9 (no focus): cycles $CYCLES, kills $kills, saves completed ${saves_done:-0}, failed saves ${failed_saves:-0}, focus-loss saves ${focus_saves:-0}"
echo "kill9 (no focus): unreadable files $unreadable, kept aside $aside, crashes $crashes"
echo "kill9 (no focus): transactions lost $txlost of $tx_checked cycles checked; digging lost over ${ALLOWED} s: $over"
echo "kill9 (no focus): digging lost: $lost_figures"
echo "kill9 (no focus): restarts dumped $dumps, not in the game scene $notgame, record not applied $mismatched," \
  "rigs inside rock $inrock, cells opened under a placed rig ${opened:-0}, depth record $(record_field maxDeep)," \
  "final Continue $([[ $final_ok == 1 ]] && echo ok || echo FAILED)"
status_all=0
if ((unreadable + aside + crashes + notgame + mismatched + inrock + txlost + over > 0)) ||
  ((final_ok == 0)) || ((${failed_saves:-0} > 0)) || ((${focus_saves:-0} > 0)); then
  status_all=1
fi
