#!/usr/bin/env bash
# clients.sh PREFIX SANITIZE VERSION: checks an installed vgakit in PREFIX (a fresh prefix, or
# /usr where the Debian package is installed) as a user meets it: one version everywhere,
# manual pages that name every option of --help, and the README's clients built against it with
# CMake and with make and pkg-config. The desktop client, started with no display, must say so
# and end with status 4; the headless client and the DOS program built by
# vgakit_add_dos_program run to their exit statuses.
set -euo pipefail
prefix=$1
sanitize=$2  # the sanitizers the installed libraries were built with, as -fsanitize takes them
version=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
pass() { passed=$((passed + 1)); }

# The version, from each tool and package.
[ "$("$prefix/bin/vgakit-cc" --version)" = "vgakit-cc $version" ]
[ "$("$prefix/bin/vgapic" --version)" = "vgapic $version" ]
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
[ "$(pkg-config --modversion vgakit)" = "$version" ]
[ "$(pkg-config --modversion vgakit-headless)" = "$version" ]
pass

# Each manual page renders without warnings and names every option its tool's --help lists.
for tool in vgakit-cc vgapic; do
  page=$prefix/share/man/man1/$tool.1
  text=$(groff -man -Tascii -P-cbou -ww "$page" 2>"$work/warnings")
  [ ! -s "$work/warnings" ] || { cat "$work/warnings"; exit 1; }
  for option in $("$prefix/bin/$tool" --help | grep -E '^ +-' |
                  awk '{ for (i = 1; i <= NF && $i ~ /^-/; i++) print $i }' | tr -d ,); do
    grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|$)" <<<"$text" ||
      { echo "$tool.1 does not name $option"; exit 1; }
  done
done
pass

flags=()
make_flags=()
if [ -n "$sanitize" ]; then
  flags=(-DCMAKE_C_FLAGS=-fsanitize=$sanitize -DCMAKE_CXX_FLAGS=-fsanitize=$sanitize
         -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=$sanitize)
  make_flags=(CFLAGS=-fsanitize=$sanitize CXXFLAGS=-fsanitize=$sanitize)
fi
cmake -S "$here" -B "$work/client" -DCMAKE_PREFIX_PATH="$prefix" -DVGAKIT_WANTED="$version" \
  "${flags[@]}" >/dev/null
cmake --build "$work/client" >/dev/null
mkdir "$work/make"
make -s -C "$work/make" -f "$here/Makefile" SRC="$here" "${make_flags[@]}" >/dev/null

# Without a display the desktop client says so on one line and ends with status 4.
for hello in "$work/client/hello" "$work/make/hello"; do
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$hello" 2>"$work/err" </dev/null
  status=$?
  set -e
  cat "$work/err"
  [ "$status" -eq 4 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no display" "$work/err"
  pass
done
# The headless client sees the pixel drawn and the program's status.
"$work/make/hello_headless"
pass
# The DOS program reads its key from the script and ends with exit's status.
set +e
"$work/client/hello_dos"
status=$?
set -e
[ "$status" -eq 5 ]
pass
echo "$passed passed, 0 failed"
