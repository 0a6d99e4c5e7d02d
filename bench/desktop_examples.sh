#!/usr/bin/env bash
# bench/desktop_examples.sh [FOLDER]: the CPU each example takes on the desktop host under a
# private Xvfb, left running on its own for 10 s at the default 960 x 720 window: utime + stime
# of the process (every thread) from /proc/PID/stat. Target: at most 2% of one core each; and
# 3% for bench/fill.c, a DOS program built here that writes the whole screen every retrace.
# FOLDER defaults to the Release build's examples: cmake --preset release && cmake --build --preset release
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tests/e2e/lib.sh"
source "$here/bench/targets.sh"
DIR=${1:-$here/build/release/examples}
CC=${VGAKIT_CC_EXE:-$here/build/release/tools/vgakit-cc/vgakit-cc}
hz=$(getconf CLK_TCK)
start_xvfb
"$CC" -O2 "$here/bench/fill.c" -o "$WORK/fill" || { echo "cannot build bench/fill.c with $CC"; exit 2; }
for name in fades cycling shapes sprites showpcx fill; do
  exe=$DIR/$name target=2
  [ "$name" = fill ] && exe=$WORK/fill target=3
  [ -x "$exe" ] || { echo "no $name in $DIR: build the release preset first"; exit 2; }
  start_app "$exe"
  sleep 1
  t0=$(awk '{ print $14 + $15 }' "/proc/$APP_PID/stat") s0=$(date +%s.%N)
  sleep 10
  t1=$(awk '{ print $14 + $15 }' "/proc/$APP_PID/stat") s1=$(date +%s.%N)
  cpu=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s0="$s0" -v s1="$s1" \
    'BEGIN { printf "%.2f", 100 * d / hz / (s1 - s0) }')
  target "$name, CPU over 10 s" "$cpu" "$target" "% of one core"
  xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
  wait_app
  check "$name ended with status 0" test $? -eq 0
done
bench_finish
