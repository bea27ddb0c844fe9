#!/usr/bin/env bash
# Start-up to an interactive title (the title scene built and one frame
# drawn), process start to exit, in two settings: a first start in a fresh
# data folder (art painted, sounds synthesised, their cache files written) and
# later starts in one data folder (both read from the caches), as a player's
# starts are. Later starts run with DEEPRIG_STARTUP_TRACE set to the
# launcher's clock, so a binary that has the trace also prints the median time
# of each stage (loading the program included).
#
#   bench/startup.sh [BINARY] [SIZE] [RUNS]
#   bench/startup.sh --compare BEFORE AFTER [ROUNDS] [RUNS]
#     later starts of two binaries, alternated start by start, ROUNDS times
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec python3 "$ROOT/bench/startup.py" "$ROOT" "$@"
