#!/usr/bin/env bash
# raton in a real window: the real mouse moved to window positions over known columns and rows
# shows up as those positions on standard output and as the hand on the screen; both buttons
# held end it with status 0. Started with VGAKIT_NO_MOUSE=1 it finds no mouse.
source "$(dirname "$0")/lib.sh"
RATON=$1
start_xvfb
start_app "$RATON"
picture_rect

check "greets and waits for a key" until_out "Presione cualquier tecla para continuar..."
xdotool key a
check "the loop reports the start" until_out "(160,100)Estado botones: Botones soltados  "
move 5 7
check "column 5, row 7" until_out "(5  ,7  )"
move 319 199
check "the bottom-right corner" until_out "(319,199)"
move 100 50
check "column 100, row 50" until_out "(100,50 )"
sleep 0.2
shot hand.png
check "the hand is at column 100, row 50" $PY - "$WORK/hand.png" "$X0" "$Y0" "$PW" "$PH" <<'PY'
import sys
from PIL import Image
# Mano: 'O' white, '#' black; the screen under it is black, so '.' is black too.
rows = ["....OO..........", "...O##O.........", "...O##O.........", "...O##O.........",
        "...O##O.........", "...O##OOO.OO.OO.", "...O##O##O##O##O", ".OOO##O##O##O##O",
        "O##O##O##O##O##O", "O##O###########O", "O##O#.........#O", "O####........##O",
        ".O#..........#O.", ".O##........##O.", "..O##########O..", "...OOOOOOOOOO..."]
img = Image.open(sys.argv[1]).convert("L")
x0, y0, pw, ph = map(int, sys.argv[2:6])
bad = 0
for r, line in enumerate(rows):
    for c, ch in enumerate(line):
        v = img.getpixel((x0 + (2 * (100 + c) + 1) * pw // 640, y0 + (2 * (50 + r) + 1) * ph // 400))
        if (v > 200) != (ch == "O") or (ch != "O" and v > 50):
            bad += 1
print(f"{bad} of 256 pixels of the hand differ")
sys.exit(1 if bad else 0)
PY
xdotool mousedown 1
check "left button" until_out "Boton izq. pulsado"
xdotool mousedown 3
wait_app
check "both buttons end it with status 0" ended_with 0
xdotool mouseup 1 mouseup 3
check "the last pass printed the position and no state text" \
  test "$(tail -c 25 "$WORK/out")" = "(100,50 )Estado botones: "

# VGAKIT_NO_MOUSE: the host connects no mouse, and raton says there is none.
VGAKIT_NO_MOUSE=1 timeout 20 "$RATON" >"$WORK/out" 2>"$WORK/err"
check "without a mouse it ends with status 1" test $? -eq 1
check "saying there is no mouse driver" grep -q "El driver del mouse no se encuentra instalado" "$WORK/out"
e2e_finish
