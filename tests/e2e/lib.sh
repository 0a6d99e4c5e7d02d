# Shared steps of the end-to-end tests: a private Xvfb, the program's window, screenshots.
# Every wait is bounded; the work folder is kept when a test fails.
set -uo pipefail

E2E_PASSED=0
E2E_FAILED=0
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vgakit-e2e.XXXXXX")
PY=/usr/bin/python3   # Debian's, which has PIL
APP_PID=""
XVFB_PID=""

e2e_cleanup() {
  [ -n "$APP_PID" ] && { kill "$APP_PID"; wait "$APP_PID"; } 2>/dev/null
  [ -n "$XVFB_PID" ] && { kill "$XVFB_PID"; wait "$XVFB_PID"; } 2>/dev/null
  if [ "$E2E_FAILED" -eq 0 ]; then rm -rf "$WORK"; else echo "work folder kept: $WORK"; fi
}
trap e2e_cleanup EXIT

check() {  # check "what" command...
  local what=$1; shift
  if "$@"; then E2E_PASSED=$((E2E_PASSED + 1)); echo "ok: $what"
  else E2E_FAILED=$((E2E_FAILED + 1)); echo "FAIL: $what"; fi
}

e2e_finish() {
  echo "$E2E_PASSED passed, $E2E_FAILED failed"
  [ "$E2E_FAILED" -eq 0 ]
}

# Starts a private X server, or exits 77 (skipped) where there is none to be had; under CI
# (CI=true) that is a failure.
start_xvfb() {
  for tool in Xvfb xdotool import "$PY"; do
    command -v "$tool" >/dev/null && continue
    [ -n "${CI:-}" ] && [ "$CI" != false ] && { echo "FAIL: $tool is not installed (CI)"; exit 1; }
    echo "SKIP: $tool is not installed"
    exit 77
  done
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -r "$@" 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 250); do [ -s "$WORK/display" ] && break; sleep 0.02; done
  [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$WORK/display")"
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
  export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0"
}

# start_app EXE [ARGUMENTS]: runs it with stdout to $WORK/out and finds its window into WIN, X,
# Y, WIDTH, HEIGHT.
start_app() {
  "$@" >"$WORK/out" 2>"$WORK/err" &
  APP_PID=$!
  WIN=$(timeout "${E2E_WINDOW_WAIT:-30}" xdotool search --sync --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n1)
  [ -n "$WIN" ] || { echo "FAIL: no window"; cat "$WORK/err"; exit 1; }
  xdotool windowfocus --sync "$WIN" 2>/dev/null
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# wait_app: the program's exit status, within 30 s.
wait_app() {
  for _ in $(seq 600); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
  local status
  # Still running: end it rather than wait for ever.
  kill -0 "$APP_PID" 2>/dev/null && { echo "the program did not end"; kill "$APP_PID"; }
  wait "$APP_PID"; status=$?
  APP_PID=""
  APP_STATUS=$status
  return $status
}

# ended_with STATUS: the program that wait_app waited for ended with STATUS; else says how it
# ended, with its standard error.
ended_with() {
  [ "$APP_STATUS" -eq "$1" ] && return 0
  echo "status $APP_STATUS; standard error: $(head -c 600 "$WORK/err")"
  return 1
}

shot() { import -window "$WIN" "$WORK/$1" 2>/dev/null; }

# picture_rect: the 4:3 picture in the window, as the host fits it, into X0, Y0, PW, PH.
picture_rect() {
  if [ $((WIDTH * 3)) -gt $((HEIGHT * 4)) ]; then PW=$((HEIGHT * 4 / 3)) PH=$HEIGHT
  else PW=$WIDTH PH=$((WIDTH * 3 / 4)); fi
  X0=$(((WIDTH - PW) / 2)) Y0=$(((HEIGHT - PH) / 2))
}

# until_out TEXT: waits up to 20 s for TEXT on the program's standard output.
until_out() {
  for _ in $(seq 400); do grep -qF -- "$1" "$WORK/out" && return 0; sleep 0.05; done
  return 1
}

# move COLUMN ROW: the mouse to the window pixel at the centre of that screen pixel.
move() { xdotool mousemove --window "$WIN" $((X0 + (2 * $1 + 1) * PW / 640)) $((Y0 + (2 * $2 + 1) * PH / 400)); }

# tecleo_texts FILE: the bytes tecleo prints before it waits for a key.
tecleo_texts() {
  $PY -c 'import sys; sys.stdout.write(
    "\n\"Ejemplo del uso del teclado\"\n"
    "\nPara mover el punto o linea utilice los cursores"
    "\n\nSi presiona:\n\n"
    "\t\x271\x27: Con linea\n\t\x272\x27: Solo un punto\n\tEnter: Borra la pantalla\n\tEsc: Salir"
    "\n\nPresione cualquier tecla para continuar...")' >"$1"
}
