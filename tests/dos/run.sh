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
source=$(ls "$here/$case_name".c "$here/$case_name".cpp "$here/${case_name^^}.C" 2>/dev/null |
  head -n1)
# As the program's own makefile names it.
case $case_name in tcold | askname | heap) source="$here/${case_name^^}.C" ;; esac
flags=()
[ "$case_name" = int16 ] && flags=(--int16)
[ "$case_name" = long32 ] && flags=(--long32)
[ "$case_name" = overrun ] && flags=(-g -fsanitize=address,undefined)
"$cc" "${flags[@]}" --headless "$script" "$source" -o prog 2>build.log ||
  { cat build.log; echo "FAIL: build"; exit 1; }
case $case_name in
  files)
    mkdir data
    printf 'first\r\nsecond\r\n\x1ajunk\r\n' >data/levels.txt
    printf '7' >highscores.dat ;;
  int16 | long32)  # a 4x2 picture of 2 colours: the headers, the palette, the pixels
    $PY -c 'import struct, sys; sys.stdout.buffer.write(
      struct.pack("<2sIHHI", b"BM", 70, 0, 0, 62) +
      struct.pack("<IiiHHIIiiII", 40, 4, 2, 1, 8, 0, 8, 2835, 2835, 2, 2) +
      bytes([0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66, 0]) + bytes([9, 9, 9, 9, 0, 0, 0, 0]))' \
      >picture.bmp ;;
