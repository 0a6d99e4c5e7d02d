#!/usr/bin/env bash
# tools/clang_build.sh: the whole project built with clang and clang++ in build/clang, with the
# debug preset's settings (AddressSanitizer and UndefinedBehaviorSanitizer), then every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source tools/deps.sh
need_packages "${BUILD_PACKAGES[@]}" clang libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xdotool imagemagick x11-xserver-utils x11-utils python3-pil netpbm graphicsmagick
CC=clang CXX=clang++ cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=Debug -DVGAKIT_SANITIZE=ON \
  -DVGAKIT_BENCH=OFF
cmake --build build/clang -j8
ctest --test-dir build/clang --output-on-failure -j8 --timeout 600
