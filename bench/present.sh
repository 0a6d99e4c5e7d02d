#!/usr/bin/env bash
# bench/present.sh [VGAKIT_BENCH]: the stages of one present at 960 x 720 (bench/present_bench.cpp)
# in a private Xvfb, drawn as the desktop host draws without a GPU.
# VGAKIT_BENCH defaults to the bench build: cmake --preset bench && cmake --build --preset bench
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tests/e2e/lib.sh"
BENCH=${1:-$here/build/bench/bench/vgakit_bench}
[ -x "$BENCH" ] || { echo "no benchmarks at $BENCH: build the bench preset first"; exit 2; }
start_xvfb
"$BENCH" --benchmark_filter=Present --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
