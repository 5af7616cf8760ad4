#!/usr/bin/env bash
# Installs what is missing, builds, and starts Qorvalin under Wine with the
# example 特征码.ini: on the current display, or on a virtual display of its
# own when there is none. Saves a screenshot and prints where it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh

source scripts/wine-env.sh
trap qv_cleanup EXIT
qv_prefix_init
own_display=no
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  qv_display_start force
  own_display=yes
fi

run_dir=$QV_BUILD/run
rm -rf "$run_dir" && mkdir -p "$run_dir" "$QV_BUILD/artifacts"
cp "$QV_BUILD/app/Qorvalin.exe" "$run_dir/"
cp "examples/特征码.ini" "$run_dir/"
(cd "$run_dir" && exec wine64 Qorvalin.exe) &
program=$!

# The window's X name is its title, which begins with the program's name.
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^Qorvalin' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.5
shot=$QV_BUILD/artifacts/run.png
import -window root "$shot"
echo "Qorvalin is running on display $DISPLAY; screenshot: $shot"

if [ "$own_display" = yes ]; then
  # Nobody can use a virtual display: end the program with the Wine session.
  wineserver -k >/dev/null 2>&1 || true
else
  wait "$program" || true
fi
