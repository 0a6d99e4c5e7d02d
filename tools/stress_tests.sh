#!/usr/bin/env bash
# tools/stress_tests.sh [ROUNDS] [PRESET]: the whole test suite of PRESET (default debug) under
# load, ROUNDS times in a row (default 3): ctest at twice as many jobs as cores beside one busy
# loop per core, so that a test that depends on the machine's speed shows up. Each round gets
# its line; at the end the failures with their reasons, the logs in build/logs/stress/.
# JOBS and LOOPS set the jobs and the busy loops instead (e.g. on a shared machine).
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
rounds=${1:-3}
preset=${2:-debug}
jobs=${JOBS:-$(($(nproc) * 2))}
loops=${LOOPS:-$(nproc)}
STAGES_LOGS="$here/build/logs/stress" source tools/stages.sh

stage "build ($preset)" bash -c 'cmake --preset "$1" && cmake --build --preset "$1" -j"$2"' - \
  "$preset" "$(nproc)" || exit 1
busy=()
stop_loops() { [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null; busy=(); }
trap 'status=$?; stop_loops; (exit $status); stages_summary' EXIT
for _ in $(seq "$loops"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
echo "$loops busy loops, ctest -j$jobs, $rounds rounds"
failed=0
for round in $(seq "$rounds"); do
  ctest_stage "round $round of $rounds" "ctest --preset $preset --output-on-failure" \
    --preset "$preset" -j"$jobs" || failed=$((failed + 1))
done
stop_loops
echo "$((rounds - failed)) of $rounds rounds green"
[ "$failed" -eq 0 ]
