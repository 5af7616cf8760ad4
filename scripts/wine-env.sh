# Sourced by the project's scripts: the Wine environment of one build tree.
#   QV_BUILD   the build tree (default build/windows); the prefix lives inside it.
# Functions: qv_prefix_init, qv_display_start, qv_wine_start, qv_cleanup.
QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QV_BUILD=${QV_BUILD:-$QV_ROOT/build/windows}
export PATH=/usr/lib/wine:$PATH
export WINEPREFIX=$QV_BUILD/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
# Code page 936 as the ANSI code page comes from the Unix locale.
export LC_ALL=zh_CN.UTF-8
export LANG=zh_CN.UTF-8

qv_started_pids=()

# Creates the prefix once, before anything runs an exe: parallel first runs race.
qv_prefix_init() {
  local stamp=$WINEPREFIX/.qorvalin-ready
  [ -f "$stamp" ] && return 0
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # GDI+ under Wine resolves faces only through Wine's own replacement key.
  local key='HKCU\Software\Wine\Fonts\Replacements'
  wine64 reg add "$key" /v 宋体 /t REG_SZ /d "Noto Serif CJK SC" /f >/dev/null 2>&1
  wine64 reg add "$key" /v SimSun /t REG_SZ /d "Noto Serif CJK SC" /f >/dev/null 2>&1
  wine64 reg add "$key" /v 微软雅黑 /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  wine64 reg add "$key" /v "Microsoft YaHei" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  # No window manager runs on a virtual display: unmanaged windows spare
  # every hide or destroy Wine's two-second wait for one.
  wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$stamp"
}

# Uses the current display, or starts a virtual 1920 by 1080 one.
qv_display_start() {
  local force=${1:-}
  if [ -n "${DISPLAY:-}" ] && [ "$force" != force ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    qv_started_pids+=($!)
    export DISPLAY=:$n
    local i
    for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
    echo "wine-env: Xvfb on :$n did not start" >&2
    return 1
  done
  echo "wine-env: no free display number" >&2
  return 1
}

# A persistent wineserver started with its output away from ours, so that
# CTest does not wait on the pipe it would inherit.
qv_wine_start() {
  wineserver -p >/dev/null 2>&1 </dev/null &
  sleep 0.2
  # The first Wine program starts Wine's own services; they must not inherit
  # CTest's pipes either.
  wine64 cmd /c exit >/dev/null 2>&1 </dev/null || true
}

qv_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  local pid
  for pid in "${qv_started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${qv_started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  qv_started_pids=()
}
