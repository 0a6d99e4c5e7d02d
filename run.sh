#!/usr/bin/env bash
# ./run.sh <program> [arguments]: installs what is missing, builds in Release and starts the program.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ "${1:-}" = --web ] && { shift; exec "$here/host/web/run_web.sh" "$@"; }
source "$here/tools/deps.sh"
# ./run.sh --dos FILES... [-- ARGUMENTS]: builds DOS sources with vgakit-cc and starts them.
if [ "${1:-}" = --dos ]; then
  shift
  files=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do files+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  [ ${#files[@]} -gt 0 ] || { echo "run.sh: --dos needs source files" >&2; exit 2; }
  need_packages "${BUILD_PACKAGES[@]}"
  cmake --preset release -S "$here" >/dev/null
  cmake --build --preset release -j"$(nproc)" --target vgakit-cc >/dev/null
  mkdir -p "$here/build/release/dos-programs"
  exe="$here/build/release/dos-programs/$(basename "${files[0]%.*}")"
  "$here/build/release/tools/vgakit-cc/vgakit-cc" "${files[@]}" -o "$exe"
  exec "$exe" "$@"
fi
name="${1:-tecleo}"
[ $# -gt 0 ] && shift
need_packages "${BUILD_PACKAGES[@]}"
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release -j"$(nproc)" --target "$name"
exe="$here/build/release/$name/$name"
[ -x "$exe" ] || exe="$(find "$here/build/release" -type f -name "$name" -perm -u+x | head -n1)"
[ -n "$exe" ] && [ -x "$exe" ] || { echo "run.sh: no program named '$name'" >&2; exit 2; }
exec "$exe" "$@"
