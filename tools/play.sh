#!/usr/bin/env bash
# Installs what is missing, builds Deep Rig (Release) and starts it.
# Extra arguments go to the game, e.g. tools/play.sh --data-dir /tmp/rig
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
BUILD="${DEEPRIG_BUILD_DIR:-$ROOT/build/release}"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DDEEPRIG_TESTS=OFF -DDEEPRIG_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target deeprig -j"$(nproc)"
exec "$BUILD/deeprig" "$@"
