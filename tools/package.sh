#!/usr/bin/env bash
# Builds the Debian package of Deep Rig with CPack (cmake/DeepRigPackage.cmake)
# into build/package/deeprig_<version>_<arch>.deb, with Debian's hardening
# flags and the dependencies computed from the program, then runs lintian on
# it: an error fails, the other findings are printed (packaging/README.md
# says which remain and why). DEEPRIG_LINTIAN=0 skips lintian.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
BUILD="${DEEPRIG_PACKAGE_BUILD_DIR:-$ROOT/build/package}"
JOBS="${DEEPRIG_JOBS:-$(nproc)}"
# shellcheck source=tools/ccache-env.sh
source "$ROOT/tools/ccache-env.sh"
# Debian's flags (fortify, stack protector, relro, now) without its debug info
# (CPack strips the program anyway) and without the clone's path in them
# (fixfilepath), so a fresh clone hits the compiler cache.
export DEB_BUILD_MAINT_OPTIONS="reproducible=-fixfilepath,-fixdebugpath"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS) -Wl,-z,now"
export CXXFLAGS LDFLAGS
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DDEEPRIG_TESTS=OFF -DDEEPRIG_BENCH=OFF -DDEEPRIG_WERROR=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS"
rm -f "$BUILD"/deeprig_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB="$(ls "$BUILD"/deeprig_*.deb)"
if [[ "${DEEPRIG_LINTIAN:-1}" != 0 ]]; then
  echo "== lintian $DEB"
  lintian --fail-on error --info --display-info "$DEB" || {
    echo "lintian found errors in $DEB" >&2
    exit 1
  }
fi
echo "$DEB"
