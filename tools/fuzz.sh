#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) into
# build-fuzz/ and runs each for SECONDS (default 20), one after the other:
#   tools/fuzz.sh [SECONDS] [TARGET...]      targets: terrain tilemap enemy_list item_list story
#                                                     po archive input_script settings picture
#                                                     sound
# New inputs that reach new code are kept in build-fuzz/corpus/TARGET (the seeds stay in
# tests/fuzz/corpus/TARGET); a finding is written to build-fuzz/findings/ and ends the run with
# a non-zero exit.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(terrain tilemap enemy_list item_list story po archive input_script settings picture
    sound)
fi

CC=clang CXX=clang++ tools/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAKUSO_FUZZ=ON -DPAKUSO_DEMO_DATA=OFF -DPAKUSO_WERROR=ON

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  dict=()
  if [ -f "tests/fuzz/$t.dict" ]; then
    dict=(-dict="tests/fuzz/$t.dict")
  fi
  echo "== fuzz $t for ${seconds} s =="
  log="build-fuzz/fuzz_$t.log"
  status=0
  "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-" "${dict[@]}" \
    "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log" ||
    true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: $t found a fault; the input is in build-fuzz/findings/, the log in $log" >&2
    exit 1
  fi
done
