#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test: the native
# sanitized tests and fuzz runs, then the Windows tests under Wine on a
# virtual display of their own. Extra arguments go to the Windows ctest run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh

echo "== native tests (ASan, UBSan, fuzz runs)"
ctest --preset native -j "$(nproc)"

echo "== Windows tests under Wine"
source scripts/wine-env.sh
trap qv_cleanup EXIT
qv_prefix_init
qv_display_start force
qv_wine_start
keepalive=$QV_BUILD/tests/tools/qv_keepalive.exe
if [ -f "$keepalive" ]; then
  wine64 "$keepalive" >/dev/null 2>&1 </dev/null &
  qv_started_pids+=($!)
fi
ctest --preset windows -j 4 "$@"
