#!/usr/bin/env bash
# host/web/run_web.sh NAME [--out DIR] [--asyncify]: builds the program NAME for the browser and
# serves its page on 127.0.0.1 (PORT, 8000 by default), or with --out writes a folder any static
# server can host. --asyncify builds it without threads, for servers that cannot send the two
# headers threads need. Installs Debian's emscripten and nodejs when missing.
# host/web/run_web.sh --dos FILES... [--out DIR] [--asyncify]: the same for DOS sources, built
# with the web build's vgakit-cc --web.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/deps.sh"
name="${1:?usage: run.sh --web NAME|--dos FILES... [--out DIR] [--asyncify]}"
shift
dos=()
if [ "$name" = --dos ]; then
  while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do dos+=("$1"); shift; done
  [ ${#dos[@]} -gt 0 ] || { echo "run.sh --web --dos: no source files" >&2; exit 2; }
  name="$(basename "${dos[0]%.*}")"
fi
again="${dos[*]+--dos ${dos[*]}}"
again="${again:-$name}"
out=""
build="$here/build/web"
variant=()
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="${2:?--out needs a folder}"; shift 2 ;;
    --asyncify) build="$here/build/web-asyncify"; variant=(-DVGAKIT_WEB_ASYNCIFY=ON); shift ;;
    *) echo "run.sh --web: unknown option '$1'" >&2; exit 2 ;;
  esac
done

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
./run.sh --web $again --out DIR --asyncify
NOTE
else
  echo "$name needs no particular headers: any static server will do." >"$out/HEADERS.txt"
fi
echo "$out/index.html"
