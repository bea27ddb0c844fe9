#!/usr/bin/env bash
# Installs what is missing, builds Deep Rig with its tests and runs every test.
# DEEPRIG_SANITIZE=address|thread builds into a separate folder with that sanitizer;
# DEEPRIG_BUILD_ONLY=1 builds without running the tests.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
JOBS="${DEEPRIG_JOBS:-$(nproc)}"
# The sanitizer builds keep line tables only (-g1): their reports still name
# file and line, and the compiles and links are faster and a fifth smaller.
LINES_ONLY=-DCMAKE_CXX_FLAGS_DEBUG=-g1
# The address build is optimised a little (-O1, as the sanitizer's own advice
# has it): its tests run about twice as fast and its fuzzers four times, for a
# slower compile that the compiler cache pays once.
ASAN_DEBUG="-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1"
# The sanitizer builds use clang: the address build also holds the fuzz targets
# (tools/fuzz.sh), so the game is compiled once for its tests and the fuzzers;
# clang compiles these unoptimised builds about a third faster than g++; and
# the plain build's g++ and these clang builds check the warnings twice.
case "${DEEPRIG_SANITIZE:-}" in
  "") BUILD="${DEEPRIG_BUILD_DIR:-$ROOT/build/test}"; FLAGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  address)
    BUILD="$ROOT/build/clang-asan"; export CC=clang CXX=clang++
    FLAGS=(-DCMAKE_BUILD_TYPE=Debug "$ASAN_DEBUG" -DDEEPRIG_ASAN=ON -DDEEPRIG_FUZZ=ON -DDEEPRIG_BENCH=OFF) ;;
  thread)
    BUILD="$ROOT/build/clang-tsan"; export CC=clang CXX=clang++
    FLAGS=(-DCMAKE_BUILD_TYPE=Debug "$LINES_ONLY" -DDEEPRIG_TSAN=ON -DDEEPRIG_BENCH=OFF) ;;
  *) echo "unknown DEEPRIG_SANITIZE '${DEEPRIG_SANITIZE}' (address or thread)" >&2; exit 2 ;;
esac
# shellcheck source=tools/ccache-env.sh
source "$ROOT/tools/ccache-env.sh"
WERROR=OFF
if [[ "${CI:-}" == true ]]; then WERROR=ON; fi
# DEEPRIG_CMAKE_ARGS adds options, e.g. "-DDEEPRIG_PCH=OFF" to time a build without them.
# shellcheck disable=SC2086
cmake -S "$ROOT" -B "$BUILD" "${FLAGS[@]}" -DDEEPRIG_WERROR=$WERROR ${DEEPRIG_CMAKE_ARGS:-} >/dev/null
if [[ -n "${DEEPRIG_BUILD_TARGETS:-}" ]]; then
  # Only the listed targets that exist yet (a folder without tests has none).
  known="$(cmake --build "$BUILD" --target help)"
  targets=()
  for t in ${DEEPRIG_BUILD_TARGETS}; do
    if grep -qw -- "$t" <<<"$known"; then targets+=("$t"); fi
  done
  cmake --build "$BUILD" -j"$JOBS" --target "${targets[@]}"
else
  cmake --build "$BUILD" -j"$JOBS"
fi
if [[ "${DEEPRIG_BUILD_ONLY:-0}" == 1 ]]; then exit 0; fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Where the tests find the content and the game (tests/support/SourcePaths.h).
export DEEPRIG_SOURCE_CONTENT="$ROOT/content" DEEPRIG_BINARY="$BUILD/deeprig"
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" ${DEEPRIG_CTEST_ARGS:-}
