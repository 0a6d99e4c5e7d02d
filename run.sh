#!/usr/bin/env bash
# ./run.sh <program> [arguments]: installs what is missing, builds in Release and starts the program.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ "${1:-}" = --web ] && { shift; exec "$here/host/web/run_web.sh" "$@"; }
source "$here/tools/deps.sh"
name="${1:-tecleo}"
[ $# -gt 0 ] && shift
need_packages "${BUILD_PACKAGES[@]}"
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release -j"$(nproc)" --target "$name"
exe="$here/build/release/$name/$name"
[ -x "$exe" ] || exe="$(find "$here/build/release" -type f -name "$name" -perm -u+x | head -n1)"
[ -n "$exe" ] && [ -x "$exe" ] || { echo "run.sh: no program named '$name'" >&2; exit 2; }
exec "$exe" "$@"
