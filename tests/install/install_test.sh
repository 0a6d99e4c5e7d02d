#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, checks that it holds only vgakit's own paths and
# names, and checks it as a user meets it (clients.sh).
set -euo pipefail
build=$1
sanitize=$2  # the sanitizers the build tree was made with, as -fsanitize takes them, or empty
version=$3   # the project's version
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . ! -type d | sed 's|^\./||') >"$work/files"
"$here/only_vgakit_paths.sh" "$work/files"
"$here/clients.sh" "$work/prefix" "$sanitize" "$version"
