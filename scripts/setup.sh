#!/usr/bin/env bash
# Installs what building and testing Qorvalin needs on Debian, as root.
# Idempotent: every step checks first, so a second run costs a second or two.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  cmake make g++ ninja-build
  wine64 xvfb xdotool x11-utils imagemagick
  locales fonts-wqy-microhei fonts-noto-cjk
  googletest libclang-rt-14-dev clang-14
  python3 procps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # apt and debconf talk on stderr even when all goes well: shown only on failure.
  log=$(mktemp)
  if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: installing the packages failed" >&2
    exit 1
  fi
  rm -f "$log"
fi

# Wine takes code page 936 as its ANSI code page only from a zh_CN locale.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
echo "setup: ready"
