#!/usr/bin/env bash
# window.sh VGAKIT_CC CLOSE_WINDOW: the Turbo C-style program built for the desktop host in a
# real window under a private Xvfb: the far constant's red band fills the left half of the
# picture, Esc reaches its own keyboard handler and ends it with status 0 and its text on
# standard output. Then a program that reads standard input: the keys typed in the window are
# its lines, and it ends at once on SIGTERM or when its window is closed while it waits for one.
# window.sh VGAKIT_CC clock: the DJGPP program, which spins on the BIOS tick count from its first
# statement, sees the machine's clock run in the window without ever waiting itself.
source "$(dirname "$0")/../e2e/lib.sh"
CC=$1
CLOSE=$2
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${2:-}" = clock ]; then
  "$CC" "$here/djgpp.c" -o "$WORK/djgpp" 2>"$WORK/build.log" ||
    { cat "$WORK/build.log"; echo "FAIL: build"; exit 1; }
  start_xvfb
  start_app "$WORK/djgpp"
  wait_app
  check "a spin on the BIOS ticks ends with status 0" ended_with 0
  # At least its 18 ticks; a thread kept off the CPU under load takes a tick or two owed at once
  # before it prints, but never a second's worth (the 36 it waits for last).
  check "it waited its 18 ticks" grep -qE '^waited (1[89]|2[0-9]|3[0-5]) ticks, mode 3$' "$WORK/out"
  e2e_finish
  exit
fi
"$CC" "$here/turboc.c" -o "$WORK/turboc" 2>"$WORK/build.log" ||
  { cat "$WORK/build.log"; echo "FAIL: build"; exit 1; }
start_xvfb
start_app "$WORK/turboc"
picture_rect

# band_shown: the left quarter of the picture is red, the right quarter black.
band_shown() {
  for _ in $(seq 100); do
    shot window.png
    $PY - "$WORK/window.png" $((X0 + PW / 4)) $((X0 + PW * 3 / 4)) $((Y0 + PH / 2)) <<'PY' && return 0
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
left, right, y = (int(a) for a in sys.argv[2:])
sys.exit(0 if img.getpixel((left, y)) == (255, 0, 0) and img.getpixel((right, y)) == (0, 0, 0)
         else 1)
PY
    sleep 0.1
  done
  return 1
}
check "the band drawn through 0xA0000000L" band_shown
xdotool key Escape
wait_app
check "Esc ends it with status 0" ended_with 0
check "its handler counted the key" grep -qE '^keys [12]$' "$WORK/out"

"$CC" "$here/ASKNAME.C" -o "$WORK/askname" 2>"$WORK/build.log" ||
  { cat "$WORK/build.log"; echo "FAIL: build"; exit 1; }
start_app "$WORK/askname"  # standard input /dev/null, as for a program started from a menu
xdotool type --delay 30 annx
xdotool key --delay 30 BackSpace Return
check "a line typed in the window, with a Backspace, is what gets reads" until_out 'Hello, ann!'
kill -TERM "$APP_PID"
wait_app
check "SIGTERM ends it while it waits for a line, as closing the window does" test $? -eq 3
start_app "$WORK/askname"
"$CLOSE" "$WIN"
wait_app
check "closing the window while it waits for a line ends it with status 3" test $? -eq 3
e2e_finish
