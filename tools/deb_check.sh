#!/usr/bin/env bash
# tools/deb_check.sh: makes the Debian package vgakit-dev with CPack from the release build and
# checks it. Its files must lie only under vgakit's paths in /usr. Then, as root, in a throwaway
# Debian root of this system's release (mmdebstrap, from this system's apt sources), apt
# installs it with the dependencies it declares alone, and tests/install/clients.sh builds the
# README's clients against /usr there and runs them. Nothing is installed on this system but the
# tools the check needs. Without root the install cannot be done: it says so and ends with 77.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source tools/deps.sh
root=$([ "$(id -u)" -eq 0 ] && echo yes || true)
need_packages "${BUILD_PACKAGES[@]}" dpkg-dev ${root:+mmdebstrap}
cmake --preset release >/dev/null
cmake --build --preset release -j8 >/dev/null
rm -f build/release/vgakit-dev_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(echo build/release/vgakit-dev_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "$deb: Depends: $(dpkg-deb -f "$deb" Depends)"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' >build/release/deb-files
tests/install/only_vgakit_paths.sh build/release/deb-files

if [ -z "$root" ]; then
  echo "deb_check: installing $deb in a throwaway root needs root (mmdebstrap); run it as root" >&2
  exit 77
fi
# The release's name, for the throwaway root.
. /etc/os-release
# The hooks run inside the new root with /proc, /sys and /dev mounted; /dev/null as the target
# keeps nothing of it.
mmdebstrap --variant=required --quiet \
  --customize-hook="copy-in $deb $here/tests/install /tmp" \
  --customize-hook='chroot "$1" apt-get install -y -qq --no-install-recommends /tmp/'"$(basename "$deb")"' cmake make pkg-config groff-base >/dev/null' \
  --customize-hook='chroot "$1" /tmp/install/clients.sh /usr "" '"$version" \
  "$VERSION_CODENAME" /dev/null
echo "deb_check: $deb installs on a clean $PRETTY_NAME and the clients build against /usr"
