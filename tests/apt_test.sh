#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The signed APT repository as a Debian user meets it, in a fresh Debian
# system of this machine's release (made once with mmdebstrap and kept in
# ~/.cache/rodid-qtx/apt-test/, unpacked anew for each run), with
# throwaway keys:
# - the repository added (file://) with its keyring and sources entry;
#   apt-get update and apt-get install rodid-qtx install the program and
#   its dependencies, and the installed program says there is no display;
# - a newer version published: apt-get upgrade installs it;
# - a Packages file changed after signing: apt refuses it, and nothing is
#   installed or upgraded;
# - the repository signed with another key: apt refuses that too.
# The package is this build's (cpack); the newer ones are it with the next
# Debian revisions.
# Usage: tests/apt_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/harness/throwaway_keys.sh"
. "$here/../scripts/apt.sh"
require mmdebstrap gpg apt-ftparchive dpkg-deb unshare
. /etc/os-release
suite=${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# This release's fresh system: made once, then unpacked for each run. Its
# package lists are kept, so that an update fetches only what changed; the
# packages apt downloads are kept beside it.
debian_archive
sources=("deb $mirror $suite main" "deb $mirror $suite-updates main"
  "deb $security $suite-security main")
cache=$HOME/.cache/rodid-qtx/apt-test
base=$cache/$suite.tar
setup="mmdebstrap --variant=apt $suite ${sources[*]}"
mkdir -p "$cache/$suite-archives"
if [ "$(cat "$base.ready" 2>/dev/null)" != "$setup" ]; then
  echo "Making a fresh $suite system in $base (once; a minute or two)"
  rm -f "$base" "$base.ready"
  start=$SECONDS
  mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists "$suite" "$base" "${sources[@]}" \
    >"$work/mmdebstrap.log" 2>&1
  check "mmdebstrap makes the $suite system" "$?" 0 || { tail -n 30 "$work/mmdebstrap.log"; finish; exit; }
  echo "  made in $((SECONDS - start)) s"
  printf '%s' "$setup" >"$base.ready"
fi
root=$work/root
mkdir -p "$root"
tar -xf "$base" -C "$root" || { check "unpacking the $suite system" failed unpacked; finish; exit; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
# dpkg without a sync after each file, as in Debian's container images:
# the system is thrown away after the test.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
mkdir -p "$root/srv/rodid-qtx"

# in_system COMMAND: runs the shell COMMAND as root in the system, with the
# published repository at /srv/rodid-qtx, in a mount namespace of its own
# whose mounts go with it; its output in $work/out, its exit code returned.
in_system() {
  local start=$SECONDS code
  unshare --mount --propagation private --fork -- bash -euc '
    root=$1 served=$2 archives=$3
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount -t tmpfs tmpfs "$root/tmp"
    mount --bind "$served" "$root/srv/rodid-qtx"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
      DEBIAN_FRONTEND=noninteractive bash -c "$4"
  ' in_system "$root" "$work/served" "$cache/$suite-archives" "$1" >"$work/out" 2>&1
  code=$?
  echo "  $1: exit code $code, $((SECONDS - start)) s"
  return "$code"
}
# installed: the installed version of rodid-qtx, or nothing.
installed() {
  in_system "dpkg-query -W -f '\${Status} \${Version}' rodid-qtx 2>/dev/null || true" >/dev/null
  sed -n 's/^install ok installed //p' "$work/out"
}
# tell_output: shows the last command's output, for a failed check.
tell_output() { tail -n 25 "$work/out" | sed 's/^/  | /'; }

# The package, and the next revisions of it.
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1)
check "cpack builds the package" "$?" 0 || tail -n 20 "$work/cpack.log"
deb=$(ls "$work"/cpack/rodid-qtx_*.deb 2>/dev/null | head -n 1)
version=$(dpkg-deb -f "$deb" Version)
case $version in
  1.0-1~deb*u1) ;;
  *) check "the package's version" "$version" "1.0-1~debNu1" ;;
esac
# revision N: the package as version 1.0-N, in $work/packages-N.
revision() {
  local n=$1 unpacked=$work/unpacked-$1
  mkdir -p "$work/packages-$n"
  if [ "$n" = 1 ]; then cp "$deb" "$work/packages-1/"; return; fi
  dpkg-deb -R "$deb" "$unpacked"
  sed -i "s/^Version: 1\.0-1~/Version: 1.0-$n~/" "$unpacked/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$unpacked" "$work/packages-$n/" >/dev/null
}
for n in 1 2 3; do revision "$n"; done
old_version=$version new_version=${version/1.0-1~/1.0-2~} next_version=${version/1.0-1~/1.0-3~}

