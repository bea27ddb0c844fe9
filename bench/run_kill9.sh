#!/usr/bin/env bash
# The kill -9 campaign as a benchmark: 200 random kills during play and
# saving over one save folder, with the figures tools/kill9.sh prints.
#
#   bench/run_kill9.sh [--no-focus] [CYCLES] [BINARY]   (defaults: 200,
#                                   build/release/deeprig, else build/test/deeprig)
#
# --no-focus plays without ever losing focus (sales, purchases, upgrades,
# digging) and prints the seconds of digging each kill lost.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE=()
if [[ "${1:-}" == --no-focus ]]; then
  MODE=(--no-focus)
  shift
fi
BINARY="${2:-$ROOT/build/release/deeprig}"
[[ -x "$BINARY" ]] || BINARY="$ROOT/build/test/deeprig"
exec "$ROOT/tools/kill9.sh" "${MODE[@]}" "${1:-200}" "$BINARY"
