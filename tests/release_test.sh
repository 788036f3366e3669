#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/release.sh with throwaway keys, in a scratch copy of the tree:
# - each bad key stops it before anything is built or written to dist/,
#   saying which key or file is at fault;
# - around packages built already (--packages), its OpenPGP signatures:
#   SHA256SUMS.asc and the tarball's, and the APT repository's InRelease and
#   Release.gpg, each checked with the public key alone; one byte changed
#   makes a bad signature; sha256sum --check passes over the list;
# - unsigned, the same files but the signatures, byte for byte, and no
#   signature or keyring; no password or secret key anywhere in dist/.
# Usage: tests/release_test.sh SOURCE_DIR
set -uo pipefail
source=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/harness/throwaway_keys.sh"
require gpg gpgv openssl osslsigncode apt-ftparchive dpkg-deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -m 700 "$work/keys" "$work/gnupg"
throwaway_authenticode "$work/keys"
throwaway_gpg "$work/gnupg"
gpg --batch --export "$gpg_key" >"$work/public.gpg"
printf 'not the password' >"$work/keys/wrong"

# The tree as it stands, committed in a repository of its own, with its
# set-up stubbed: a build that starts is told by a stub cmake.
tree=$work/tree
mkdir -p "$tree"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 tar -cf - --) | tar -xf - -C "$tree"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/deps.sh"
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s/built"\nexit 1\n' "$work" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
export PATH=$work/bin:$PATH
cp "$work/keys/signer.p12" "$tree/inside.p12"
(cd "$tree" && git init -q && git add -A . ':!inside.p12' &&
  GIT_COMMITTER_DATE=@1765000000 git -c user.name=test -c user.email=test@example.org \
    commit -q --date=@1765000000 -m release) || check "the scratch repository" failed made

# release ARGS...: runs release.sh in the scratch tree, with the settings
# in $environment, its stderr in $work/err, leaving the exit code in $code.
environment=()
release() {
  (cd "$tree" && env "${environment[@]}" ./scripts/release.sh "$@") >"$work/out" 2>"$work/err"
  code=$?
}
# An earlier release in dist/, which a refused one must leave as it is.
old_release() {
  rm -rf "$tree/dist" "$work/built"
  mkdir -p "$tree/dist"
  echo "the earlier release" >"$tree/dist/SHA256SUMS"
}

