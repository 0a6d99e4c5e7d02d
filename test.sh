#!/usr/bin/env bash
# ./test.sh: installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test, then the browser tests (tests/web/run.sh).
# One line per stage; the full output in build/logs/, named at the end with every failure.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
source tools/deps.sh
source tools/stages.sh
stage packages need_packages "${TEST_PACKAGES[@]}" || exit 1
stage "configure (debug)" cmake --preset debug || exit 1
stage "build (debug)" cmake --build --preset debug -j"$(nproc)" || exit 1
ctest_stage "tests (debug)" "ctest --preset debug --output-on-failure" --preset debug
status=$?
# The browser tests: every program built for the web, in headless chromium.
tests/web/run.sh || status=1
exit $status
