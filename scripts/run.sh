#!/usr/bin/env bash
# Installs what is missing, builds, and starts Qorvalin under Wine with the
# example 特征码.ini: on the current display, or on a virtual display of its
# own when there is none. Saves a screenshot and prints where it is. On a
# display of its own the program is closed again, since nobody can use it.
set -euo pipefail
source "$(dirname "$0")/prepare.sh"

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
window=
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name '^Qorvalin' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done

shot=$QV_BUILD/artifacts/run.png
ended=
if [ -n "$window" ]; then
  # Shown is not yet drawn: the picture is taken once the window holds
  # something and two screenshots in a row agree.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  previous=
  for _ in $(seq 1 50); do
    import -window root "$shot"
    current=$(convert "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -format '%# %[fx:maxima]' info:)
    [ "${current#* }" != 0 ] && [ "$current" = "$previous" ] && break
    previous=$current
  done
  echo "Qorvalin's window appeared on display $DISPLAY; screenshot: $shot"
else
  import -window root "$shot"
  if kill -0 "$program" 2>/dev/null; then
    echo "Qorvalin's window did not appear within 30 s on display $DISPLAY; screenshot: $shot" >&2
  else
    status=0
    wait "$program" || status=$?
    ended=yes
    echo "Qorvalin ended with exit code $status before its window appeared; screenshot: $shot" >&2
  fi
fi

if [ -z "$ended" ]; then
  if [ "$own_display" = yes ]; then
    # Ending the Wine session ends the program with it.
    wineserver -k >/dev/null 2>&1 || true
    wait "$program" 2>/dev/null || true
    echo "Closed Qorvalin: it ran on a virtual display of its own."
  else
    echo "Qorvalin runs until its window is closed."
    status=0
    wait "$program" || status=$?
    echo "Qorvalin ended with exit code $status."
  fi
fi
[ -n "$window" ]
