#!/usr/bin/env bash
# Fails on an #include that points up a layer (tools/layers.txt), between two
# peers of one layer, from the engine into the game, or of an SDL header
# outside src/engine/sdl. Usage: tools/check-layers.sh [SRC [LAYERS]]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SRC="${1:-$ROOT/src}"
LAYERS="${2:-$ROOT/tools/layers.txt}"

declare -A level
n=0
while IFS= read -r line; do
  line="${line%%#*}"
  [[ -z "${line//[[:space:]]/}" ]] && continue
  for m in $line; do level[$m]=$n; done
  n=$((n + 1))
done <"$LAYERS"

# The folder a path under src/ belongs to: engine/<module>, <folder>, or the
# file itself for files directly in src/.
module_of() {
  local p="$1"
  case "$p" in
    engine/*/*) p="${p#engine/}"; echo "engine/${p%%/*}" ;;
    */*) echo "${p%%/*}" ;;
    *) echo "$p" ;;
  esac
}

status=0
report() {
  echo "$1" >&2
  status=1
}

while IFS= read -r -d '' file; do
  rel="${file#"$SRC"/}"
  from="$(module_of "$rel")"
  if [[ -z "${level[$from]+set}" ]]; then
    report "$rel: folder '$from' is in no layer of $LAYERS"
    continue
  fi
  while IFS=: read -r lineno text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL[^>]*)\> ]]; then
      [[ "$from" == engine/sdl ]] ||
        report "$rel:$lineno: <${BASH_REMATCH[1]}> outside src/engine/sdl"
      continue
    fi
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target="${BASH_REMATCH[1]}"
    [[ "$target" == */* ]] || continue  # a header beside the file
    to="$(module_of "$target")"
    [[ "$to" == "$from" ]] && continue
    if [[ -z "${level[$to]+set}" ]]; then
      report "$rel:$lineno: \"$target\" is in folder '$to', which is in no layer"
    elif [[ "$from" == engine/* && "$to" != engine/* ]]; then
      report "$rel:$lineno: the engine includes the game (\"$target\")"
    elif ((level[$to] > level[$from])); then
      report "$rel:$lineno: \"$target\" points up a layer ($from includes $to)"
    elif ((level[$to] == level[$from])); then
      report "$rel:$lineno: \"$target\" joins two peers of one layer ($from, $to)"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$SRC" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((status == 0)); then echo "layers: every include points down"; fi
exit $status
