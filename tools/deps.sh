# Installs the Debian packages named, only those that are missing, through sudo when not root
# (sudo asks for the user's password). One line per phase on standard error; apt's own output
# is shown only when a step fails.
need_packages() {
  local missing=() p status
  while read -r p status; do
    [ "$status" = "installed" ] || missing+=("$p")
  done < <(for p in "$@"; do
    printf '%s %s\n' "$p" "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)"
  done)
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=() log
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  log=$(mktemp "${TMPDIR:-/tmp}/vgakit-apt.XXXXXX")
  echo "Installing ${missing[*]}: updating the package lists..." >&2
  if "${sudo[@]}" apt-get update -qq >"$log" 2>&1; then
    echo "Installing ${missing[*]}..." >&2
    # sudo starts with a clean environment: the variable goes in as part of the command.
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
      rm -f "$log"
      return 0
    fi
  fi
  cat "$log" >&2
  rm -f "$log"
  echo "Could not install ${missing[*]}; as root: apt-get install ${missing[*]}" >&2
  return 1
}

# clang's sanitizer runtimes, a package of their own since Debian 12 (libclang-rt-14-dev), which
# --no-install-recommends leaves out; older releases keep them in libclang-common-N-dev.
clang_runtime() {
  local v
  v=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p')
  if [ -n "$v" ] && ! apt-cache show "libclang-rt-$v-dev" >/dev/null 2>&1; then
    echo "libclang-common-$v-dev"
  else
    echo "libclang-rt-${v:-14}-dev"
  fi
}

BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev libx11-dev libxext-dev python3)
BUILD_PACKAGES+=(libadplug-dev)  # its OPL3 emulator, the FM chip's sound (host/audio)
BUILD_PACKAGES+=(libclang-dev)  # vgakit-int16, the rewrite behind vgakit-cc --int16
# The tests' own: GoogleTest, the private X server and what drives and photographs it, the
# picture tools they compare with, and clang with its sanitizer runtimes (vgakit-cc compiles
# inline assembly with clang; tools/clang_build.sh builds everything with it).
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev xvfb xdotool imagemagick
  x11-xserver-utils x11-utils python3-pil netpbm graphicsmagick clang "$(clang_runtime)"
  groff-base)  # the manual pages rendered by the install test
