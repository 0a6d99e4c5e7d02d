#!/usr/bin/env bash
# raton in a real window under a private Xvfb, measured from outside (no Google Benchmark: it
# needs an X server and the real binary):
#   - latency: from a host mouse movement (the window thread taking the event) to the presented
#     frame that shows the program's answer, as VGAKIT_TRACE reports it; target at most one
#     70 Hz frame (14.27 ms) plus the present.
#   - idle CPU: the process's user + system time over 10 s with the mouse still; target at most
#     5% of one core.
# Usage: bench/desktop_raton.sh [RATON]   (default build/release/raton/raton, as ./run.sh raton
#   builds it: cmake --preset release && cmake --build --preset release --target raton)
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tests/e2e/lib.sh"
source "$here/bench/targets.sh"
RATON=${1:-$here/build/release/raton/raton}
[ -x "$RATON" ] || { echo "no raton at $RATON"; exit 2; }
start_xvfb
export VGAKIT_TRACE=1
start_app "$RATON"
picture_rect
until_out "Presione cualquier tecla" || { echo "no greeting"; exit 1; }
xdotool key a
until_out "(160,100)" || { echo "no loop"; exit 1; }
sleep 0.3
: >"$WORK/err.before"; cp "$WORK/err" "$WORK/err.before"

for i in $(seq 0 99); do
  col=$((10 + i * 3)) row=$((20 + i % 150))
  move "$col" "$row"
  sleep 0.03
done
sleep 0.3
diff "$WORK/err.before" "$WORK/err" | sed -n 's/^> //p' >"$WORK/trace"
# A move whose answer changed nothing on the screen has no present to time: it is counted apart.
# Each "presented after input" line follows the "composed and presented" line of its picture.
$PY - "$WORK/trace" "$WORK/latency" <<'PY'
import re, statistics, sys
v, ready, unchanged, composed = [], [], 0, None
for line in open(sys.argv[1]):
    if m := re.fullmatch(r"vgakit: composed and presented in ([0-9.]+) ms\n", line):
        composed = float(m[1])
    elif m := re.fullmatch(r"vgakit: presented ([0-9.]+) ms after input\n", line):
        v.append(float(m[1]))
        if composed is not None:
            ready.append(float(m[1]) - composed)
        composed = None
    elif line == "vgakit: an input changed nothing on the screen\n":
        unchanged += 1
if unchanged:
    print(f"{unchanged} moves changed nothing on the screen (not timed)")
v.sort()
if not v or not ready:
    sys.exit("no latency figures")
p95 = v[min(len(v) - 1, int(len(v) * 0.95))]
print(f"mouse movement to presented frame: {len(v)} moves, median {statistics.median(v):.2f} ms, "
      f"p95 {p95:.2f} ms, max {v[-1]:.2f} ms (one 70 Hz frame: 14.27 ms)")
open(sys.argv[2], "w").write(f"{max(ready):.2f}\n")
PY
check "latency figures taken" test -s "$WORK/latency"
[ -s "$WORK/latency" ] && target "movement to frame drawn (without the present), worst" \
  "$(cat "$WORK/latency")" 14.27 ms

sleep 0.5
ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
t0=$(ticks); s0=$(date +%s.%N)
sleep 10
t1=$(ticks); s1=$(date +%s.%N)
cpu=$($PY -c "import os; print(f'{($t1 - $t0) / os.sysconf(\"SC_CLK_TCK\") / ($s1 - $s0) * 100:.2f}')")
target "raton with the mouse still, CPU over 10 s" "$cpu" 5 "% of one core"

xdotool mousedown 1 mousedown 3
wait_app
check "both buttons end it with status 0" test $? -eq 0
xdotool mouseup 1 mouseup 3
bench_finish
