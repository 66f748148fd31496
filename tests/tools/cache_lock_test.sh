#!/usr/bin/env bash
# Two builds of one library cache at once: the second waits until the first has finished, and
# says so. Usage: cache_lock_test.sh WORK
set -euo pipefail
work="$1"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/../../tools/lib/cache_lock.sh"

# Waits (at most 30 s) for a file to be there.
wait_for() {
  for _ in $(seq 600); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  echo "cache_lock_test: $1 never came" >&2
  exit 1
}

(
  log() { :; }
  lock_cache "$work/cache"
  echo "first in" >>"$work/order"
  wait_for "$work/second-waits" # the second build is at the lock now
  echo "first out" >>"$work/order"
) &
first=$!
wait_for "$work/order"
(
  log() { echo "$*" >"$work/second-waits"; }
  lock_cache "$work/cache"
  echo "second in" >>"$work/order"
) &
second=$!
wait "$first" "$second"

expected=$'first in\nfirst out\nsecond in'
if [ "$(cat "$work/order")" != "$expected" ]; then
  echo "cache_lock_test: the builds overlapped:" >&2
  cat "$work/order" >&2
  exit 1
fi
grep -q "another build is using $work/cache; waiting" "$work/second-waits"
echo "cache_lock_test: the second build waited for the first"