esac
# Standard input neither a file nor a pipe, as a terminal is: the console, the PC's keyboard.
./prog >out 2>err </dev/null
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
    check "text mode, another case, 8.3 name, open and filelength, found by patterns, paths in parts, atexit" \
      output_is 'first\nsecond\n2 lines, score 7, open 1 7 eof 1\ndated 1, again 1995 7 3 23:45:59, break 0, psp 1\nfound 0 LEVELS.TXT 22 then -1, 0 HIGHSC~1.DAT opens\nsplit 1F C: \\GAMES\\SPACE\\ LEVEL* .DAT, merged D:\\SAVE\\SLOT1.SAV\ncut 06 averyver .ext\nclusters of 64 sectors of 512\nrooted first\nbye\n'
    check "a text file written with CRLF" cmp <(printf 'one\r\ntwo\r\n') OUT.TXT
    check "folders made by mkdir with and without a mode" test -d SAVES/OLD
    check "C:\\ is the folder the program started in" cmp <(printf root) ROOT.TXT
    check "fread into a char: no --int16 suggested" test -z "$(grep -- --int16 build.log)" ;;
  own)
    check "own names: ends with status 0" test $status -eq 0
    check "its gotoxy, sleep and round" output_is 'moves 13 round 3 sqrt 4\n' ;;
  sound)
    check "sound: ends with status 0" test $status -eq 0
    # Each tone from the first one's start, in ms, and its frequency (1193182 / divisor). The
    # program's own time between its waits moves the clock only in spin steps of 1 ms, which a
    # slow sanitizer on a loaded machine may take: each tone within 2 ms of its place.
    check "440 Hz for 100 ms, 50 ms of silence, 880 Hz for 200 ms" awk '
      NR == FNR { want[FNR] = $1; hz[FNR] = $2; n = FNR; next }
      FNR == 1 { t0 = $1 }
      { ms = ($1 - t0) / 1000000; d = ms - want[FNR]; if (d < 0) d = -d
        if (FNR > n || $2 != hz[FNR] || d > 2) bad = 1; seen = FNR }
      END { exit bad || seen != n }' <(printf '0 440\n100 0\n150 880\n350 0\n') sound.txt
    check "and in the mixed recording: 440 Hz, then 880 Hz 150 ms after the first's start" \
      test "$($PY "$here/wav_tone.py" sound.wav 10 90 | cut -d' ' -f3) $($PY "$here/wav_tone.py" sound.wav 120 340 | cut -d' ' -f1,3)" = "440 150 880" ;;
  opl)
    check "FM card: ends with status 0" test $status -eq 0
    check "timer test: status 00h reset, C0h when timer 1 ran out; timer 2 unseen masked, A0h alone" \
      output_is 'found: 00 C0, masked 00, timer 2 A0\n'
    # The note from its first loud sample to its last: 500 ms held, then its release.
    read -r first last hz < <($PY "$here/wav_tone.py" opl.wav)
    check "A4 from the recording: 440 Hz" test "$hz" = 440
    check "held 500 ms and released within 100 ms" test $((last - first)) -ge 500 -a $((last - first)) -le 600 ;;
  blaster)
    check "sound card: ends with status 0" test $status -eq 0
    # The IRQs' times in the program's own 1 ms waits: a slow sanitizer's spin step may take one.
    check "BLASTER read, DSP reset and version; IRQs at each block's end; voice level 0 reads 00h" \
      $PY -c 'import re, sys; sys.exit(not re.fullmatch(sys.argv[1], open("out").read()))' \
      'DSP 2.01 at 220 irq 5 dma 1\nsingle: irq after (499|500|501) ms\nauto-init: irqs at (99|100|101) (199|200|201) (299|300|301) ms, 3 in all\nmuted: irq after (99|100|101) ms, voice 00\n'
    # From the recording, in ms from its first loud sample: where it sounds, at which frequency.
    tone() { $PY "$here/wav_tone.py" blaster.wav "$@"; }
    within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
    read -r first last hz < <(tone 0 590)
    check "one block of 5000 samples at 10 kHz: 500 ms of 500 Hz" \
      eval 'within $last 498 501 && test $hz = 500'
    read -r first last hz < <(tone 590 1200)
    check "auto-init: three blocks of 100 ms, 100 ms after the first" \
      eval 'within $first 599 602 && within $((last - first)) 298 301'
    check "the halves as they were when played: 1000 Hz, 250 Hz, then the refill's 625 Hz" \
      test "$(tone 610 690 | cut -d' ' -f3) $(tone 710 790 | cut -d' ' -f3) $(tone 810 890 | cut -d' ' -f3)" = "1000 250 625"
    check "stopped after leaving auto-init; the muted block silent" test "$(tone 910 1200)" = silent ;;
  go32)
    check "go32's handlers: ends with status 0" test $status -eq 0
    # Half a second holds 9 or 10 of the timer's ticks, whatever the phase it starts at.
    check "dosmemget; uclock's half second: 9 or 10 ticks, chained; F1, Up; DOS's blocks" \
      awk '/^back 3 3 ticks [0-9]+ bios [0-9]+ keys 3 getkey 13B getxkey 248 dos memory 1 0$/ &&
        $5 == $7 && ($5 == 9 || $5 == 10) \
        { ok = 1 } END { exit !ok }' out
    check "keys.h's K_F1 and K_EUp; __djgpp_base_address; free memory" \
      grep -qx 'names 1 base 1 free 1' out
    check "dosmemput's picture, _farnspokeb's row, movedata's bands" picture go32.png \
      0 0 0 170 170 319 99 0 170 170 0 100 0 0 0 0 150 255 255 85 319 150 255 255 85 \
      0 151 0 0 0 0 170 170 0 170 319 179 170 0 170 0 180 0 0 170 319 189 0 0 170 0 190 0 0 0 ;;
  msc)
    check "Microsoft C: ends with status 0" test $status -eq 0
    check "halloc past 64 KiB; 1Ch chained; the key; a handler's registers; time, date; a block" \
      output_is 'huge 0 7 ticks counted key 1E61 added 345 time ok date ok block 0 below A000h 0\n'
    check "_fmemset of half the screen in colour 4, green through the DAC" \
      picture msc.png 0 0 0 255 0 319 99 0 255 0 0 100 0 0 0 ;;
  clib)
    check "the C library's own functions: ends with status 0" test $status -eq 0
    check "string functions, rotations, heap checks, the coprocessor, handles, equipment, drive" \
      output_is 'LEVEL1.DAT pots 1 1 1\n00000018 78123456 80000000\n0 far tiles les 0 LEVEL 0\nheap 1 1\nmasked 1\nzero divide 1\nchop 2 -2\nnear 3\nfile time 1\nread 5 slot1, missing 2, exists 80, DOS 5.0 0005\nA: /DATA/ TILES .PCX c:GAME\\TILES.BAK\nstamps 1 1\nattributes 20 10 21 20, disk 0 1 64 512, none 15\nequipment 0023 0023, 640 KiB 640 640, drive 2 3 3 -1\n'
    check "the file written through a handle, its time set" \
      eval "cmp <(printf 'slot1') SAVE.DAT && test \"\$(date -r SAVE.DAT '+%F %T')\" = '1994-06-15 12:30:10'" ;;
  textio)
    check "text mode: ends with status 0" test $status -eq 0
    check "ungetch's key, the DAC, far strings, highvideo's, the box's and clrscr's attributes" \
      grep -q '^key u then a red 40 far VGA13 5 0 attributes 1F 17 17 info 07 3,20 25 ' \
        <(sed -n 7p textio.txt)
    check "delline: line B moved up into line A's row, the row below blank" \
      eval 'grep -q "^line B  " <(sed -n 20p textio.txt) && grep -q "^ *$" <(sed -n 21p textio.txt)'
    check "the box saved at 1, 1 put back at 31, 11" grep -q '^ \{32\}saved ' <(sed -n 12p textio.txt)
    check "and moved from there to 51, 15" grep -q '^ \{52\}saved ' <(sed -n 16p textio.txt)
    check "cgets: a line typed with a Backspace, echoed, its length" \
      eval 'grep -q "^ho *$" <(sed -n 9p textio.txt) && grep -q "^typed ho 2 " <(sed -n 10p textio.txt)'
    check "window: text wrapped and cleared inside it, places counted from its corner" \
      eval 'grep -q "^ \{59\}window wrap *$" <(sed -n 22p textio.txt) &&
        grep -q "^ \{59\}s here *$" <(sed -n 23p textio.txt) &&
        grep -q " window 7,2 7,2 60-70 4E 17 *$" <(sed -n 10p textio.txt)'
    check "bright text with its _cputs" grep -q '^bright ' <(sed -n 5p textio.txt) ;;
  bcpp)
    check "Borland C++: ends with status 0" test $status -eq 0
    check "asm with semicolons sets and reads the mode, two asm on a line; (...) handler chains" \
      output_is 'mode 19 then 3 key a presses 1\n'
    check "the class's band" picture bcpp.png 0 100 255 255 85 319 100 255 255 85 0 99 0 0 0 ;;
  bda)
    check "BIOS data area: ends with status 0" test $status -eq 0
    check "3 keys between head and tail, none after head = tail; shift at 417h; the mouse; 46Ch" \
      output_is 'waiting 3 first 1E61 left after 0 buttons 3 presses 1 at 160,100 same 1 1\n'
    check "the title written at B800h, row 1" grep -q '^BIOS DATA  ' <(sed -n 2p bda.txt) ;;
  dos4gw)
    check "DOS/4GW's host: ends with status 0" test $status -eq 0
    check "DOS printed the block's string; the block freed; too much refused with the largest" \
      output_is 'BLOCK freed 1, all of it refused 1, largest most\n'
    check "mode 13h through 0300h, the band through A000h's selector" \
      picture dos4gw.png 0 100 0 170 0 319 149 0 170 0 0 150 0 0 0 0 99 0 0 0 ;;
  pragma)
    check "Watcom's #pragma aux: ends with status 0" test $status -eq 0
    check "mode through AX and AL, a port both ways, DX:AX, bytes, union REGPACK and INTPACK" \
      output_is 'mode 19 mask 01 ticks 3 or 4 then 3, 80 columns, pack 42 1209\n'
    check "rep stosb's row in DAC colour 7" \
      picture pragma.png 0 100 255 0 255 319 100 255 0 255 0 99 0 0 0 0 101 0 0 0 ;;
  pseudo)
    check "pseudo-registers: ends with status 0" test $status -eq 0
    check "mode 13h by _AH and _AL; _FLAGS' carry; intr; its handler's registers; time, date" \
      output_is 'mode 19 carry 1 columns 40 dos 5.0 twice 42 7 1 clock ok\n'
    check "the banner at ES:BP in colour 9, columns 4 to 9 of row 2" \
      eval 'test "$($PY "$here/lit_rows.py" pseudo.png)" = "16 22" &&
        picture pseudo.png 33 16 85 85 255 31 16 0 0 0 80 16 0 0 0' ;;
  asm)
    check "inline assembly: int 21h AH 4Ch ends it with status 7" test $status -eq 7
    check "in from 3DAh and 21h, int 16h's key, BH from int 10h" \
      output_is 'status 08 mask 00 key 1E61 page 0\n'
    check "int 10h set mode 13h, out set DAC colour 5" picture asm.png 0 0 0 255 255 319 199 0 255 255 ;;
  long32)
    check "--long32: ends with status 0" test $status -eq 0
    check "long 4 bytes, int 4, long long 8, packed BMP headers 14 and 40: read, summed, wrapped" \
      output_is 'sizes 4 4 8 14 40\nbmp 4x2, 8 bits, pixels at 62\nchecksum 20\nwrapped -2147483648 frames 70000 big 1099511627776\n'
    check "nothing suggested" test -z "$(grep -- 'wants --' build.log)"
    "$cc" --headless "$script" "$source" -o plain 2>plain.log ||
      { cat plain.log; echo "FAIL: build without --long32"; exit 1; }
    check "without it, one line suggests it at the first fread" \
      grep -q -- ':48: BITMAPFILEHEADER read with fread.* wants --long32' plain.log ;;
  int16)
    check "--int16: ends with status 0" test $status -eq 0
    check "int 2 bytes, long 4, BMP headers 14 and 40: read, counted, copied, wrapped as on DOS" \
      cmp - out <<'OUT'
