#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and builds the README's client against it; the
# client, started with no display, must say so and end with status 4; the DOS program built by
# vgakit_add_dos_program runs headless to its exit status.
set -euo pipefail
build=$1
sanitize=$2  # the sanitizers the build tree was made with, as -fsanitize takes them, or empty
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
flags=()
if [ -n "$sanitize" ]; then
  flags=(-DCMAKE_C_FLAGS=-fsanitize=$sanitize -DCMAKE_CXX_FLAGS=-fsanitize=$sanitize
         -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=$sanitize)
fi
cmake -S "$(dirname "$0")" -B "$work/client" -DCMAKE_PREFIX_PATH="$work/prefix" "${flags[@]}" >/dev/null
cmake --build "$work/client" >/dev/null
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$work/client/hello" 2>"$work/err" </dev/null
status=$?
set -e
cat "$work/err"
[ "$status" -eq 4 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no display" "$work/err"
# The DOS program reads its key from the script and ends with exit's status.
set +e
"$work/client/hello_dos"
status=$?
set -e
[ "$status" -eq 5 ]
echo "2 passed, 0 failed"
