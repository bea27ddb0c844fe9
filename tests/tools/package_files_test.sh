#!/usr/bin/env bash
# The package's files say what the game does: the manual page documents every
# option the game's --help lists, and the desktop entry and the AppStream
# metainfo pass their validators (where they are installed).
#   package_files_test.sh DEEPRIG
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GAME="$1"
failures=0
fail() { echo "FAILED $*"; failures=$((failures + 1)); }

help="$("$GAME" --help)" || fail "deeprig --help exited $?"
options="$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)"
[[ -n "$options" ]] || fail "no options in --help"
man="$ROOT/packaging/deeprig.6"
for option in $options; do
  # troff writes a dash as \-: --data-dir is \-\-data\-dir in the page.
  escaped="${option//-/\\-}"
  if grep -qF -- ".B $escaped" "$man" || grep -qF -- ".BI $escaped" "$man"; then
    echo "ok the manual page describes $option"
  else
    fail "the manual page has no entry for $option"
  fi
done
# The synopsis names every option too.
synopsis="$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$man")"
for option in $options; do
  grep -qF -- "${option//-/\\-}" <<<"$synopsis" || fail "the synopsis lacks $option"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$ROOT/packaging/org.deeprig.DeepRig.desktop" && echo "ok desktop entry" ||
    fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$ROOT/packaging/org.deeprig.DeepRig.metainfo.xml" >/dev/null &&
    echo "ok metainfo" || fail "appstreamcli validate"
fi
exit $((failures > 0))