sizes 2 4 14 40
types 2 2 2 4 4 8 16
bmp 4x2, 8 bits, pixels at 62
palette 2211 0033
frames 4464
copied 62464
bits 9 300000
scores 7000 300 5 -20
long -2147483648 mode 13
OUT
    check "qsort's comparison kept as qsort calls it" \
      test -z "$(grep "incompatible.*pointer" build.log)"
    check "nothing suggested" test -z "$(grep -- 'wants --int16' build.log)"
    "$cc" --headless "$script" "$source" -o plain 2>plain.log ||
      { cat plain.log; echo "FAIL: build without --int16"; exit 1; }
    check "without it, one line suggests it at the first fread" \
      test "$(grep -c -- --int16 plain.log)/$(
        grep -c -- ':54: BITMAPFILEHEADER read with fread.* --int16$' plain.log)" = 1/1
    ./plain >out 2>err
    check "and the program reads, counts, copies and wraps with 32-bit int and 64-bit long" \
      cmp - out <<'OUT'
sizes 4 8 32 80
types 4 4 2 8 8 8 16
not a BMP
frames 70000
copied 128000
bits 9 300000
scores 7000 300 5 -20
long 2147483648 mode 13
OUT
    ;;
  halt)
    check "assembly in an included .C: ends with status 0" test $status -eq 0
    check "hlt waits for a tick; cli holds one until popf; pushf shows IF; sti lets it in" \
      output_is 'hlt 1, held 0, after popf 1, IF on 1 off 0, after sti 1\n' ;;
  colors)
    check "its own colour names: ends with status 0" test $status -eq 0
    check "its enumerators, macro, typedef and variables win; conio's others stay" \
      output_is 'own 7 1 8, macro 15, display 1, blink 2, border 40, conio 11\n' ;;
  farconst)
    check "far constants: ends with status 0" test $status -eq 0
    check "each form reaches the PC's memory" \
      output_is 'sum 2016345 row 200 or 77 long 88 text H\n'
    "$cc" -c "$source" -o farconst.o 2>>build.log
    check "through the views' symbols, which GCC vectorises stores to" \
      test "$(nm farconst.o | grep -cE ' w vgakit_dos_far_(A000|B800)$')" = 2 ;;
  overrun)
    check "under AddressSanitizer: the overrun stops it" test $status -ne 0
    check "after every view of the PC's memory" grep -q '^views 1 2 3 4 A B$' err
    check "as an overrun of the heap" grep -q 'heap-buffer-overflow' err
    check "at its own line" grep -q 'in main .*OVERRUN.C:29' err ;;
  beside)
    check "headers beside it and theirs, with Ctrl-Z and CRLF: ends with status 0" \
      test $status -eq 0
    check "each header read" output_is 'shades 16 20 23\n' ;;
  upperc)
    check "UPPERC.C built as C: ends with status 0" test $status -eq 0
    check "new and class as names, malloc uncast, enum arithmetic, its timer handler" \
      output_is 'new 3 class plain C shade 5 ticks yes\n' ;;
  cxx)
    check "C++: main's status" test $status -eq 2
    check "std::cout, random(1) and std::cin from the keyboard" output_is 'C++ 0 level 7\n' ;;
  wrap)
    check "wrap: ends with status 0" test $status -eq 0
    check "a row above the screen at offset FEC0h of A000h, each way" \
      output_is 'above the screen: 7 7 7 8 8 8 9 9 9\n'
    # Rows from 103 on are at negative 16-bit offsets.
    check "MK_FP at file scope, the far constant and MK_FP of a variable, above and past 32767" \
      picture wrap.png 50 50 0 0 170 50 150 0 0 170 150 50 0 170 0 150 150 0 170 0 \
      250 50 0 170 170 250 199 0 170 170 ;;
  tcold)
    check "void main: status 0, though its last call left 3" test $status -eq 0
    check "NULL as a number, inline at -O0, its own PI, textmode from mode 13h, itoa, setmem" \
      output_is 'null 0 1 2 name 1 clamp 0 9 PI 3.0 mode 3 3\nitoa -1234 ffffffc8 101 ab*****\n' ;;
  tcpp)
    check "Turbo C++: void main ends with status 0" test $status -eq 0
    check "iostream.h, fstream.h, iomanip.h, strstrea.h and new.h, quietly" \
      eval "output_is 'scores  420007\nlevel 1a\n' && ! grep -q warning build.log"
    check "the file written through ofstream" cmp <(printf '42 7\n') SCORES.DAT
    if command -v clang++ >/dev/null; then
      VGAKIT_CXX=clang++ "$cc" --headless "$script" "$source" -o prog-clang 2>build-clang.log
      check "and built by clang++" test -x prog-clang
      ./prog-clang >out 2>err
      check "clang++'s void main: status 0 and the same output" \
        test $? -eq 0 -a "$(cat out)" = $'scores  420007\nlevel 1a'
    fi ;;
  graph)
    check "graph.h: ends with status 0" test $status -eq 0
    check "the modes' sizes; 16-colour VGA fails, mode 13h has 25 rows; _getpixel; the DAC entry remapped; text" \
      output_is 'config 320x200 256 colours 40x25 mode 19 vga 1, text 0x0 80x25 mode 3\nvres 0 mres 25 pixel 4 old 2A0000 text 1 white 0\nready 0000 key 1E61 ticks passed\n'
    # Filled and bordered rectangles, the border flood-filled, filled and bordered ellipses, a
    # line, colour 1 remapped to white, a row from the far heap.
    check "shapes, fill, line, palette" picture graph.png 30 25 170 0 0 60 25 0 170 0 \
      80 25 170 0 170 105 25 0 0 0 130 25 170 85 0 170 25 170 85 0 190 10 170 85 0 \
      190 25 0 0 0 50 150 0 170 170 300 150 255 255 255 250 199 85 85 255 319 0 255 255 255 ;;
  vbe)
    check "VESA path: ends with status 0" test $status -eq 0
    check "every VESA step fails cleanly, mode 13h taken; PI, PI2 and _go32_my_ds" \
      output_is 'info 4F00 mapping -1 ldt -1 base -1 limit -1\nmode 13h, PI 3.14159 PI2 1.57080, my ds 5\n'
    check "the circle, its mark at PI2" \
      picture vbe.png 210 100 85 85 255 160 50 85 85 255 160 150 255 85 85 160 100 0 0 0 ;;
  askname)
    check "console input: ends with status 0" test $status -eq 0
    check "gets, scanf with fflush(stdin), fgets, getchar to Ctrl-Z: the lines as edited" \
      output_is 'What is your name? Hello, ann!\nYour age? Your town? ann is 52 in ten years, in rome.\nMore? 4 more\n'
    check "echoed on the screen: Backspace erased, Esc dropped the line, Ctrl-Z shown" cmp - \
      <(sed -n 1,9p askname.txt | sed 's/ *$//') <<'SCREEN'
