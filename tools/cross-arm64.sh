#!/usr/bin/env bash
# Builds Deep Rig and its tests for 64-bit ARM (the phones' processor) with
# Debian's cross compilers and runs the tests under qemu's user-mode emulator.
# Installs what is missing first: the native build's packages
# (tools/install-deps.sh), the cross toolchain, the :arm64 libraries the game
# links and qemu. The x86-64 game is built too (build/test), as the test
# SameAsNative plays the same dig with both and compares their dumps and
# frames byte for byte.
#
# DEEPRIG_CROSS_CTEST_ARGS passes options to ctest (e.g. "-L cross" for the
# comparison alone, "-R PixelOps" for a few tests); DEEPRIG_BUILD_ONLY=1 builds
# without running anything; DEEPRIG_JOBS sets the parallel jobs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${DEEPRIG_JOBS:-$(nproc)}"
BUILD="$ROOT/build/arm64"
"$ROOT/tools/install-deps.sh"

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The arm64 halves of the native build's libraries (each the same version as
# its amd64 half, which multiarch needs). SDL_mixer's sound decoders bring
# JACK; libjack0 is named so both halves take the same JACK as the amd64 one.
PACKAGES=(
  crossbuild-essential-arm64 qemu-user-static binfmt-support
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libpng-dev:arm64
  libbox2d-dev:arm64 libspdlog-dev:arm64 libfontconfig-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libjack0:arm64 libjack-dev:arm64
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} > 0)); then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $SUDO dpkg --add-architecture arm64
    $SUDO apt-get update
  fi
  echo "Installing: ${missing[*]}"
  # The lists may lack the arm64 side or be stale on a new machine.
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
# Lets the kernel start arm64 programs through qemu when it can (handy by
# hand); the tests need it not: ctest starts them under the emulator, and
# tests that start the game run build/arm64/deeprig-emulated.
if [[ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]]; then
  { [[ -e /proc/sys/fs/binfmt_misc/register ]] ||
    $SUDO mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc; } 2>/dev/null &&
    $SUDO update-binfmts --enable qemu-aarch64 2>/dev/null || true
fi

# The x86-64 game the arm64 one is compared with, built from the same tree.
DEEPRIG_BUILD_ONLY=1 DEEPRIG_BUILD_TARGETS=deeprig DEEPRIG_JOBS="$JOBS" "$ROOT/tools/test.sh"
NATIVE="${DEEPRIG_BUILD_DIR:-$ROOT/build/test}/deeprig"

# shellcheck source=tools/ccache-env.sh
source "$ROOT/tools/ccache-env.sh"
# The benchmarks are measured on the machine they run on, not under emulation.
# Line tables only (-g1), as in the sanitizer builds: a failure still names
# file and line, and the folder and the compiler cache hold far less.
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DDEEPRIG_WERROR=ON -DDEEPRIG_BENCH=OFF \
  -DDEEPRIG_NATIVE_BINARY="$NATIVE" >/dev/null
cmake --build "$BUILD" -j"$JOBS"
if [[ "${DEEPRIG_BUILD_ONLY:-0}" == 1 ]]; then exit 0; fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export DEEPRIG_SOURCE_CONTENT="$ROOT/content" DEEPRIG_BINARY="$BUILD/deeprig-emulated"
# shellcheck disable=SC2086
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" ${DEEPRIG_CROSS_CTEST_ARGS:-}
