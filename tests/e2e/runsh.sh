#!/usr/bin/env bash
# run.sh started from another folder: the usage and an unknown name without any build, the
# program's standard output holding exactly its bytes (the build's on standard error), and its
# F12 files in the folder it was started from.
source "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
export VGAKIT_BUILD=$1  # the tests' own build folder
start_xvfb
mkdir -p "$WORK/elsewhere" && cd "$WORK/elsewhere" || exit 1

"$ROOT/run.sh" --help >"$WORK/help" 2>"$WORK/help.err"
check "--help ends with 0" test $? -eq 0
lists() { grep -q "tecleo.*raton" "$WORK/help" && grep -q "fades, cycling, shapes, sprites, showpcx" "$WORK/help"; }
check "the usage lists the programs and examples" lists
check "and builds nothing" test ! -s "$WORK/help.err"
"$ROOT/run.sh" >"$WORK/bare" 2>&1
check "no arguments: the same usage" cmp "$WORK/bare" "$WORK/help"
"$ROOT/run.sh" nosuch >"$WORK/nosuch" 2>"$WORK/nosuch.err"
check "an unknown name ends with 2" test $? -eq 2
check "with one line of its own and nothing built" \
  test "$(cat "$WORK/nosuch.err")" = "run.sh: no program named 'nosuch' (run.sh --help lists them)" \
  -a ! -s "$WORK/nosuch"

touch "$ROOT/tecleo/tecleo.cpp"  # out of date: run.sh builds it first
E2E_WINDOW_WAIT=120 start_app "$ROOT/run.sh" tecleo
check "the build's output went to standard error" grep -q "tecleo" "$WORK/err"
sleep 0.5
xdotool key F12
for _ in $(seq 100); do [ -s vgakit-0001.png ] && break; sleep 0.05; done
check "F12 saves into the folder run.sh was started from" test -s vgakit-0001.png
xdotool key a
sleep 0.3
xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
wait_app
check "Esc ends it with status 0" ended_with 0
tecleo_texts "$WORK/texts"
check "standard output holds exactly the program's bytes" cmp "$WORK/texts" "$WORK/out"

# A screenshot saved in the checkout is no source: the program starts without a build.
shot="$ROOT/vgakit-e2e-$$.png"
touch "$shot"
start_app "$ROOT/run.sh" tecleo
rm -f "$shot"
check "a screenshot in the checkout builds nothing" test ! -s "$WORK/err"
kill "$APP_PID"
wait_app
e2e_finish
