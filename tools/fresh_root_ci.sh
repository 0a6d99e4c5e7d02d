#!/usr/bin/env bash
# tools/fresh_root_ci.sh [--user] [COMMAND]: COMMAND (default: CI=true .ci/run) on a clean clone
# of this checkout's HEAD, inside a fresh minimal Debian 12 root (mmdebstrap, git and sudo
# only) with a clean environment: what a new user's machine has. As root, or with --user as a
# user with sudo rights. Needs root and mmdebstrap; the root is removed afterwards.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
user=""
[ "${1:-}" = --user ] && { user=newuser; shift; }
cmd=${1:-CI=true .ci/run}
[ "$(id -u)" -eq 0 ] || { echo "fresh_root_ci.sh: needs root" >&2; exit 2; }
source "$here/tools/deps.sh"
need_packages mmdebstrap || exit 2
root=$(mktemp -d "${TMPDIR:-/tmp}/vgakit-fresh.XXXXXX")
cleanup() {
  for m in dev/shm dev/pts dev sys proc; do umount "$root/$m" 2>/dev/null; done
  findmnt -rn -o TARGET | grep -qF "$root/" || rm -rf "$root"
}
trap cleanup EXIT
mmdebstrap --variant=minbase --include=git,sudo bookworm "$root" >"$root.log" 2>&1 ||
  { echo "fresh_root_ci.sh: mmdebstrap failed, see $root.log" >&2; exit 2; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc sys dev dev/pts dev/shm; do mount --bind "/$m" "$root/$m" || exit 2; done
git clone -q "$here" "$root/srv/vgakit" || exit 2
clean=(env -i LANG=C.UTF-8 TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
if [ -n "$user" ]; then
  chroot "$root" useradd -m -s /bin/bash "$user"
  echo "$user ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/$user"
  chroot "$root" chown -R "$user" /srv/vgakit
  chroot "$root" "${clean[@]}" runuser -l "$user" -c "cd /srv/vgakit && $cmd"
else
  chroot "$root" "${clean[@]}" HOME=/root bash -c "cd /srv/vgakit && $cmd"
fi
status=$?
echo "fresh_root_ci.sh: status $status" >&2
exit $status