keys=$work/keys
# name | settings | arguments | what stderr must say (a regex)
cases=(
  "a wrong password||--p12 $keys/signer.p12 --p12-password-file $keys/wrong|the password does not open $keys/signer.p12"
  "a key id not in the keyring||--gpg-key 0123456789ABCDEF0123456789ABCDEF01234567|no secret key 0123456789ABCDEF0123456789ABCDEF01234567 in the keyring"
  "an expired certificate||--p12 $keys/expired.p12 --p12-password-file $keys/password|expired.p12 (CN *= *Rodid QTX throwaway expired) has expired"
  "a certificate not for code signing||--p12 $keys/tls.p12 --p12-password-file $keys/password|tls.p12 (CN *= *Rodid QTX throwaway tls) is not for code signing"
  "a key file inside the tree||--p12 $tree/inside.p12 --p12-password-file $keys/password|the PKCS#12 file $tree/inside.p12 lies inside the tree"
  "a password file inside the tree||--p12 $keys/signer.p12 --p12-password-file $tree/README.md|the password file $tree/README.md lies inside the tree"
  "a keyring inside the tree|GNUPGHOME=$tree|--gpg-key $gpg_key|the keyring (GNUPGHOME) $tree lies inside the tree"
  "no password||--p12 $keys/signer.p12|--p12 needs --p12-password-file FILE or RODID_P12_PASSWORD"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name settings arguments says <<<"$row"
  old_release
  read -ra environment <<<"$settings"
  read -ra args <<<"$arguments"
  release "${args[@]}"
  environment=()
  check "$name: exit code" "$code" 1
  check "$name: says so" "$(grep -c -- "$says" "$work/err")" 1 || sed 's/^/  | /' "$work/err"
  check "$name: and that nothing was written" "$(grep -c '; nothing was written to dist/$' "$work/err")" 1
  check "$name: nothing built" "$([ -e "$work/built" ] && echo built || echo no)" no
  check "$name: dist/ as it was" "$(ls "$tree/dist") $(cat "$tree/dist/SHA256SUMS")" \
    "SHA256SUMS the earlier release"
  check "$name: no release half made" "$(ls -d "$tree"/build/release.* 2>/dev/null | wc -l)" 0
done

# Packages built already: a Debian package for Debian 12 and the Windows
# files, stand-ins as release.sh takes them as they are.
packages=$work/packages
mkdir -p "$packages" "$work/deb/DEBIAN"
cat >"$work/deb/DEBIAN/control" <<'EOF'
Package: rodid-qtx
Version: 1.0-1~deb12u1
Architecture: amd64
Maintainer: Rodid QTX developers <throwaway@example.org>
Description: stand-in
EOF
SOURCE_DATE_EPOCH=1765000000 dpkg-deb --root-owner-group -Zxz --build "$work/deb" \
  "$packages/rodid-qtx_1.0-1~deb12u1_amd64.deb" >/dev/null
echo installer >"$packages/rodid-qtx-1.0-win64.exe"
echo zip >"$packages/rodid-qtx-1.0-win64.zip"

old_release
release --packages "$packages" --gpg-key "$gpg_key"
check "signed: exit code" "$code" 0 || sed 's/^/  | /' "$work/err"
cp -a "$tree/dist" "$work/signed"
dist=$work/signed
for f in SHA256SUMS SHA256SUMS.asc rodid-qtx-1.0.tar.gz rodid-qtx-1.0.tar.gz.asc \
  rodid-qtx_1.0-1~deb12u1_amd64.deb rodid-qtx-1.0-win64.exe rodid-qtx-1.0-win64.zip \
  apt/dists/bookworm/Release apt/dists/bookworm/InRelease apt/dists/bookworm/Release.gpg \
  apt/dists/bookworm/main/binary-amd64/Packages apt/pool/bookworm/rodid-qtx_1.0-1~deb12u1_amd64.deb \
  apt/rodid-qtx-archive-keyring.gpg apt/rodid-qtx-bookworm.sources; do
  check "signed: dist/$f" "$([ -f "$dist/$f" ] && echo yes)" yes
done
check "signed: no Debian 13 suite without its package" "$([ -e "$dist/apt/dists/trixie" ] && echo yes)" ""

# Checked as a user checks, with the public key alone.
verify() { gpgv --keyring "$1" "$2" ${3:+"$3"} 2>&1; }
for file in SHA256SUMS rodid-qtx-1.0.tar.gz; do
  result=$(verify "$work/public.gpg" "$dist/$file.asc" "$dist/$file")
  check "gpgv accepts $file.asc" "$(grep -c 'Good signature from "Rodid QTX throwaway' <<<"$result")" 1
done
result=$(verify "$dist/apt/rodid-qtx-archive-keyring.gpg" "$dist/apt/dists/bookworm/InRelease")
check "the repository's keyring accepts InRelease" "$(grep -c 'Good signature' <<<"$result")" 1
result=$(verify "$dist/apt/rodid-qtx-archive-keyring.gpg" "$dist/apt/dists/bookworm/Release.gpg" \
  "$dist/apt/dists/bookworm/Release")
check "and Release.gpg" "$(grep -c 'Good signature' <<<"$result")" 1
check "the keyring holds the public key alone" \
  "$(gpg --batch --list-packets "$dist/apt/rodid-qtx-archive-keyring.gpg" | grep -c 'secret key packet')" 0
check "the sources entry names the keyring" \
  "$(grep -cx 'Signed-By: /usr/share/keyrings/rodid-qtx-archive-keyring.gpg' "$dist/apt/rodid-qtx-bookworm.sources")" 1

# One byte changed: a bad signature.
cp "$dist/SHA256SUMS" "$work/changed"
printf '%s' "$(head -c 1 "$work/changed" | tr '0-9a-f' '1-9a-f0')" |
  dd of="$work/changed" bs=1 count=1 conv=notrunc 2>/dev/null
check "one byte changed" "$(cmp -s "$dist/SHA256SUMS" "$work/changed" && echo same || echo changed)" changed
result=$(verify "$work/public.gpg" "$dist/SHA256SUMS.asc" "$work/changed")
check "gpgv: a bad signature" "$(grep -c 'BAD signature' <<<"$result")" 1
result=$(verify "$work/public.gpg" "$dist/SHA256SUMS.asc" "$work/changed" >/dev/null; echo $?)
check "gpgv: exit code not 0" "$([ "$result" -ne 0 ] && echo yes)" yes
(cd "$dist" && sha256sum --check --strict SHA256SUMS >/dev/null 2>&1)
check "sha256sum --check passes" "$?" 0
check "SHA256SUMS lists the packages and the tarball" "$(awk '{print $2}' "$dist/SHA256SUMS" | tr '\n' ' ')" \
  "rodid-qtx_1.0-1~deb12u1_amd64.deb rodid-qtx-1.0-win64.exe rodid-qtx-1.0-win64.zip rodid-qtx-1.0.tar.gz "
check "no password in dist/" "$(grep -rlF -e 'throwaway password' "$dist" | wc -l)" 0
check "no secret key in dist/" "$(grep -rlF -e 'PRIVATE KEY' "$dist" | wc -l)" 0

# Unsigned: the same files but the signatures and the keyring.
release --packages "$packages"
check "unsigned: exit code" "$code" 0 || sed 's/^/  | /' "$work/err"
signed=$(cd "$dist" && find . -type f ! -name '*.asc' ! -name InRelease ! -name Release.gpg \
  ! -name '*keyring.gpg' | sort)
unsigned=$(cd "$tree/dist" && find . -type f | sort)
check "unsigned: the same files" "$unsigned" "$signed"
differ=$(cd "$tree/dist" && while read -r f; do cmp -s "$f" "$dist/$f" || echo "$f"; done <<<"$unsigned")
check "unsigned: byte for byte" "$differ" ""

finish
