#!/usr/bin/env bash
# run.sh CASE VGAKIT_CC: builds one DOS-style program of this folder with vgakit-cc for the
# headless host, runs it with its script in a fresh folder and checks its status, its output,
# its frames and its files.
set -uo pipefail
case_name=$1
cc=$2
here="$(cd "$(dirname "$0")" && pwd)"
PY=/usr/bin/python3  # Debian's, which has PIL
work=$(mktemp -d "${TMPDIR:-/tmp}/vgakit-dos.XXXXXX")
failed=0
trap '[ $failed -eq 0 ] && rm -rf "$work" || echo "work folder kept: $work"' EXIT
cd "$work"

check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failed=1; fi
}
picture() { $PY "$here/check_picture.py" "$@"; }
output_is() { printf '%b' "$1" | cmp - out; }

script="$here/$case_name.script"
[ -f "$script" ] || script=/dev/null
source=$(ls "$here/$case_name".c "$here/$case_name".cpp 2>/dev/null | head -n1)
"$cc" --headless "$script" "$source" -o prog 2>build.log ||
  { cat build.log; echo "FAIL: build"; exit 1; }
case $case_name in
  files)
    mkdir data
    printf 'first\r\nsecond\r\n\x1ajunk\r\n' >data/levels.txt
    printf '7' >highscores.dat ;;
esac
./prog >out 2>err
status=$?
cat err

case $case_name in
  turboc)
    check "Turbo C: ends with status 0" test $status -eq 0
    check "its handler saw Esc" output_is 'keys 1\n'
    check "the far constant's band in DAC colour 1" \
      picture turboc.png 0 0 255 0 0 159 199 255 0 0 160 0 0 0 0 319 199 0 0 0
    check "the old C was warned about, not refused" grep -q "implicit-int" build.log ;;
  watcom)
    check "Watcom: ends with status 0" test $status -eq 0
    check "1000 ticks at 1000 Hz, every 55th chained to the BIOS's 18.2 Hz" \
      grep -qE '^ticks 10[0-9][0-9] chained 18 bios 1[89]$' out
    check "flat A0000h" picture watcom.png 0 0 170 0 0 319 99 170 0 0 0 100 0 0 0 ;;
  djgpp)
    check "DJGPP: ends with status 0" test $status -eq 0
    check "18 BIOS ticks at 46Ch; the mode at 449h" output_is 'waited 18 ticks, mode 3\n'
    check "near pointer and _farpokeb rows" \
      picture djgpp.png 0 50 0 170 0 319 50 0 170 0 0 150 255 255 85 0 100 0 0 0
    check "B8000h on the text screen" grep -q '^near and far  ' <(sed -n 3p djgpp.txt) ;;
  conio)
    check "conio: ends with status 0" test $status -eq 0
    check "kbhit polled, getch read, clock counted half a second, left shift held" \
      output_is 'Press a keyKey a after polls shift 2 2half a second: 10 ticks\n'
    check "printf at gotoxy(5, 3) in mode 13h" test "$($PY "$here/lit_rows.py" conio-greeting.png)" = "16 23"
    check "and at gotoxy(5, 5)" test "$($PY "$here/lit_rows.py" conio-key.png)" = "16 39" ;;
  files)
    check "files: exit(3) ends it with status 3" test $status -eq 3
    check "text mode, another case, 8.3 name, atexit" \
      output_is 'first\nsecond\n2 lines, score 7\nbye\n'
    check "a text file written with CRLF" cmp <(printf 'one\r\ntwo\r\n') OUT.TXT ;;
  own)
    check "own names: ends with status 0" test $status -eq 0
    check "its gotoxy, sleep and round" output_is 'moves 13 round 3 sqrt 4\n' ;;
  sound)
    check "sound: ends with status 0" test $status -eq 0
    # Each tone from the first one's start, in ms, and its frequency (1193182 / divisor). The
    # first starts when the program's start-up is done, which under a slow sanitizer can be a
    # spin step of the clock later.
    check "440 Hz for 100 ms, 50 ms of silence, 880 Hz for 200 ms" cmp - \
      <(awk 'NR == 1 { t0 = $1 } { printf "%d %d\n", ($1 - t0) / 1000000, $2 }' sound.txt) <<'TONES'
0 440
100 0
150 880
350 0
TONES
    ;;
  asm)
    check "inline assembly: int 21h AH 4Ch ends it with status 7" test $status -eq 7
    check "in from 3DAh and 21h, int 16h's key" output_is 'status 08 mask 00 key 1E61\n'
    check "int 10h set mode 13h, out set DAC colour 5" picture asm.png 0 0 0 255 255 319 199 0 255 255 ;;
  cxx)
    check "C++: main's status" test $status -eq 2
    check "std::cout and random(1)" output_is 'C++ 0\n' ;;
  *)
    echo "no case $case_name"; exit 2 ;;
esac
exit $failed
