#!/usr/bin/env bash
# tests/web/run.sh [SUITE]: the browser tests. Installs what is missing (Debian's emscripten,
# nodejs and chromium; puppeteer-core through npm), builds every program for the web and the
# headless host's reference frames, and runs the pages in headless chromium; SUITE runs only
# the suites whose names hold it. Where chromium or puppeteer-core cannot be installed, says so
# and skips, and fails under CI. One line per stage; the output in build/logs/.
set -uo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$here"
source tools/deps.sh
source tools/stages.sh
export VGAKIT_WEB_SUITE=${1:-}

# cannot NAME WHY COMMAND...: a stage the tests need from outside; without it they cannot run.
cannot() {
  local name=$1 why=$2
  shift 2
  if under_ci; then
    stage "$name" "$@" && return 0
    echo "tests/web: FAILED, the browser tests cannot run under CI: $why"
    exit 1
  fi
  local start=$SECONDS
  "$@" >"$(log_name "$name")" 2>&1 </dev/null && { stage_line "$name" ok $((SECONDS - start)); return 0; }
  skip_note "tests/web" "the browser tests did not run: $why (see $(log_name "$name"))"
  exit 0
}

stage "web: packages" need_packages "${BUILD_PACKAGES[@]}" emscripten libgtest-dev libgmock-dev \
  python3-pil || exit 1
node_and_npm() {
  command -v node >/dev/null || need_packages nodejs || return 1
  command -v npm >/dev/null || need_packages npm ca-certificates
}
cannot "web: npm" "npm cannot be installed" node_and_npm
cannot "web: chromium" "Debian's chromium cannot be installed" need_packages chromium chromium-sandbox
cannot "web: puppeteer-core" "puppeteer-core cannot be installed from the npm registry" \
  bash -c 'cd tests/web && npm ci --no-audit --no-fund --loglevel=error'

# The reference frames come from the native debug build, which also draws the examples' pictures,
# and from a DOS program of tests/dos on the headless host, its captures turned into PPM.
references="$(mktemp -d)"
client="$(mktemp -d)"
trap 'status=$?; rm -rf "$references" "$client"
  [ -z "${STAGES_OWNER:-}" ] || { (exit $status); stages_summary; }' EXIT
reference_frames() {
  cmake --preset debug &&
    cmake --build --preset debug -j8 --target web_reference make_assets vgakit-cc &&
    build/debug/examples/web_reference "$references" &&
    build/debug/tools/vgakit-cc/vgakit-cc --headless tests/dos/conio.script tests/dos/conio.c \
      -o "$references/conio" &&
    (cd "$references" && ./conio >/dev/null) || return 1
  for shot in conio-greeting conio-key; do
    /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2])' \
      "$references/$shot.png" "$references/$shot.ppm" || return 1
  done
}
stage "web: reference frames" reference_frames || exit 1

# Both builds: the program on its own thread, and on the page's thread through Asyncify.
assets=-DVGAKIT_MAKE_ASSETS="$here/build/debug/examples/make_assets"
export NODE_PATH=/usr/share/nodejs
stage "web: build (threads)" \
  bash -c 'cmake --preset web "$1" && cmake --build --preset web -j8' - "$assets" || exit 1
stage "web: build (asyncify)" bash -c 'cmake --preset web -B build/web-asyncify \
  -DVGAKIT_WEB_ASYNCIFY=ON "$1" && cmake --build build/web-asyncify -j8' - "$assets" || exit 1
# A user's own program, through the installed CMake package.
stage "web: build a client" bash -c 'cmake --install build/web --prefix "$1/vgakit" &&
  cmake -S tests/web/client -B "$1/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -Dvgakit_DIR="$1/vgakit/lib/cmake/vgakit" && cmake --build "$1/build"' - "$client" || exit 1

status=0
for build in build/web build/web-asyncify; do
  stage "web: DOS pages, single files (${build#build/})" bash -c '
    "$1/tools/vgakit-cc/vgakit-cc" --web tests/dos/conio.c -o "$1/dos-conio" &&
    "$1/tools/vgakit-cc/vgakit-cc" --web tests/web/far_constant.c -o "$1/dos-far-constant" &&
    { "$1/tools/vgakit-cc/vgakit-cc" --web tests/web/far_computed.c -o "$1/dos-far-computed" \
        2>"$1/far-computed.warnings" || { cat "$1/far-computed.warnings"; false; }; } &&
    "$1/tools/vgakit-cc/vgakit-cc" --web --title "A \"tone\" & <more>" tests/web/tone.c -o "$1/dos-tone" &&
    "$1/tools/vgakit-cc/vgakit-cc" --web tests/dos/blaster.c -o "$1/dos-blaster" &&
    { [ -f "$1/tecleo/tecleo.worker.js" ] || { mkdir -p "$1/single" &&
      node host/web/single_file.mjs "$1/tecleo/tecleo.html" "$1/single/tecleo.html" &&
      node host/web/single_file.mjs "$1/examples/fades.html" "$1/single/fades.html"; }; }' \
    - "$build" || { status=1; continue; }
  node_stage "web: tests (${build#build/})" "tests/web/run.sh" \
    tests/web/browser_test.mjs "$here/$build" "$references" "$client/build" || status=1
  node_stage "web: sound card (${build#build/})" "tests/web/run.sh" \
    tests/web/mix_test.mjs "$here/$build" || status=1
done
exit $status
