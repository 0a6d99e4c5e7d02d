#!/usr/bin/env bash
# tools/clang_build.sh: the whole project built with clang and clang++ in build/clang, with the
# debug preset's settings (AddressSanitizer and UndefinedBehaviorSanitizer), then every test.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source tools/deps.sh
source tools/stages.sh
stage "packages (clang)" need_packages "${TEST_PACKAGES[@]}" || exit 1
stage "configure (clang)" env CC=clang CXX=clang++ cmake -S . -B build/clang \
  -DCMAKE_BUILD_TYPE=Debug -DVGAKIT_SANITIZE=ON -DVGAKIT_BENCH=OFF || exit 1
stage "build (clang)" cmake --build build/clang -j8 || exit 1
ctest_stage "tests (clang)" "ctest --test-dir build/clang --output-on-failure" \
  --test-dir build/clang -j8 --timeout 600
