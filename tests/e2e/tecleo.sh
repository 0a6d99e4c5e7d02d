#!/usr/bin/env bash
# tecleo in a real window: the greeting, a key into mode 13h with the dot at the centre, the
# right cursor key held moves it one pixel per frame, Esc ends it with status 0, and its
# redirected standard output holds exactly its texts.
source "$(dirname "$0")/lib.sh"
TECLEO=$1
PIXELS="$(dirname "$0")/screen_pixels.py"
start_xvfb
start_app "$TECLEO"

# screen_until WHAT TEST: polls screenshots until `TEST` holds for the lit pixels (in $LIT).
screen_until() {
  for _ in $(seq 100); do
    shot screen.png
    LIT=$($PY "$PIXELS" "$WORK/screen.png")
    eval "$2" && return 0
    sleep 0.1
  done
  echo "$1: lit pixels: $(echo "$LIT" | head -n 3 | tr '\n' ' ')"
  return 1
}
lit_count() { echo "$LIT" | head -n1; }
dot() { echo "$LIT" | sed -n 2p; }

check "the greeting is on the text screen" screen_until greeting '[ "$(lit_count)" -gt 300 ]'
xdotool key a  # the greeting reads characters: a tap is enough
check "a key shows the dot alone at the centre" \
  screen_until dot '[ "$(lit_count)" = 1 ] && [ "$(dot)" = "160 100" ]'

# One xdotool holds the key for half a second: two of them, each started on a loaded machine,
# would hold it for however long the second took to start.
xdotool keydown Right sleep 0.5 keyup Right
frames=35
sleep 0.2
screen_until moved '[ "$(lit_count)" = 1 ]'
read -r x y <<<"$(dot)"
moved=$((x - 160))
echo "held for about $frames frames, the dot moved $moved pixels"
# The press and the release each reach the program a frame or so late: allow a few frames and
# a tenth.
check "holding Right moves the dot a pixel per frame" \
  test "$y" -eq 100 -a "$moved" -gt 0 -a $((moved - frames)) -le 2 \
       -a $((frames - moved)) -le $((4 + frames / 10))
sleep 0.2
screen_until still '[ "$(lit_count)" = 1 ]'
check "released, the dot stays" test "$(dot)" = "$x $y"

# The demo polls key states once a frame, so a tap shorter than a frame may go unseen.
xdotool keydown Escape
sleep 0.1
xdotool keyup Escape
wait_app
check "Esc ends it with status 0" ended_with 0
tecleo_texts "$WORK/texts"
check "standard output holds the five texts exactly" cmp "$WORK/texts" "$WORK/out"
e2e_finish
