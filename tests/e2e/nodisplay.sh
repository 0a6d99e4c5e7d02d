#!/usr/bin/env bash
# Without a display the program says so on one line of standard error, true to the case, and
# ends with status 4: no display variable set, or one set where no server answers.
source "$(dirname "$0")/lib.sh"
PATTERN=$1
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"
# A display number with no server: none of its socket.
n=90
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
one_line() {  # one_line TEXT: standard error is exactly one line, holding TEXT
  [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -qF -- "$1" "$WORK/err" || { cat "$WORK/err"; return 1; }
}
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=":$n" \
  "$PATTERN" >"$WORK/out" 2>"$WORK/err" </dev/null
check "a dead display: status 4" test $? -eq 4
check "one line naming it" one_line "cannot reach the display :$n (DISPLAY)"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
  "$PATTERN" >"$WORK/out" 2>"$WORK/err" </dev/null
check "no display set: status 4" test $? -eq 4
check "one line saying so" one_line "(DISPLAY and WAYLAND_DISPLAY are unset)"
env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=vgakit-none \
  "$PATTERN" >"$WORK/out" 2>"$WORK/err" </dev/null
check "a dead Wayland display: status 4" test $? -eq 4
check "one line naming it, none of Wayland's own" one_line "vgakit-none (WAYLAND_DISPLAY)"
check "nothing on standard output" test ! -s "$WORK/out"
e2e_finish
