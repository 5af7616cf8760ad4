#!/usr/bin/env bash
# Configures and builds both trees: the Windows program (mingw-w64) and the
# native, sanitized build of the platform-free code.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# What a configured tree was made from besides the CMakeLists, which CMake
# watches itself: the presets and the toolchain file. CMake reads the
# toolchain only when a cache is new, so a change to either configures afresh.
configured_from() {
  local toolchain file sources=()
  toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "build/$1/CMakeCache.txt")
  for file in CMakePresets.json CMakeUserPresets.json "$toolchain"; do
    [ -n "$file" ] && [ -f "$file" ] && sources+=("$file")
  done
  cat "${sources[@]}" | sha256sum
}

for preset in native windows; do
  stamp=build/$preset/.configured-from
  if [ ! -f build/$preset/CMakeCache.txt ]; then
    cmake --preset $preset >/dev/null
  elif [ "$(configured_from $preset)" != "$(cat "$stamp" 2>/dev/null)" ]; then
    echo "build: presets or toolchain changed, configuring $preset afresh"
    cmake --preset $preset --fresh >/dev/null
  fi
  configured_from $preset >"$stamp"
  cmake --build --preset $preset -j "$jobs"
done
