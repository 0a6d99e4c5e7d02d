#!/usr/bin/env bash
# F12 in the desktop host: two PNG files in the current folder (the screen at its own size and
# the scaled picture), new names each time (past a link to nothing), and the program never sees
# the key.
source "$(dirname "$0")/lib.sh"
PATTERN=$1
CAPTURE=$2
start_xvfb
check "headless capture written" "$CAPTURE" "$WORK/capture.png"
mkdir -p "$WORK/shots" && cd "$WORK/shots" || exit 1
start_app "$PATTERN"
sleep 0.5
saved() { for _ in $(seq 100); do [ -s "$1" ] && [ -s "$2" ] && return 0; sleep 0.05; done; return 1; }
xdotool key F12
check "F12 saves vgakit-0001.png and vgakit-0001-window.png" saved vgakit-0001.png vgakit-0001-window.png
said() { for _ in $(seq 100); do grep -qF -- "$1" "$WORK/err" && return 0; sleep 0.05; done; return 1; }
check "and says it saved both" said "saved vgakit-0001.png and vgakit-0001-window.png"
check "the screen shot is the headless frame, pixel for pixel" $PY -c '
import sys
from PIL import Image
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:])
sys.exit(not (a.size == (320, 200) and a.tobytes() == b.tobytes()))' vgakit-0001.png "$WORK/capture.png"
check "the window shot is the scaled frame" $PY "$(dirname "$0")/compare_frame.py" \
  vgakit-0001-window.png "$WORK/capture.png"
before=$(md5sum vgakit-0001.png)
ln -s ../elsewhere.png vgakit-0002.png  # a link to nothing holds its number
xdotool key F12
check "a second F12 takes the next free number" saved vgakit-0003.png vgakit-0003-window.png
check "and leaves the first files alone" test "$(md5sum vgakit-0001.png)" = "$before"
check "and writes nothing through the link" test ! -e "$WORK/elsewhere.png"
check "the program did not see F12" kill -0 "$APP_PID"
xdotool key a
wait_app
check "a key ends it with status 0" ended_with 0
e2e_finish
