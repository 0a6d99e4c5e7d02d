#!/usr/bin/env bash
# only_vgakit_paths.sh LIST: fails, naming them, when files of LIST (paths from the prefix, one a
# line) lie outside vgakit's own folders and names.
set -euo pipefail
stray=$(grep -Ev '^(include/vgakit/|lib/libvgakit_[a-z0-9_]+\.a$|lib/cmake/vgakit/|lib/pkgconfig/vgakit(-headless)?\.pc$|bin/|share/)' "$1" || true)
[ -z "$stray" ] || { echo "installed outside vgakit's paths:"; echo "$stray"; exit 1; }
echo "vgakit's paths only: $(wc -l <"$1") files"
