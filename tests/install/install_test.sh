#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and builds the README's client against it; the
# client, started with no display, must say so and end with status 4.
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
echo "1 passed, 0 failed"
