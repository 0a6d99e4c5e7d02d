#!/usr/bin/env bash
# ./test.sh: installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test, then the browser tests (tests/web/run.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
source tools/deps.sh
need_packages "${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xdotool imagemagick x11-xserver-utils x11-utils python3-pil netpbm clang graphicsmagick
cmake --preset debug
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug
# The browser tests: every program built for the web, in headless chromium.
tests/web/run.sh
