#!/usr/bin/env bash
# The layer check passes the real tree and fails each kind of wrong include,
# planted in a small tree of its own.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
CHECK="$ROOT/tools/check-layers.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

expect() {  # expect PASS|FAIL NAME MESSAGE-PART: runs the check on $WORK/src
  local want="$1" name="$2" part="$3" out rc
  out="$("$CHECK" "$WORK/src" "$WORK/layers.txt" 2>&1)"
  rc=$?
  if [[ "$want" == PASS && $rc -ne 0 ]] || [[ "$want" == FAIL && $rc -eq 0 ]]; then
    echo "FAILED $name: exit $rc"$'\n'"$out"
    failures=$((failures + 1))
  elif [[ -n "$part" && "$out" != *"$part"* ]]; then
    echo "FAILED $name: no \"$part\" in"$'\n'"$out"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

# A fresh three-layer tree: engine/core < world < vehicle, and hud a peer of vehicle.
fresh() {
  rm -rf "$WORK/src"
  mkdir -p "$WORK/src/engine/core" "$WORK/src/engine/sdl" "$WORK/src/world" "$WORK/src/vehicle" \
    "$WORK/src/hud"
  printf 'engine/core\nworld\nvehicle hud\nengine/sdl\n' >"$WORK/layers.txt"
  printf '#pragma once\n#include <vector>\n' >"$WORK/src/engine/core/Object.h"
  printf '#include "engine/sdl/Window.h"\n#include <SDL.h>\n' >"$WORK/src/engine/sdl/Window.cpp"
  printf '#include "engine/core/Object.h"\n#include "world/Map.h"\n' >"$WORK/src/world/Map.cpp"
  printf '#include "world/Map.h"\n#include "vehicle/Rig.h"\n#include "Local.h"\n' \
    >"$WORK/src/vehicle/Rig.cpp"
  printf '#include "world/Map.h"\n' >"$WORK/src/hud/Gauge.h"
}

echo "== the real tree"
if "$CHECK" >/dev/null; then echo "ok real tree"; else
  "$CHECK"
  echo "FAILED real tree"
  failures=$((failures + 1))
fi

fresh
expect PASS "a tree whose includes all point down" ""
fresh
printf '#include "vehicle/Rig.h"\n' >>"$WORK/src/world/Map.cpp"
expect FAIL "an upward include" "world/Map.cpp:3: \"vehicle/Rig.h\" points up a layer"
fresh
printf '  #  include "hud/Gauge.h"  // spaced out\n' >>"$WORK/src/vehicle/Rig.cpp"
expect FAIL "an include between peers" "joins two peers"
fresh
printf '#include "world/Map.h"\n' >>"$WORK/src/engine/core/Object.h"
expect FAIL "the engine including the game" "the engine includes the game"
fresh
printf '#include <SDL_ttf.h>\n' >>"$WORK/src/world/Map.cpp"
expect FAIL "SDL outside the backend" "<SDL_ttf.h> outside src/engine/sdl"
fresh
mkdir -p "$WORK/src/tasks" && printf '#include "world/Map.h"\n' >"$WORK/src/tasks/Task.cpp"
expect FAIL "a folder in no layer" "folder 'tasks' is in no layer"
fresh
printf '#include "shops/Shop.h"\n' >>"$WORK/src/vehicle/Rig.cpp"
expect FAIL "an include of a folder in no layer" "which is in no layer"

if ((failures)); then
  echo "$failures layer-check case(s) failed"
  exit 1
fi
echo "every layer-check case behaved"
