#!/usr/bin/env bash
# cc.sh VGAKIT_CC BUILD: vgakit-cc as cc is called: it refuses an output that is one of its
# inputs, takes every word after -- as a file, gives each source folder's "GFX.H" its own gfx.h,
# stops its compiler and removes its temporary folder on SIGINT, SIGTERM and SIGHUP, and answers
# in one line, not a traceback. run.sh --dos gives two programs of one name their own outputs.
set -uo pipefail
cc=$1
export VGAKIT_BUILD=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/vgakit-cc-test.XXXXXX")
failed=0
trap '[ $failed -eq 0 ] && rm -rf "$work" || echo "work folder kept: $work"' EXIT
cd "$work" || exit 1
check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failed=1; fi
}

mkdir ga gb
for d in a b; do
  printf '#include <stdio.h>\n#include "GFX.H"\nint main(void) { puts(WHO); return 0; }\n' >g$d/game.c
  printf '#include "GFX.H"\nconst char *who_%s(void) { return WHO; }\n' $d >g$d/$d.c
  printf '#define WHO "%s"\n' $d >g$d/gfx.h
done
printf '#include <stdio.h>\nconst char *who_a(void);\nconst char *who_b(void);\n%s\n' \
  'int main(void) { printf("%s %s\n", who_a(), who_b()); return 0; }' >main.c

"$cc" --headless /dev/null main.c ga/a.c gb/b.c -o both 2>build.log && ./both >out 2>&1
check "each source folder's GFX.H is its own gfx.h" test "$(cat out)" = "a b"

cp main.c main.keep
for output in main.c ga/a.c; do
  "$cc" main.c ga/a.c gb/b.c -o $output 2>err
  status=$?
  check "-o $output, one of the inputs: refused with a non-zero status, in one line" \
    test $status -ne 0 -a "$(cat err)" = "vgakit-cc: input file '$output' is the same as output file '$output'"
done
ln main.c linked.c
"$cc" -c ga/a.c -o ga/a.c 2>err; s1=$?
"$cc" linked.c -o main.c 2>/dev/null; s2=$?
check "-c over its source, and a link to the output: refused too" test $s1 -ne 0 -a $s2 -ne 0
check "and the sources are as they were" cmp main.c main.keep
check "the source compiled with -c is as it was" grep -q who_a ga/a.c

cp main.c ./-main.c
"$cc" --headless /dev/null -o dash -- -main.c ga/a.c gb/b.c 2>err && ./dash >out
check "-- ends the options: -main.c is a source" test "$(cat out)" = "a b"
"$cc" --nosuch main.c 2>err
check "an unknown option before --: status 2 and one line" test $? -eq 2 -a "$(wc -l <err)" -eq 1

# A file that no read can take: root may open it and its read fails, anyone else may not open it.
ln -s /proc/self/clear_refs unreadable.c
"$cc" unreadable.c 2>err
check "a source that cannot be read: one line that names it, no traceback" \
  test "$(wc -l <err)" -eq 1 -a -n "$(grep -E 'unreadable.c: (Invalid argument|Permission denied)$' err)"

# A compiler that takes long and has a child of its own (as gcc has cc1 and ld): the signal to
# vgakit-cc alone stops both, and its temporary folder goes.
cat >slowcc <<EOS
#!/bin/sh
sleep 300 &
echo "\$\$ \$!" >"$work/compiler.pids"
wait
EOS
chmod +x slowcc
mkdir tmp
for sig in TERM HUP INT; do
  rm -f compiler.pids
  TMPDIR=$work/tmp VGAKIT_CC=$work/slowcc "$cc" main.c -o slow 2>err &
  pid=$!
  for _ in $(seq 600); do [ -s compiler.pids ] && break; sleep 0.05; done
  kill -$sig $pid
  wait $pid
  status=$?
  check "SIG$sig: vgakit-cc ends as the signal ends it, saying so" \
    test $status -gt 128 -a "$(cat err)" = "vgakit-cc: stopped by SIG$sig"
  # The signal reaches the whole group at once; a loaded machine may take a moment to end the
  # compiler's own child.
  alive=1
  for _ in $(seq 200); do
    alive=0
    for p in $(cat compiler.pids); do
      # A process ended but not yet reaped (a zombie) has ended.
      state=$(cut -d' ' -f3 "/proc/$p/stat" 2>/dev/null) || continue
      [ "$state" != Z ] && alive=1
    done
    [ $alive -eq 0 ] && break
    sleep 0.05
  done
  for p in $(cat compiler.pids); do kill "$p" 2>/dev/null; done
  check "SIG$sig: the compiler and its child end with it" test $alive -eq 0
  check "SIG$sig: its temporary folder too" test -z "$(ls tmp)"
done

# run.sh --dos: game.c of two folders, at once, are two programs with their own outputs.
"$root/run.sh" --dos ga/game.c --headless /dev/null >out.a 2>run.log &
a=$!
"$root/run.sh" --dos gb/game.c --headless /dev/null >out.b 2>>run.log &
b=$!
wait $a; sa=$?
wait $b; sb=$?
check "run.sh --dos ga/game.c and gb/game.c at once: each runs its own" \
  test $sa -eq 0 -a $sb -eq 0 -a "$(cat out.a)" = a -a "$(cat out.b)" = b
exit $failed
