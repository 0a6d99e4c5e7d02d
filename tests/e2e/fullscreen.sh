#!/usr/bin/env bash
# With no window manager: Alt+Enter fills the display with the whole picture and a second one
# gives back exactly the window and picture of before; F10 shows square pixels (960 x 600 in
# the 960 x 720 window) and F10 again the 4:3 picture. The program sees none of these keys.
source "$(dirname "$0")/lib.sh"
PATTERN=$1
CAPTURE=$2
COMPARE="$(dirname "$0")/compare_frame.py"
start_xvfb
check "headless capture written" "$CAPTURE" "$WORK/capture.png"
start_app "$PATTERN"
# until_shows FILE: polls screenshots of the window until it shows the headless frame.
until_shows() {
  for _ in $(seq 100); do
    shot "$1"
    $PY "$COMPARE" "$WORK/$1" "$WORK/capture.png" >"$WORK/compare.txt" && return 0
    sleep 0.1
  done
  cat "$WORK/compare.txt"
  return 1
}
geometry() { xdotool getwindowgeometry "$WIN" | tail -n +2 | tr '\n' ' ' | tr -s ' '; }
check "the window shows the frame" until_shows before.png
before=$(geometry)
import -window root "$WORK/root-before.png"

xdotool key alt+Return
full=" Position: 0,0 (screen: 0) Geometry: 1280x1024 "
for _ in $(seq 300); do [ "$(geometry)" = "$full" ] && break; sleep 0.05; done
check "Alt+Enter: the window covers the display" test "$(geometry)" = "$full"
check "and shows the whole picture" until_shows full.png
xdotool key alt+Return
for _ in $(seq 300); do [ "$(geometry)" = "$before" ] && break; sleep 0.05; done
check "again: the window as it was" test "$(geometry)" = "$before"
same_root() {
  for _ in $(seq 100); do
    import -window root "$WORK/root-after.png"
    $PY -c '
import sys
from PIL import Image
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:])
sys.exit(a.tobytes() != b.tobytes())' "$WORK/root-before.png" "$WORK/root-after.png" && return 0
    sleep 0.1
  done
  return 1
}
check "and exactly the picture of before" same_root

xdotool key F10
square() {
  for _ in $(seq 100); do
    shot square.png
    $PY - "$WORK/square.png" "$WORK/capture.png" <<'PY' && return 0
import sys
from PIL import Image
shot, ref = (Image.open(p).convert("RGB") for p in sys.argv[1:])
# 3 x 3 window pixels for each screen pixel from row 60 on, black above and below.
ok = shot.size == (960, 720) and all(
    shot.getpixel((3 * x + dx, 60 + 3 * y + dy)) == ref.getpixel((x, y))
    for y in range(0, 200, 7) for x in range(0, 320, 5) for dx in range(3) for dy in range(3))
ok = ok and all(shot.getpixel((x, y)) == (0, 0, 0) for x in range(0, 960, 31) for y in (0, 59, 660, 719))
sys.exit(not ok)
PY
    sleep 0.1
  done
  return 1
}
check "F10: square pixels, 3 x 3 each" square
xdotool key F10
check "F10 again: the 4:3 picture" until_shows back.png
check "the program saw none of the keys" kill -0 "$APP_PID"
xdotool key a
wait_app
check "a key ends it with status 0" ended_with 0
e2e_finish
