# Sourced first by the scripts that run Qorvalin: installs what is missing,
# then builds, with the sourcing script's shell in the project's root.
# Setup may make the zh_CN locale, and a shell that started before it existed
# cannot switch to it (glibc keeps the locale files as it found them at
# start): the script then goes on in a new shell, which can.
qv_script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$(dirname "$qv_script")/.."
if [ -z "${QV_SET_UP:-}" ]; then
  bash scripts/setup.sh
  QV_SET_UP=1 exec bash "$qv_script" "$@"
fi
unset QV_SET_UP
bash scripts/build.sh
