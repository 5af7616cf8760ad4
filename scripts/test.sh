#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test: the native
# sanitized tests and fuzz runs, then the Windows tests under Wine on a
# virtual display of their own. Extra arguments go to the Windows ctest run.
set -euo pipefail
source "$(dirname "$0")/prepare.sh"

echo "== native tests (ASan, UBSan, fuzz runs)"
ctest --preset native -j "$(nproc)"

echo "== Windows tests under Wine"
source scripts/wine-env.sh
trap qv_cleanup EXIT
qv_session_start
ctest --preset windows -j 4 "$@"
