#!/usr/bin/env bash
# The pattern program in a real window: what it shows equals the headless capture of the same
# frame, with and without memory shared with the X server; a key ends it with status 0, and
# closing its window ends it with status 3, as does the end of its X server, saying so, with
# the PC left alone.
source "$(dirname "$0")/lib.sh"
PATTERN=$1
CAPTURE=$2
CLOSE=$3
shows_capture() {
  matched=1
  for _ in $(seq 100); do
    shot window.png
    $PY "$(dirname "$0")/compare_frame.py" "$WORK/window.png" "$WORK/capture.png" >"$WORK/compare.txt" && { matched=0; break; }
    sleep 0.1
  done
  cat "$WORK/compare.txt"
  test $matched -eq 0
}
# A server that shares no memory with its clients (as across a network) takes SDL's path.
start_xvfb -extension MIT-SHM
check "headless capture written" "$CAPTURE" "$WORK/capture.png"
start_app "$PATTERN"
check "the window shows the headless frame without shared memory" shows_capture
xdotool key a
wait_app
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
start_xvfb
start_app "$PATTERN"
check "the window shows the headless frame" shows_capture
xdotool key a
wait_app
check "a key ends it with status 0" ended_with 0
start_app "$PATTERN"
"$CLOSE" "$WIN"
wait_app
check "closing the window ends it with status 3" ended_with 3
start_app "$PATTERN"
kill "$XVFB_PID"
wait_app
check "the X server's end ends it with status 3" ended_with 3
XVFB_PID=""
check "saying so, with no sanitizer's report" \
  test "$(cat "$WORK/err")" = "pattern: the display went away"
e2e_finish
