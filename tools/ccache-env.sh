# Sourced by the build scripts: compile through ccache when it is installed.
# Paths under the repo root ($ROOT) are hashed relative to it, so a fresh clone
# at another path reuses what an earlier build compiled; the sloppiness lets
# files that use a precompiled header hit too (the header is rebuilt by each
# build, so its time stamps are always new).
if [[ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
if [[ "${CMAKE_CXX_COMPILER_LAUNCHER:-}" == *ccache* ]]; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  # One run's builds (plain, address, thread, arm64) take about 6 GB of
  # objects: with ccache's 5 GB default the later ones pushed out the earlier
  # ones, and the next run missed.
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
fi
