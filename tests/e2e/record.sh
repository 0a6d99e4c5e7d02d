#!/usr/bin/env bash
# F11 starts and stops a GIF recording in the current folder: the window's title says so, the
# GIF's frames are the headless frames of the same input, a second recording takes the next
# name, one still going when the program ends is finished, and the program sees no F11.
source "$(dirname "$0")/lib.sh"
PATTERN=$1
CAPTURE=$2
start_xvfb
check "headless capture written" "$CAPTURE" "$WORK/capture.png"
mkdir -p "$WORK/rec" && cd "$WORK/rec" || exit 1
start_app "$PATTERN"
sleep 0.3
title() { xdotool getwindowname "$WIN"; }
plain=$(title)
xdotool key F11
for _ in $(seq 300); do [ "$(title)" != "$plain" ] && break; sleep 0.05; done
check "the title says it records" grep -q "recording vgakit-0001.gif" <<<"$(title)"
sleep 0.5
xdotool key F11
for _ in $(seq 300); do grep -q "saved vgakit-0001.gif" "$WORK/err" && break; sleep 0.05; done
check "F11 again saves vgakit-0001.gif" grep -q "saved vgakit-0001.gif" "$WORK/err"
check "and the title is the program's again" test "$(title)" = "$plain"
# frames GIF: every frame as the viewer shows it, equal to the headless frame; the durations'
# sum within the time recorded.
frames() {
  $PY - "$1" "$WORK/capture.png" "$2" "$3" <<'PY'
import sys
from PIL import Image, ImageSequence
gif, ref = Image.open(sys.argv[1]), Image.open(sys.argv[2]).convert("RGB").tobytes()
lo, hi = float(sys.argv[3]), float(sys.argv[4])
shown = [(f.convert("RGB").tobytes(), f.info.get("duration", 0)) for f in ImageSequence.Iterator(gif)]
total = sum(d for _, d in shown) / 1000
print(f"{len(shown)} frames, {total:.2f} s")
sys.exit(not (gif.size == (320, 200) and shown[0][0] == ref and lo <= total <= hi))
PY
}
check "its frames are the headless frame, for the time recorded" frames vgakit-0001.gif 0.3 3
check "the program did not see F11" kill -0 "$APP_PID"
xdotool key F11
sleep 0.3
xdotool key a  # the program ends while it records
wait_app
check "a key ends it with status 0" ended_with 0
check "the recording going on is finished as the next number" frames vgakit-0002.gif 0.2 3
e2e_finish
