#!/usr/bin/env bash
# Configures and builds both trees: the Windows program (mingw-w64) and the
# native, sanitized build of the platform-free code.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
for preset in native windows; do
  [ -f build/$preset/CMakeCache.txt ] || cmake --preset $preset >/dev/null
  cmake --build --preset $preset -j "$jobs"
done