What is your name? ann
Hello, ann!
Your age? 42 years
Your town? pa\
rome
ann is 52 in ten years, in rome.
More? ab
c^Z
4 more
SCREEN
    printf 'bob\n7\n' | ./prog >out 2>err
    check "a pipe on standard input stays the program's input" test $? -eq 0 -a \
      "$(head -n1 out)" = 'What is your name? Hello, bob!' ;;
  heap)
    check "tolerant heap: ends with status 0" test $status -eq 0
    check "the blocks kept theirs; realloc of a freed block handed out a new one" \
      output_is 'kept new clean\n'
    check "one warning, naming the first bad call" \
      test "$(grep -c . err)/$(grep -c ': free(0x[0-9a-f]*): not a block of the heap' err)" = 1/1 ;;
  modex)
    check "Mode X: ends with status 0" test $status -eq 0
    check "320 x 240" $PY -c 'from PIL import Image; import sys
sys.exit(any(Image.open(f).size != (320, 240) for f in ("modex-a.png", "modex-b.png")))'
    check "plane 0 red, the others blue, green from row 120 on" picture modex-a.png \
      0 0 170 0 0 1 0 0 0 170 3 0 0 0 170 4 0 170 0 0 0 239 170 0 0 3 239 0 170 0
    check "flipped: the diagonal drawn a pixel at a time" picture modex-b.png \
      0 0 255 255 255 100 100 255 255 255 239 239 255 255 255 1 0 0 0 0 300 10 0 0 0 ;;
  bios)
    check "BIOS pixels: ends with status 0" test $status -eq 0
    check "every pixel read back with AH 0Dh, printed by DOS AH 09h on both screens" \
      output_is 'READ BACK 64000 OF 64000\r\nREAD BACK 64000 OF 64000\r\nDONE'
    check "the count in mode 13h, over the bands: R's first row" \
      picture bios.png 0 0 255 255 255 7 0 0 0 0 7 8 0 0 170
    check "and on the text screen" cmp <(sed -n 1,2p bios.txt | sed 's/ *$//') \
      <(printf 'READ BACK 64000 OF 64000\nDONE\n')
    check "eight bands written with AH 0Ch" picture bios.png 40 50 0 0 170 120 50 0 170 0 \
      200 50 170 0 0 280 50 170 85 0 40 150 85 85 255 120 150 85 255 85 200 150 255 85 85 \
      319 199 255 255 85 ;;
  *)
    echo "no case $case_name"; exit 2 ;;
esac
exit $failed