# The keys, and each publication of the repository: published N KEY makes
# revision N's repository, signed with KEY, dated a day after the last.
mkdir -m 700 "$work/gnupg"
throwaway_gpg "$work/gnupg"
export RODID_APT_URL=file:///srv/rodid-qtx
day=0
published() {
  day=$((day + 1))
  SOURCE_DATE_EPOCH=$((1765000000 + day * 86400)) \
    "$here/../scripts/apt-repository.sh" "$work/packages-$1" "$work/repo-$1-$2" "$2" \
    >"$work/repository.log" 2>&1 || {
    check "apt-repository.sh makes revision $1's repository" failed made
    cat "$work/repository.log"
  }
}
# serve DIR: the repository the system sees is DIR, as published.
serve() {
  rm -rf "$work/served"
  cp -a "$1" "$work/served"
  chmod -R a+rX "$work/served"
}

# 1. Added as the documentation says, then installed.
published 1 "$gpg_key"
serve "$work/repo-1-$gpg_key"
cp "$work/served/rodid-qtx-archive-keyring.gpg" "$root/usr/share/keyrings/"
cp "$work/served/rodid-qtx-$suite.sources" "$root/etc/apt/sources.list.d/"
in_system "apt-get -q update"
check "apt-get update" "$?" 0 || tell_output
in_system "apt-get -q -y install rodid-qtx"
check "apt-get install rodid-qtx" "$?" 0 || tell_output
check "installed: $old_version" "$(installed)" "$old_version"
in_system "dpkg-query -W -f '\${db:Status-Abbrev}\n' qt6-qpa-plugins libqt6widgets6 fonts-liberation"
check "with its dependencies" "$(grep -c '^ii' "$work/out")" 3 || tell_output
in_system "rodid-qtx; echo \"exit code \$?\""
check "the installed program says there is no display" \
  "$(grep -c '^rodid-qtx: brak ekranu graficznego' "$work/out")" 1 || tell_output
check "and exits with 1" "$(tail -n 1 "$work/out")" "exit code 1"

# 2. A newer version published: an upgrade installs it.
published 2 "$gpg_key"
serve "$work/repo-2-$gpg_key"
in_system "apt-get -q update && apt-get -q -y upgrade"
check "apt-get update and upgrade" "$?" 0 || tell_output
check "upgraded: $new_version" "$(installed)" "$new_version"

# 3. The next one, its Packages changed after signing (the way a changed
# download would be): apt refuses the repository.
published 3 "$gpg_key"
tampered=$work/repo-3-$gpg_key
index=$tampered/dists/$suite/main/binary-$(dpkg-deb -f "$deb" Architecture)
sed -i 's/^Description: .*/Description: something else/' "$index/Packages"
gzip -9n <"$index/Packages" >"$index/Packages.gz"
serve "$tampered"
in_system "apt-get -q update"
check "a changed Packages: apt-get update fails" "$([ "$?" -ne 0 ] && echo yes)" yes || tell_output
check "saying the file is not the one signed" \
  "$(grep -ciE 'hash sum mismatch|unexpected size' "$work/out" | sed 's/^[1-9][0-9]*$/yes/')" yes ||
  tell_output
in_system "apt-get -q -y upgrade; apt-get -q -y install rodid-qtx"
check "nothing upgraded" "$(installed)" "$new_version"

# 4. The next one, signed with another key: refused too.
published 3 "$gpg_other"
serve "$work/repo-3-$gpg_other"
# (apt warns, keeps the index it had and exits with 0: a repository that
# was added before is not updated, rather than failed.)
in_system "apt-get -q update"
check "another key: apt refuses the new index, keeping the one it had" \
  "$(grep -c 'The repository is not updated' "$work/out")" 1 || tell_output
check "saying it cannot check the signature" \
  "$(grep -cE 'NO_PUBKEY|Missing key' "$work/out" | sed 's/^[1-9][0-9]*$/yes/')" yes || tell_output
in_system "apt-get -q -y upgrade; apt-get -q -y install rodid-qtx"
check "nothing upgraded" "$(installed)" "$new_version"
in_system "apt-cache policy rodid-qtx"
check "apt does not offer $next_version" "$(grep -c "$next_version" "$work/out")" 0 || tell_output

finish
