#!/usr/bin/env bash
# The kill -9 campaign as a benchmark: 200 random kills during play and
# saving over one save folder, with the figures tools/kill9.sh prints.
#
#   bench/run_kill9.sh [CYCLES] [BINARY]   (defaults: 200, build/release/deeprig,
#                                           else build/test/deeprig)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BINARY="${2:-$ROOT/build/release/deeprig}"
[[ -x "$BINARY" ]] || BINARY="$ROOT/build/test/deeprig"
exec "$ROOT/tools/kill9.sh" "${1:-200}" "$BINARY"
