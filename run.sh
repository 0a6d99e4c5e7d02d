#!/usr/bin/env bash
# ./run.sh NAME [ARGUMENTS]: installs what is missing, builds NAME in Release when its sources
# changed and starts it in the current folder, where its screenshots and recordings go.
# ./run.sh --web NAME [--asyncify | --out DIR [--threads] | --single-file FILE]: builds NAME for
# the browser and serves it, or writes it out.
# ./run.sh --web --dos FILES... [the same options]: the same for DOS sources.
# ./run.sh --dos FILES... [-- ARGUMENTS]: builds DOS sources with vgakit-cc and starts them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ "${1:-}" = --web ] && { shift; exec "$here/host/web/run_web.sh" "$@"; }
# VGAKIT_BUILD: another configured build folder to use (the tests use theirs).
build="${VGAKIT_BUILD:-$here/build/release}"

# Each program and where the build puts it.
declare -A where=(
  [tecleo]=tecleo [raton]=raton [pattern]=pattern [vgapic]=tools/vgapic
  [fades]=examples [cycling]=examples [shapes]=examples [sprites]=examples [showpcx]=examples)

usage() {
  cat <<USAGE
usage: run.sh NAME [ARGUMENTS]   builds NAME in Release when needed and starts it
  from any folder; screenshots (F12) and recordings (F11) go to the current folder.
       run.sh --dos FILES... [-- ARGUMENTS]   builds DOS sources with vgakit-cc, starts them
       run.sh --web NAME [--out DIR | --single-file FILE]   builds NAME for a browser and
         serves it on 127.0.0.1, or writes the page to DIR, or as one HTML file to FILE
       run.sh --web --dos FILES... [--out DIR | --single-file FILE]   the same for DOS sources

programs:  tecleo (the keyboard demo), raton (the mouse demo)
examples:  fades, cycling, shapes, sprites, showpcx (each ends with Esc)
tools:     vgapic (the picture tool; vgapic --help tells all), pattern (a test pattern)

examples:
  run.sh tecleo
  VGAKIT_SQUARE_PIXELS=1 run.sh sprites
  run.sh vgapic picture.pcx -o picture.png
  run.sh --dos game.c
USAGE
}

# Builds the target named in the build folder, its output on standard error only.
build() {
  source "$here/tools/deps.sh"
  need_packages "${BUILD_PACKAGES[@]}"
  {
    # A configured tree reconfigures itself when a CMake file changed.
    [ -f "$build/CMakeCache.txt" ] || (cd "$here" && cmake --preset release)
    cmake --build "$build" -j"$(nproc)" --target "$1"
  } >&2
}

if [ $# -eq 0 ] || [ "$1" = --help ] || [ "$1" = -h ]; then
  usage
  exit 0
fi
if [ "$1" = --dos ]; then
  shift
  files=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do files+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  [ ${#files[@]} -gt 0 ] || { echo "run.sh: --dos needs source files" >&2; exit 2; }
  build vgakit-cc
  # A folder for each list of sources, by their full paths: game.c of two folders are two
  # programs. Built beside and renamed over, so that one still running keeps its own file.
  key=$(for f in "${files[@]}"; do realpath -m -- "$f"; done | sha1sum | cut -c1-16)
  mkdir -p "$build/dos-programs/$key"
  exe="$build/dos-programs/$key/$(basename "${files[0]%.*}")"
  "$build/tools/vgakit-cc/vgakit-cc" "${files[@]}" -o "$exe.$$" >&2 ||
    { status=$?; rm -f "$exe.$$"; exit $status; }
  mv -f "$exe.$$" "$exe"
  exec "$exe" "$@"
fi
name=$1
shift
[ -n "${where[$name]+set}" ] || {
  echo "run.sh: no program named '$name' (run.sh --help lists them)" >&2
  exit 2
}
exe="$build/${where[$name]}/$name"

# Up to date: no source of the checkout is newer than the program (screenshots, recordings and
# other files saved there do not count).
stale() {
  [ -x "$exe" ] || return 0
  [ -n "$(find "$here" \( -path "$here/build*" -o -name .git -o -name node_modules \) -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.in' -o -name '*.cmake' \
    -o -name CMakeLists.txt -o -name CMakePresets.json \) -newer "$exe" -print -quit)" ]
}

if stale; then
  build "$name"
  touch "$exe"  # up to date even when the build had nothing to do for it
fi
exec "$exe" "$@"
