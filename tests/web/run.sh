#!/usr/bin/env bash
# tests/web/run.sh: the browser tests. Installs what is missing (Debian's emscripten, nodejs and
# chromium; puppeteer-core through npm), builds every program for the web and the headless
# host's reference frames, and runs the pages in headless chromium. Where chromium or
# puppeteer-core cannot be installed, says so and skips.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$here"
source tools/deps.sh
skip() {
  echo "tests/web: SKIPPED, the browser tests did not run: $*" >&2
  exit 0
}

need_packages "${BUILD_PACKAGES[@]}" emscripten libgtest-dev libgmock-dev python3-pil
command -v node >/dev/null || need_packages nodejs
command -v npm >/dev/null || need_packages npm || skip "npm cannot be installed"
need_packages chromium || skip "Debian's chromium cannot be installed"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error) ||
  skip "puppeteer-core cannot be installed from the npm registry"

# The reference frames come from the native debug build, which also draws the examples' pictures,
# and from a DOS program of tests/dos on the headless host, its captures turned into PPM.
cmake --preset debug >/dev/null
cmake --build --preset debug -j8 --target web_reference make_assets vgakit-cc
references="$(mktemp -d)"
trap 'rm -rf "$references"' EXIT
build/debug/examples/web_reference "$references"
build/debug/tools/vgakit-cc/vgakit-cc --headless tests/dos/conio.script tests/dos/conio.c \
  -o "$references/conio"
(cd "$references" && ./conio >/dev/null)
for shot in conio-greeting conio-key; do
  /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2])' \
    "$references/$shot.png" "$references/$shot.ppm"
done

# Both builds: the program on its own thread, and on the page's thread through Asyncify.
assets=-DVGAKIT_MAKE_ASSETS="$here/build/debug/examples/make_assets"
cmake --preset web "$assets" >/dev/null
cmake --build --preset web -j8
cmake --preset web -B build/web-asyncify -DVGAKIT_WEB_ASYNCIFY=ON "$assets" >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build/web-asyncify -j8
# A user's own program, through the installed CMake package.
client="$(mktemp -d)"
trap 'rm -rf "$references" "$client"' EXIT
cmake --install build/web --prefix "$client/vgakit" >/dev/null
cmake -S tests/web/client -B "$client/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -Dvgakit_DIR="$client/vgakit/lib/cmake/vgakit" >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build "$client/build"

for build in build/web build/web-asyncify; do
  echo "tests/web: $build"
  "$build/tools/vgakit-cc/vgakit-cc" --web tests/dos/conio.c -o "$build/dos-conio"
  "$build/tools/vgakit-cc/vgakit-cc" --web tests/web/far_constant.c -o "$build/dos-far-constant" \
    2>/dev/null
  node tests/web/browser_test.mjs "$here/$build" "$references" "$client/build"
done
