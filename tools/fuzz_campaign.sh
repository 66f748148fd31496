#!/usr/bin/env bash
# A long fuzzing campaign over the data loaders, one target after the other on one core, with the
# sanitizers on (the build of tools/fuzz.sh):
#   tools/fuzz_campaign.sh RUNS [TARGET...]    targets: terrain tilemap enemy_list item_list story
# Each target runs RUNS executions from its seeds and what earlier runs found; its corpus is then
# minimised (libFuzzer's merge) into tests/fuzz/corpus/TARGET, to be committed. A table of
# executions, speed, coverage and findings per target is written to build-fuzz/campaign.md.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?how many executions a target}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(terrain tilemap enemy_list item_list story)
fi

CC=clang CXX=clang++ tools/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAKUSO_FUZZ=ON -DPAKUSO_DEMO_DATA=OFF -DPAKUSO_WERROR=ON >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
report=build-fuzz/campaign.md
mkdir -p build-fuzz/findings
{
  echo "| target | executions | exec/s | seconds | coverage (edges) | features | corpus before → after | findings |"
  echo "|---|---|---|---|---|---|---|---|"
} >"$report"

stat_of() { grep -E "^stat::$1:" "$2" | awk '{print $2}' | tail -1; }

for t in "${targets[@]}"; do
  bin="build-fuzz/tests/fuzz/fuzz_$t"
  work="build-fuzz/campaign/$t"
  rm -rf "$work" && mkdir -p "$work/found" "$work/merged"
  dict=()
  if [ -f "tests/fuzz/$t.dict" ]; then
    dict=(-dict="tests/fuzz/$t.dict")
  fi
  before=$(find "tests/fuzz/corpus/$t" -type f | wc -l)
  log="$work/run.log"
  start=$(date +%s)
  status=0
  "$bin" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$t-" "${dict[@]}" \
    "$work/found" "tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  seconds=$(($(date +%s) - start))
  findings=none
  if [ "$status" -ne 0 ]; then
    findings="see $log"
  fi
  # Minimised: the smallest set of inputs that keeps every feature reached.
  "$bin" -merge=1 "${dict[@]}" "$work/merged" "tests/fuzz/corpus/$t" "$work/found" \
    >"$work/merge.log" 2>&1
  rm -rf "tests/fuzz/corpus/$t" && mkdir -p "tests/fuzz/corpus/$t"
  cp "$work/merged"/* "tests/fuzz/corpus/$t/"
  after=$(find "tests/fuzz/corpus/$t" -type f | wc -l)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}')
  ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | awk '{print $2}')
  echo "| $t | $(stat_of number_of_executed_units "$log") | $(stat_of average_exec_per_sec "$log") | $seconds | $cov | $ft | $before → $after | $findings |" >>"$report"
done
cat "$report"
