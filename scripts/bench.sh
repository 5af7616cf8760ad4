#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks under Wine on a
# virtual display of their own; writes the figures to docs/performance.md.
# Each figure is a median with its min and max, beside a floor measured in
# the same run under the same Wine prefix.
#   QV_BENCH_STARTS  start-ups of each program (default 20)
#   QV_BENCH_REPS    repetitions of each in-process figure (default 200)
#   QV_BENCH_CLICKS  clicks of the memory run (default 20000: at about 8 ms a
#                    click under Wine, 100000 take about 14 minutes)
#   QV_BENCH_PROFILES  runs of each probe of the cold start's profile (default 9)
#   QV_BENCH_PAGE_ONLY=1  run nothing: write the page again from the last
#                    run's results (after editing bench/analysis.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/wine-env.sh
run=$QV_BUILD/bench-run
results=$run/results.txt
info=$run/run-info.txt

# The results' lines of one kind, without their tag; none is no error here.
lines() {
  grep "^$1 " "$results" | sed "s/^$1 //" || true
}

# Benchmarks that ended with an error, figures without runs, and a memory
# run that gave no figures.
failures() {
  local rows ended memory=0
  rows=$(lines ROW | grep -c '| failed |' || true)
  ended=$(lines FAIL | grep -c . || true)
  grep -q '^MEM ' "$results" || memory=1
  echo $((rows + ended + memory))
}

write_page() {
  # The run's own settings and circumstances, recorded when it ran.
  source "$info"
  local page=docs/performance.md
  mkdir -p docs
  {
    echo "# Performance"
    echo
    echo "Written by \`bash scripts/bench.sh\` on $ran_at, commit $commit:"
    echo "$machine,"
    echo "Xvfb 1920x1080x24, no window manager. The benchmarks took ${took} s; $load."
    echo
    echo "Every figure is the median of its runs, with the smallest and largest in brackets, beside its floor:"
    echo "the same work done the plainest way, measured in the same run under the same Wine prefix,"
    echo "interleaved with the figure's own runs. The ratio is median over median."
    echo
    echo "| Figure | Median (min to max) | Floor: median (min to max) | Ratio | Goal | Met | Runs |"
    echo "|---|---|---|---|---|---|---|"
    lines ROW
    echo
    echo "## Memory"
    echo
    echo "Clicks run in process through \`onSignatureButtonClick\`, each with its label pushed to the screen."
    echo "Private bytes are the process's committed private memory, walked with \`VirtualQuery\`: Wine fills"
    echo "\`PROCESS_MEMORY_COUNTERS_EX.PrivateUsage\` from the swap it finds in /proc (0 here; the notes show it),"
    echo "while on Windows the two agree. Live text blocks (\`liveTextBlocks()\`) are counted after every click,"
    echo "beyond the one the panel keeps for the whole run (\`configFilePath\`)."
    echo
    echo "| Clicks | Private bytes after 100 | At the end | Growth | Goal (<= 64 KiB) | Most live text blocks after a click | Clicks that left one | Seconds | ms per click |"
    echo "|---|---|---|---|---|---|---|---|---|"
    if grep -q '^MEM ' "$results"; then
      lines MEM
    else
      echo "| no run | | | | failed | | | | |"
    fi
    echo
    if grep -q '^PROFILE ' "$results"; then
      echo "## A cold start taken apart"
      echo
      echo "Each probe of \`bench/startup_profile.cpp\` runs in a new process, so that every first use it"
      echo "times is the first of its process; the probes alternate, and each part is the median of its runs."
      echo "\"road\" is Qorvalin's own start in process (the shell's start, the build up to the created event,"
      echo "the show with the first frame); \"kinds\" creates each kind's controls in the builder's order;"
      echo "\"firsts\" meets the first uses one after another in the order a start meets them; \"jpeg\" and"
      echo "\"fonts\" put one first use at the very start of their process."
      echo
      echo "| Probe | Part | Median (min to max) | Runs |"
      echo "|---|---|---|---|"
      lines PROFILE
      echo
    fi
    if grep -q '^NOTE ' "$results"; then
      echo "## Notes of this run"
      echo
      lines NOTE | sed 's/^/- /'
      echo
    fi
    local missed failed
    missed=$(lines ROW | grep -c '| missed |' || true)
    grep -q '^MEM .*| missed |' "$results" && missed=$((missed + 1))
    failed=$(failures)
    echo "## Goals"
    echo
    if [ "$failed" -gt 0 ]; then
      echo "**Failed in this run: $failed** (a benchmark that ended with an error, or a figure without runs):"
      echo
      lines FAIL | sed 's/^/- /'
      lines ROW | grep '| failed |' | awk -F'|' '{ gsub(/^ +| +$/, "", $2); printf "- %s: no runs\n", $2 }' || true
      grep -q '^MEM ' "$results" || echo "- Memory over many clicks: no run"
      echo
    fi
    if [ "$missed" -eq 0 ] && [ "$failed" -eq 0 ]; then
      echo "Every goal of this run is met."
    elif [ "$missed" -eq 0 ]; then
      echo "No goal of the figures that ran is missed."
    else
      echo "Goals missed in this run: $missed. By how much (the ratio over the goal):"
      echo
      lines ROW | grep '| missed |' | awk -F'|' '{
        gsub(/^ +| +$/, "", $2); r = $5; g = $6; gsub(/[^0-9.]/, "", r); gsub(/[^0-9.]/, "", g);
        printf "- %s: %.2fx against %.1fx, %.0f%% over\n", $2, r, g, (r / g - 1) * 100 }'
      grep -q '^MEM .*| missed |' "$results" && echo "- Memory: growth beyond 64 KiB (see the table above)"
    fi
    echo
    cat bench/analysis.md
    echo
    echo "## Reproducing"
    echo
    echo '```sh'
    echo "bash scripts/bench.sh    # installs, builds, runs every benchmark, rewrites this page"
    echo "QV_BENCH_STARTS=$starts QV_BENCH_REPS=$reps QV_BENCH_CLICKS=$clicks QV_BENCH_PROFILES=${profiles:-9} bash scripts/bench.sh    # this run's settings"
    echo '```'
    echo
    echo "The programs: \`bench/startup_bench.cpp\` (start-up, against the three floors of \`bench/plain_window.cpp\`:"
    echo "a plain window; one that also starts GDI+, finds one font family and draws one caption before it shows;"
    echo "a layered one whose one frame holds the same texts as Qorvalin's first frame, with their glow, pushed once"
    echo "before it shows), \`bench/startup_profile.cpp\` (the cold start taken apart), \`bench/panel_bench.cpp\`"
    echo "(the clicks, the repaints and memory, in process on the real panel and layout), and"
    echo "\`bench/render_costs.cpp\` and \`bench/look_costs.cpp\` (what drawing costs warm, in the notes). The test"
    echo "command runs the first three once with a few iterations (\`ctest -L bench\`) to keep them working."
  } > "$page"
  echo "== wrote $page"
}

