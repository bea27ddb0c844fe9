#!/usr/bin/env bash
# Checks a built Debian package of Deep Rig (tools/package.sh makes it):
# unpacks it into a scratch root with dpkg -x, checks its files, and runs the
# unpacked game headless for a few frames, which must find the unpacked
# content by itself and draw the title.
#   tools/check-package.sh [build/package/deeprig_<version>_<arch>.deb]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEB="${1:-$(ls "$ROOT"/build/package/deeprig_*.deb)}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

dpkg -x "$DEB" "$WORK/root"
R="$WORK/root/usr"
ID=org.deeprig.DeepRig
for f in games/deeprig share/games/deeprig/world/ores.json share/applications/$ID.desktop \
  share/metainfo/$ID.metainfo.xml share/man/man6/deeprig.6.gz share/doc/deeprig/copyright \
  share/icons/hicolor/48x48/apps/$ID.png share/icons/hicolor/128x128/apps/$ID.png \
  share/icons/hicolor/256x256/apps/$ID.png share/icons/hicolor/512x512/apps/$ID.png; do
  [[ -e "$R/$f" ]] || fail "the package lacks /usr/$f"
done
for size in 48 128 256 512; do
  file "$R/share/icons/hicolor/${size}x${size}/apps/$ID.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size} px icon is not a ${size} x ${size} PNG"
done
desktop-file-validate "$R/share/applications/$ID.desktop"
appstreamcli validate --no-net "$R/share/metainfo/$ID.metainfo.xml" >/dev/null ||
  fail "appstreamcli does not accept the metainfo"
# Every library the program links is in Depends (dpkg-shlibdeps computed them).
depends="$(dpkg-deb -f "$DEB" Depends)"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libpng16-16 libsdl2-mixer-2.0-0 fonts-wqy-microhei; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

"$R/games/deeprig" --version | grep -q '^deeprig ' || fail "--version says nothing"
cat >"$WORK/run.txt" <<'SCRIPT'
frames 30
screenshot title.png
dump dump.json
SCRIPT
(cd "$WORK" && SDL_AUDIODRIVER=dummy "$R/games/deeprig" --headless --data-dir "$WORK/data" \
  --seed 1 --script "$WORK/run.txt") || fail "the unpacked game did not run"
grep -q '"scene": *"LoginScene"' "$WORK/dump.json" || fail "the unpacked game shows no title"
grep -q "content '$R/share/games/deeprig'" "$WORK/data/deeprig.log" ||
  fail "the unpacked game did not take the unpacked content: $(grep -m1 content "$WORK/data/deeprig.log")"
[[ -s "$WORK/title.png" ]] || fail "no screenshot of the title"
echo "check-package: $(basename "$DEB") unpacks, validates and runs its own content"
