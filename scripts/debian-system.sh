#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A Debian system of the project's own, made once with mmdebstrap from the
# Debian archive apt already uses and kept in ~/.cache/rodid-qtx/SYSTEM
# (later runs start in seconds):
#   debian13  Debian 13 ("trixie"), this machine's architecture: the Debian
#             13 stage (by default runs "./test.sh --stage": the default
#             preset built and tested, the Debian package built and checked
#             among its tests, then the Windows build)
#   i386      Debian 12 ("bookworm") for 32-bit x86, run natively by a 64-bit
#             x86 kernel: the calculation built with Debian's own GCC and its
#             x87 arithmetic (by default runs "scripts/architectures.sh --here")
#   unstable  Debian unstable ("sid"), the next Debian as it is being made:
#             the canary run before a release and when Qt moves (by default
#             brought up to the archive's unstable, then runs
#             "./test.sh --stage --linux": every Linux preset built and
#             tested). The archive's unstable Release may have expired (it
#             is valid for a week, and a mirror may be a copy of an older
#             day): its date is not checked there (apt's Check-Valid-Until),
#             its signature still is.
# The tree is copied into it (without build/), and there, in a private
# mount namespace, so that nothing stays mounted however it ends, runs
# COMMAND. Runs as root, or through sudo. With --tools, only installs on
# this machine what the system is made with. A folder RODID_SECRETS names
# (a release's keys, outside the tree) is seen inside, read-only, as
# /run/rodid-secrets, and nowhere else.
# Usage: scripts/debian-system.sh SYSTEM [COMMAND [ARG...]]   (COMMAND runs in the copy)
#        scripts/debian-system.sh SYSTEM --tools
set -euo pipefail
usage="usage: scripts/debian-system.sh debian13|i386|unstable [COMMAND [ARG...] | --tools]"
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
system=$1
shift
# What each system is: its suite, its architecture (empty: this machine's),
# the packages it starts with, the command it runs by default, and whether
# its suite is a released one (with updates and security archives).
released=1 aptopts=()
# scripts/deps.sh, run inside, adds the rest.
stage_base=(build-essential cmake ninja-build git ca-certificates locales)
case $system in
  debian13)
    suite=trixie arch=
    base=("${stage_base[@]}")
    default=(./test.sh --stage) ;;
  i386)
    suite=bookworm arch=i386
    base=(build-essential cmake ninja-build libgtest-dev ccache)
    default=(scripts/architectures.sh --here) ;;
  unstable)
    suite=unstable arch= released=
    base=("${stage_base[@]}")
    aptopts=('Acquire::Check-Valid-Until "false"')
    default=(bash -euc 'export DEBIAN_FRONTEND=noninteractive
      apt-get -q update && apt-get -q -y full-upgrade
      exec ./test.sh --stage --linux') ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/.." && pwd)

. "$here/apt.sh"
tools=(mmdebstrap rsync)
# mmdebstrap checks with arch-test that this machine runs a foreign system.
[ -z "$arch" ] || tools+=(arch-test)
apt_install "scripts/debian-system.sh $system" "${tools[@]}"
[ "${1:-}" != --tools ] || exit 0

cache=$HOME/.cache/rodid-qtx
root=$cache/$system
debian_archive
sources=("deb $mirror $suite main")
if [ -n "$released" ]; then
  sources+=("deb $mirror $suite-updates main" "deb $security $suite-security main")
  where="$mirror $suite $suite-updates
$security $suite-security"
else
  where="$mirror $suite${aptopts:+ (${aptopts[*]})}"
fi
# What the system was made from: a change makes it anew.
setup="$suite${arch:+ $arch}
$where
apt ${base[*]}"
marker=$root/.rodid-ready
if [ "$(cat "$marker" 2>/dev/null)" != "$setup" ]; then
  echo "Making the $system system in $root (once; a few minutes)"
  apt_as_root rm -rf "$root"
  mkdir -p "$cache"
  # (mmdebstrap keeps its apt options in the system, for later runs too.)
  apt_as_root mmdebstrap --variant=apt --quiet ${arch:+--architectures=$arch} \
    "${aptopts[@]/#/--aptopt=}" --include="$(IFS=,; echo "${base[*]}")" "$suite" "$root" \
    "${sources[@]}"
  printf '%s' "$setup" | apt_as_root tee "$marker" >/dev/null
fi

# The tree as it stands, committed or not, without its builds; the stage's
# own builds are kept between runs.
apt_as_root mkdir -p "$root/src/rodid-qtx"
apt_as_root rsync -a --delete --exclude=/build/ --exclude=/dist/ "$tree/" "$root/src/rodid-qtx/"
# The caller's date for every timestamp, where it set one; else CMake takes
# the last commit's, as here. (Not set without need: fontconfig takes it
# for its caches' dates, and would find Debian's own caches stale.)
epoch=${SOURCE_DATE_EPOCH:-}

[ $# -gt 0 ] || set -- "${default[@]}"
# In a mount namespace of its own: its mounts go when its last process
# ends, however the stage ends.
apt_as_root unshare --mount --propagation private --fork -- bash -euc '
  root=$1 epoch=$2 cache=$3 secrets=$4
  shift 4
  # A mount of its own, so that inside, / is one (unshare needs that).
  mount --bind "$root" "$root"
  mount --rbind /dev "$root/dev"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount -t tmpfs tmpfs "$root/tmp"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount -t tmpfs tmpfs "$root/run"
  if [ -n "$secrets" ]; then
    mkdir -p "$root/run/rodid-secrets"
    mount --bind "$secrets" "$root/run/rodid-secrets"
    mount -o remount,bind,ro "$root/run/rodid-secrets"
  fi
  # The system'"'"'s own caches (Qt for Windows) outlive a remade system.
  mkdir -p "$cache" "$root/root/.cache/rodid-qtx"
  mount --bind "$cache" "$root/root/.cache/rodid-qtx"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    TERM="${TERM:-dumb}" LANG=C.UTF-8 RODID_STAGE=1 ${epoch:+SOURCE_DATE_EPOCH=$epoch} \
    bash -c "cd /src/rodid-qtx && exec \"\$@\"" stage "$@"
' stage "$root" "$epoch" "$cache/$system-cache" "${RODID_SECRETS:-}" "$@"
