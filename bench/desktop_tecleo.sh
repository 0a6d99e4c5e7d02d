#!/usr/bin/env bash
# bench/desktop_tecleo.sh [TECLEO]: tecleo on the desktop host under a private Xvfb.
#
# 1. Key to screen: the cursor keys are pressed 60 times (Right and Left in turn, each held
#    0.1 to 0.2 s) and the host's own trace (VGAKIT_TRACE=1: "presented N ms after input") gives,
#    for every press, the time from the host's key event to the presented frame that shows the
#    move, and how much of it the host spent composing and presenting that frame. Targets: the
#    rest, key to frame drawn, at most 10 ms in the median and one 70 Hz frame (14.27 ms) at worst.
#    A press whose answer changed nothing on the screen has no present to time: the trace says
#    so ("an input changed nothing", once the next press comes) and it is counted apart.
# 2. Idle CPU: tecleo left in mode 13h with no key held for 10 s; utime + stime of the process
#    (every thread) from /proc/PID/stat. Target: at most 2% of one core.
# 3. Drawing CPU: in line mode, the dot kept moving for 10 s (right, down, left, down...), so
#    every frame changes. Target: at most 8% of one core.
#
# TECLEO defaults to the Release build: cmake --preset release && cmake --build --preset release
# Needs Xvfb, xdotool and ImageMagick's import (exits 77 without them).
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tests/e2e/lib.sh"
source "$here/bench/targets.sh"
TECLEO=${1:-$here/build/release/tecleo/tecleo}
[ -x "$TECLEO" ] || { echo "no tecleo at $TECLEO: build the release preset first"; exit 2; }
start_xvfb
export VGAKIT_TRACE=1
start_app "$TECLEO"
sleep 0.5
xdotool key a
sleep 0.5

ticks() { awk '{ print $14 + $15 }' "/proc/$APP_PID/stat"; }
hz=$(getconf CLK_TCK)
# cpu_over WHAT LIMIT COMMAND...: the share of one core tecleo used while COMMAND ran, against
# its target.
cpu_over() {
  local what=$1 limit=$2 t0 t1 s0 s1
  shift 2
  t0=$(ticks) s0=$(date +%s.%N)
  "$@"
  t1=$(ticks) s1=$(date +%s.%N)
  target "$what" "$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s0="$s0" -v s1="$s1" \
    'BEGIN { printf "%.2f", 100 * d / hz / (s1 - s0) }')" "$limit" "% of one core"
}
cpu_over "idle in mode 13h, CPU over 10 s" 2 sleep 10
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
draw() {
  for _ in 1 2; do hold Right 2; hold Down 0.25; hold Left 2; hold Down 0.25; done
  hold Right 0.5
}
hold 1 0.1  # line mode (the demo reads its keys once a frame: a tap can go unseen)
sleep 0.2
cpu_over "dot moving in line mode, CPU" 8 draw
hold Return 0.1  # a clear screen and the dot back in dot mode for the presses
hold 2 0.1
sleep 0.2

marker=$(wc -l <"$WORK/err")
for i in $(seq 60); do
  key=Right
  [ $((i % 2)) -eq 0 ] && key=Left
  xdotool keydown $key
  sleep "0.1$((RANDOM % 10))"
  xdotool keyup $key
  sleep "0.0$((RANDOM % 10))"
done
sleep 0.2
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
wait_app
status=$?

tail -n +$((marker + 1)) "$WORK/err" >"$WORK/trace"
$PY - "$WORK/trace" "$WORK/worst" <<'PY'
import re, sys
# Each "presented after input" line follows the "composed and presented" line of its picture.
total, present, unchanged, composed = [], [], 0, None
for line in open(sys.argv[1]):
    if m := re.fullmatch(r"vgakit: composed and presented in ([0-9.]+) ms\n", line):
        composed = float(m[1])
    elif m := re.fullmatch(r"vgakit: presented ([0-9.]+) ms after input\n", line):
        if composed is not None:
            total.append(float(m[1]))
            present.append(composed)
        composed = None
    elif line == "vgakit: an input changed nothing on the screen\n":
        unchanged += 1
if not total:
    sys.exit("the trace has no latency samples")
if unchanged:
    print(f"{unchanged} presses changed nothing on the screen (not timed)")
ready = sorted(t - p for t, p in zip(total, present))
def stats(v):
    v = sorted(v)
    return (f"min {v[0]:.2f}, median {v[len(v) // 2]:.2f}, "
            f"p90 {v[min(len(v) - 1, len(v) * 9 // 10)]:.2f}, max {v[-1]:.2f} ms")
print(f"key to screen over {len(total)} presses: {stats(total)}")
print(f"  of which key to frame drawn: {stats(ready)} (one frame: 14.27 ms)")
print(f"  and compose + present: {stats(present)}")
# A key that comes during the retrace (63.6 us) is seen by the next pass, and both threads
# wake on the real clock: the bound is a frame plus that, plus the scheduler's wake-up.
open(sys.argv[2], "w").write(f"{ready[len(ready) // 2]:.2f} {ready[-1]:.2f}\n")
PY
if [ -s "$WORK/worst" ]; then
  read -r median worst <"$WORK/worst"
  target "key to frame drawn, median" "$median" 10 ms
  target "key to frame drawn, worst" "$worst" 14.27 ms
fi
check "tecleo ended with status 0" test "$status" -eq 0
bench_finish