if [ "${QV_BENCH_PAGE_ONLY:-}" = 1 ]; then
  write_page
  [ "$(failures)" -eq 0 ]
  exit
fi

starts=${QV_BENCH_STARTS:-20}
reps=${QV_BENCH_REPS:-200}
clicks=${QV_BENCH_CLICKS:-20000}
profiles=${QV_BENCH_PROFILES:-9}
source "$(dirname "$0")/prepare.sh"

trap qv_cleanup EXIT
qv_session_start

# The programs run from a folder of their own, each beside the 50-key file it writes.
rm -rf "$run"
mkdir -p "$run"
for program in app/Qorvalin bench/plain_window bench/startup_bench bench/startup_profile bench/panel_bench \
               bench/render_costs bench/look_costs; do
  cp "$QV_BUILD/$program.exe" "$run/"
done
began=$(date +%s)
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== start-up: $starts runs of each"
(cd "$run" && wine64 ./startup_bench.exe Qorvalin.exe plain_window.exe "$starts" </dev/null 2>/dev/null \
  || echo "FAIL the start-up bench ended with an error") | tr -d '\r' | tee "$results"
echo "== a cold start taken apart: $profiles runs of each probe"
(cd "$run" && wine64 ./startup_profile.exe "$profiles" </dev/null 2>/dev/null \
  || echo "FAIL the start-up profile ended with an error") | tr -d '\r' | tee -a "$results"
echo "== what drawing and the look cost, warm"
for program in render_costs look_costs; do
  (cd "$run" && wine64 "./$program.exe" </dev/null 2>/dev/null | grep '^NOTE ' \
    || echo "FAIL $program ended with an error") | tr -d '\r' | tee -a "$results"
done
echo "== in process: $reps repetitions, then $clicks clicks for memory"
(cd "$run" && wine64 ./panel_bench.exe "$reps" "$clicks" </dev/null 2>/dev/null \
  || echo "FAIL the in-process bench ended with an error (a click misbehaved)") | tr -d '\r' | tee -a "$results"
took=$(( $(date +%s) - began ))
read -r load1 load5 load15 _ < /proc/loadavg
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
# The page itself is what a previous run left; it does not change what runs.
git diff --quiet HEAD -- . ':(exclude)docs/performance.md' 2>/dev/null || commit="$commit (with uncommitted changes)"
{
  echo "ran_at='$(date -u '+%Y-%m-%d %H:%M UTC')'"
  echo "commit='$commit'"
  echo "machine='$(nproc) CPUs ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')), $(wine64 --version)'"
  echo "took=$took"
  echo "load='load average $load_start at the start, $load1 $load5 $load15 (1, 5, 15 min) at the end'"
  echo "starts=$starts reps=$reps clicks=$clicks profiles=$profiles"
} > "$info"
write_page
# A failed benchmark fails the script too, after the page that shows it.
[ "$(failures)" -eq 0 ]
