# Sourced by the project's scripts: the Wine environment of one build tree.
#   QV_BUILD   the build tree (default build/windows); the prefix lives inside it.
# Functions: qv_session_start (all of the following, then the keep-alive),
# qv_prefix_init, qv_display_start, qv_wine_start, qv_cleanup.
# Each prints what failed and returns non-zero when a step fails.
QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QV_BUILD=${QV_BUILD:-$QV_ROOT/build/windows}
export PATH=/usr/lib/wine:$PATH
export WINEPREFIX=$QV_BUILD/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
# Code page 936 as the ANSI code page comes from the Unix locale. A shell
# that started before the locale was made cannot switch to it: scripts/prepare.sh
# sees to that before this file is sourced.
export LC_ALL=zh_CN.UTF-8
export LANG=zh_CN.UTF-8

qv_started_pids=()

# Runs one step with its output kept aside; on failure names the step, shows
# the end of its output and returns the step's status.
qv_step() {
  local what=$1 log status=0
  shift
  log=$(mktemp) || return
  "$@" >"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine-env: $what failed (exit $status): $*" >&2
    tail -n 20 "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

# Starts a program in the background and waits until it writes its first line
# to the descriptor given, which tells that it is ready; leaves that line in
# qv_ready_line. Returns 1 after the time limit, 3 when the program ended
# first (its status in qv_ready_status). Not in a command substitution: the
# program's id must reach qv_started_pids of this shell.
# Usage: qv_start_ready FD SECONDS COMMAND...
qv_start_ready() {
  local fd=$1 seconds=$2 dir line=
  qv_ready_line= qv_ready_status=
  shift 2
  dir=$(mktemp -d) && mkfifo "$dir/ready" || return
  case $fd in
    1) "$@" >"$dir/ready" 2>/dev/null </dev/null & ;;
    3) "$@" 3>"$dir/ready" >/dev/null 2>&1 </dev/null & ;;
    *) echo "wine-env: qv_start_ready cannot report on descriptor $fd" >&2; rm -rf "$dir"; return 2 ;;
  esac
  local pid=$!
  # Ends at the line, at the program's end (end of file) or at the time limit.
  read -r -t "$seconds" line <"$dir/ready" || true
  rm -rf "$dir"
  if [ -n "$line" ]; then
    qv_started_pids+=($pid)
    qv_ready_line=$line
  elif kill -0 "$pid" 2>/dev/null; then
    qv_started_pids+=($pid)
    echo "wine-env: not ready within $seconds s: $*" >&2
    return 1
  else
    # Ended and reaped here: its id may soon be another process's.
    qv_ready_status=0
    wait "$pid" || qv_ready_status=$?
    return 3
  fi
}

# Creates the prefix once, before anything runs an exe: parallel first runs
# race. Marked ready only when every step succeeded, so a failed set-up is
# done again by the next run.
qv_prefix_init() {
  local stamp=$WINEPREFIX/.qorvalin-ready
  [ -f "$stamp" ] && return 0
  mkdir -p "$WINEPREFIX" || return
  qv_step "creating the Wine prefix" wine64 wineboot -i || return
  qv_step "waiting for the prefix's Wine session to end" wineserver -w || return
  # GDI+ under Wine resolves faces only through Wine's own replacement key.
  local key='HKCU\Software\Wine\Fonts\Replacements' face
  for face in "宋体=Noto Serif CJK SC" "SimSun=Noto Serif CJK SC" \
              "微软雅黑=WenQuanYi Micro Hei" "Microsoft YaHei=WenQuanYi Micro Hei"; do
    qv_step "replacing the font ${face%%=*}" wine64 reg add "$key" /v "${face%%=*}" /t REG_SZ /d "${face#*=}" /f || return
  done
  # No window manager runs on a virtual display: unmanaged windows spare
  # every hide or destroy Wine's two-second wait for one.
  qv_step "turning off managed windows" wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f || return
  qv_step "waiting for the prefix's Wine session to end" wineserver -w || return
  touch "$stamp"
}

# Uses the current display, or (always with "force") starts a virtual
# 1920 by 1080 one. Xvfb itself claims the display number, so there is no
# gap between a check and the start: a number another server holds makes it
# end at once, and the next is tried. It reports the number once it accepts
# connections. Numbers from 90 up stay clear of desktop sessions and of
# the ones "Xvfb -displayfd" picks alone, counting from 0.
qv_display_start() {
  local force=${1:-} n
  if [ -n "${DISPLAY:-}" ] && [ "$force" != force ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  for n in $(seq 90 140); do
    qv_start_ready 3 30 Xvfb ":$n" -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp && {
      export DISPLAY=:$qv_ready_line
      return 0
    }
    [ $? -eq 3 ] || return 1
  done
  echo "wine-env: no virtual display could be started on :90 to :140 (Xvfb's last exit: $qv_ready_status)" >&2
  return 1
}

# A persistent wineserver started with its output away from ours, so that
# CTest does not wait on the pipe it would inherit. It returns once it
# accepts connections, or with 2 when one already serves this prefix.
qv_wine_start() {
  local status=0
  wineserver -p >/dev/null 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    echo "wine-env: starting the wineserver failed (exit $status)" >&2
    return 1
  fi
  # The first Wine program starts Wine's own services; they must not inherit
  # CTest's pipes either.
  qv_step "starting Wine's services" wine64 cmd /c exit
}

# The Wine session the tests and benchmarks run in: the prefix, a virtual
# display of its own, the wineserver, and a keep-alive process that keeps
# what a program copied readable after it exits. Returns once all are up.
qv_session_start() {
  qv_prefix_init || return
  qv_display_start force || return
  qv_wine_start || return
  local keepalive=$QV_BUILD/tests/tools/qv_keepalive.exe
  if [ -f "$keepalive" ]; then
    qv_start_ready 1 60 wine64 "$keepalive" || {
      [ $? -eq 3 ] && echo "wine-env: the keep-alive process ended (exit $qv_ready_status) before it was ready" >&2
      return 1
    }
  fi
}

qv_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  local pid
  for pid in "${qv_started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${qv_started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  qv_started_pids=()
}
