#!/usr/bin/env bash
# Start-up to an interactive title (the title scene built and one frame
# drawn), process start to exit, in two settings: a first start in a fresh
# data folder (the HUD art is painted and its cache written) and later starts
# in one data folder (the art read from the cache), as a player's starts are.
#
#   bench/startup.sh [BINARY] [SIZE] [RUNS]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python3 - "${1:-$ROOT/build/release/deeprig}" "${2:-1280x720}" "${3:-10}" <<'PY'
import subprocess, sys, tempfile, time
binary, size, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
def start(data):
    t = time.perf_counter()
    subprocess.run([binary, "--headless", "--data-dir", data, "--size", size, "--frames", "1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t
def show(label, times):
    times.sort()
    print(f"start-up   {label}: title in {times[len(times)//2]*1000:.0f} ms median,"
          f" {times[0]*1000:.0f} ms best of {len(times)}")
first = []
for _ in range(runs):
    with tempfile.TemporaryDirectory() as data:
        first.append(start(data))
with tempfile.TemporaryDirectory() as data:
    start(data)  # the first start writes what the later ones read
    later = [start(data) for _ in range(runs)]
show("first start (fresh data folder)", first)
show("later starts (same data folder)", later)
PY
