#!/usr/bin/env bash
# bench/web.sh [WEB_BUILD]: the browser build in Debian's headless chromium (bench/web.mjs).
#
# 1. Size: every program's wasm and JavaScript (main script and worker), raw and gzipped.
#    Target: tecleo at most 60 KB gzipped; as one file (single/tecleo.html of a build without
#    threads, which tests/web/run.sh writes) at most 100 KB gzipped.
# 2. The start click to the first presented frame, tecleo's page loaded 10 times and started
#    once loaded. Target: median 100 ms.
# 3. Idle CPU: tecleo left on its text screen for 10 s, then in mode 13h with no key held for
#    10 s, utime + stime of every chromium process, with the threads that took most of it
#    (DedicatedWorker: the program's; chromium: the page's own). Targets: at most 3% of one core
#    on the text screen, 2% in mode 13h.
# 4. Key to presented frame: the cursor keys pressed 40 times in mode 13h (each held 100 ms);
#    from the page's keydown event to the first frame presented after it. Target: a median of
#    0.7 of a 70 Hz frame plus one animation frame of the browser (10 + 16.7 = 26.7 ms).
#
# WEB_BUILD defaults to build/web (tests/web/run.sh or ./run.sh --web builds it; the Asyncify
# variant: cmake --preset web -B build/web-asyncify -DVGAKIT_WEB_ASYNCIFY=ON); puppeteer-core
# comes from tests/web (npm ci there).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/web}"
[ -f "$build/tecleo/tecleo.html" ] || { echo "no web build at $build: run tests/web/run.sh"; exit 2; }
[ -d "$here/tests/web/node_modules/puppeteer-core" ] || (cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$here/bench/web.mjs" "$build"
