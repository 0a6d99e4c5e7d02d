#!/usr/bin/env bash
# host/web/run_web.sh NAME [--asyncify | --out DIR [--threads] | --single-file FILE]: builds the
# program NAME for the browser and serves its page on 127.0.0.1 (PORT, 8000 by default), with
# threads (--asyncify: without). --out writes a folder any static server can host, built without
# threads, which need two headers of the server (--threads: with them); --single-file writes one
# HTML file, which also runs from disk. Installs Debian's emscripten and nodejs when missing.
# host/web/run_web.sh --dos FILES... [OPTIONS]: the same for DOS sources, built with the web
# build's vgakit-cc --web.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/deps.sh"
usage="run.sh --web NAME|--dos FILES... [--asyncify | --out DIR [--threads] | --single-file FILE]"
name="${1:?usage: $usage}"
shift
dos=()
if [ "$name" = --dos ]; then
  # From the folder run.sh was started in, as the build runs from the checkout.
  while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do dos+=("$(realpath -m "$1")"); shift; done
  [ ${#dos[@]} -gt 0 ] || { echo "run.sh --web --dos: no source files" >&2; exit 2; }
  name="$(basename "${dos[0]%.*}")"
fi
again="${dos[*]+--dos ${dos[*]}}"
again="${again:-$name}"
out=""
single=""
threads=""
asyncify=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$(realpath -m "${2:?--out needs a folder}")"; shift 2 ;;
    --single-file) single="$(realpath -m "${2:?--single-file needs a file}")"; shift 2 ;;
    --threads) threads=1; shift ;;
    --asyncify) asyncify=1; shift ;;
    *) echo "run.sh --web: unknown option '$1' ($usage)" >&2; exit 2 ;;
  esac
done
[ -z "$threads" ] || [ -n "$out" ] || { echo "run.sh --web: --threads goes with --out" >&2; exit 2; }
[ -z "$single" ] || [ -z "$threads" ] ||
  { echo "run.sh --web: a single file cannot hold a threaded build (its worker)" >&2; exit 2; }
# Served here, the page has its headers and its thread; written out, it needs none.
build="$here/build/web"
variant=()
if [ -n "$asyncify" ] || { [ -n "$out$single" ] && [ -z "$threads" ]; }; then
  build="$here/build/web-asyncify"
  variant=(-DVGAKIT_WEB_ASYNCIFY=ON)
fi
cd "$here"  # the presets are read from the current folder

need_packages "${BUILD_PACKAGES[@]}" emscripten
command -v node >/dev/null || need_packages nodejs
# The examples' pictures are drawn at build time by a native make_assets.
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release -j8 --target make_assets >&2
cmake --preset web -S "$here" -B "$build" "${variant[@]}" >/dev/null
if [ ${#dos[@]} -gt 0 ]; then
  NODE_PATH=/usr/share/nodejs cmake --build "$build" -j8 --target vgakit-cc >&2
  folder="$build/dos-programs/$name"
  rm -rf "$folder"
  "$build/tools/vgakit-cc/vgakit-cc" --web "${dos[@]}" -o "$folder" >&2
  page="$folder/index.html"
else
  NODE_PATH=/usr/share/nodejs cmake --build "$build" -j8 --target "$name" >&2 || {
    echo "run.sh --web: no program named '$name' builds for the web" >&2
    exit 2
  }
  page="$(find "$build" -name "$name.html" -print -quit)"
  [ -n "$page" ] || { echo "run.sh --web: no page for '$name'" >&2; exit 2; }
  folder="$(dirname "$page")"
fi

if [ -n "$single" ]; then
  node "$here/host/web/single_file.mjs" "$page" "$single"
  echo "$single"
  [ -n "$out" ] || exit 0
fi
if [ -z "$out" ]; then
  exec node "$here/host/web/serve.mjs" "$folder" "${PORT:-8000}" "$(basename "$page")"
fi
mkdir -p "$out"
for f in "$name.html" "$name.js" "$name.wasm" "$name.worker.js" "$name.data"; do
  [ -f "$folder/$f" ] && cp "$folder/$f" "$out/"
done
cp "$page" "$out/index.html"
if [ ${#variant[@]} -eq 0 ]; then
  cat >"$out/HEADERS.txt" <<NOTE
$name runs its program on a thread of its own, which browsers allow only to a page served
with these two headers (on every file of this folder):

    Cross-Origin-Opener-Policy: same-origin
    Cross-Origin-Embedder-Policy: require-corp

Without them the page says so and does not start. A build that needs neither:
./run.sh --web $again --out DIR
NOTE
else
  echo "$name needs no particular headers: any static server will do." >"$out/HEADERS.txt"
fi
echo "$out/index.html"
