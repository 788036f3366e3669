#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what users download into dist/: the Debian packages for Debian 12
# and 13, the Windows installer and zip (built on Debian 13's Qt), the source
# tarball (git archive of HEAD), SHA256SUMS over them, and an APT repository
# in dist/apt/ with a suite for each Debian release. Every timestamp in them
# is the last commit's date (SOURCE_DATE_EPOCH), so that another clone of
# the same commit, anywhere, builds the same bytes. Installs what is
# missing, as ./test.sh does.
#
# Given keys, and only then, it signs:
#   --gpg-key ID          OpenPGP, with the key ID from the keyring GNUPGHOME
#                         names: SHA256SUMS.asc and the tarball's .asc, and
#                         the APT repository (InRelease, Release.gpg), with
#                         the public key beside it as a keyring for apt
#   --p12 FILE --p12-password-file FILE
#                         Authenticode (scripts/authenticode.sh): the
#                         program before the installer and the zip are
#                         made, the uninstaller, the installer; each
#                         signature alone in dist/signatures/. The password
#                         may come from RODID_P12_PASSWORD instead of a file.
#   --timestamp URL       an RFC 3161 timestamp server for Authenticode, so
#                         that the signatures outlive the certificate
# Every key is checked before anything is built: a wrong password, a key id
# not in the keyring, an expired certificate or one not for code signing, a
# key file inside the tree each stop it, saying which, and dist/ is not
# touched: the release is made aside and takes dist/'s place only whole.
# Keys and passwords are never copied into the tree, dist/ or a log.
# Usage: scripts/release.sh [--gpg-key ID] [--p12 FILE --p12-password-file FILE] [--timestamp URL]
#        scripts/release.sh --packages-only [...]   this release's packages in
#                                                   dist/, as the Debian 13
#                                                   stage makes them
#        scripts/release.sh --packages DIR [--gpg-key ID]
#                                                   the release around packages
#                                                   built already (DIR's .deb,
#                                                   .exe and .zip, as they
#                                                   are): the tarball, the
#                                                   repository, the sums and
#                                                   their signatures
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
usage="usage: scripts/release.sh [--gpg-key ID] [--p12 FILE --p12-password-file FILE] [--timestamp URL]"
packages_only= packages= gpg_key= p12= p12_password= timestamp=
while [ $# -gt 0 ]; do
  case $1 in
    --packages-only) packages_only=1; shift ;;
    --packages) packages=$(realpath "${2:?$usage}"); shift 2 ;;
    --gpg-key) gpg_key=${2:?$usage}; shift 2 ;;
    --p12) p12=${2:?$usage}; shift 2 ;;
    --p12-password-file) p12_password=${2:?$usage}; shift 2 ;;
    --timestamp) timestamp=${2:?$usage}; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
fail() { echo "release.sh: $*; nothing was written to dist/" >&2; exit 1; }
if [ -n "$packages" ]; then
  [ -z "$packages_only" ] || fail "--packages and --packages-only exclude each other"
  [ -d "$packages" ] || fail "no folder $packages"
fi

# A key inside the tree could be committed, archived or copied into dist/.
outside() {
  local path
  path=$(realpath -m "$1")
  case $path/ in "$tree"/*) fail "$2 $1 lies inside the tree; keep keys outside it" ;; esac
}
# Secrets for this run: a private folder outside the tree, gone at the end.
secrets=$(mktemp -d "${XDG_RUNTIME_DIR:-/tmp}/rodid-release.XXXXXX")
chmod 700 "$secrets"
work=
trap 'rm -rf "$secrets" ${work:+"$work"}' EXIT
if [ -n "$p12" ]; then
  outside "$p12" "the PKCS#12 file"
  if [ -n "$p12_password" ]; then
    outside "$p12_password" "the password file"
    cp "$p12_password" "$secrets/password"
  elif [ -n "${RODID_P12_PASSWORD+set}" ]; then
    (umask 077 && printf '%s' "$RODID_P12_PASSWORD" >"$secrets/password")
  else
    fail "--p12 needs --p12-password-file FILE or RODID_P12_PASSWORD"
  fi
  cp "$p12" "$secrets/key.p12"
  export RODID_AUTHENTICODE_P12=$secrets/key.p12 RODID_AUTHENTICODE_PASSWORD=$secrets/password
  export RODID_AUTHENTICODE_TIMESTAMP=$timestamp
elif [ -n "$p12_password" ] || [ -n "$timestamp" ]; then
  fail "--p12-password-file and --timestamp go with --p12"
fi
[ -z "$p12" ] || [ -z "$packages" ] ||
  fail "--p12 signs the Windows program as it is built; --packages takes the files as they are"

# What signing and the repository are made with, then the keys' checks,
# then what the builds need.
tools=()
[ -z "$p12" ] || tools+=(osslsigncode openssl)
[ -n "$packages_only" ] || tools+=(apt-utils gnupg)
. scripts/apt.sh
[ ${#tools[@]} -eq 0 ] || apt_install scripts/release.sh "${tools[@]}"
# (Checked under the names the caller gave.)
[ -z "$p12" ] || RODID_AUTHENTICODE_P12=$p12 ./scripts/authenticode.sh check ||
  fail "the Authenticode key $p12 cannot sign (its password from ${p12_password:-RODID_P12_PASSWORD})"
if [ -n "$gpg_key" ]; then
  [ -z "${GNUPGHOME:-}" ] || outside "$GNUPGHOME" "the keyring (GNUPGHOME)"
  gpg --batch --list-secret-keys "$gpg_key" >/dev/null 2>&1 ||
    fail "no secret key $gpg_key in the keyring ${GNUPGHOME:-~/.gnupg}"
fi
[ -n "$packages" ] || ./scripts/deps.sh
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  fail "uncommitted changes; the packages would not match the tarball"
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(sed -n 's/^project(RodidQTX VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The release is made here, and takes dist/'s place once whole.
mkdir -p build
work=$(mktemp -d "$tree/build/release.XXXXXX")
out=$work/dist
mkdir -p "$out"
if [ -n "$p12" ]; then
  mkdir -p "$out/signatures"
  export RODID_AUTHENTICODE_DETACHED=$out/signatures
fi

# package PRESET...: builds each preset and packs it into the release.
package() {
  local preset
  for preset in "$@"; do
    echo "== $preset"
    [ "$preset" != windows ] || ./scripts/windows-qt.sh >/dev/null
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" >/dev/null
    (cd "build/$preset" && cpack -B "$work/$preset" >/dev/null)
    find "$work/$preset" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.exe' -o -name '*.zip' \) \
      -exec mv {} "$out/" \;
    rm -rf "${work:?}/$preset"
  done
}

# This release's package; on Debian 13 also the Windows installer and zip,
# which are built from Debian 13's Qt.
. /etc/os-release
if [ -n "$packages" ]; then
  find "$packages" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.exe' -o -name '*.zip' \) \
    -exec cp {} "$out/" \;
elif [ "${VERSION_ID:-}" = 13 ]; then
  package default windows
else
  package default
fi
if [ -n "$packages_only" ]; then
  rm -rf dist
  mv "$out" dist
  exit 0
fi

# On Debian 12, the Debian 13 package, built against Debian 13's own
# libraries, and the Windows installer and zip, in the Debian 13 system of
# scripts/debian13.sh, signed there with the same key, which reaches it in
# a private folder of its own, never in the tree.
if [ -z "$packages" ] && [ "${VERSION_ID:-}" = 12 ]; then
  echo "== Debian 13"
  keys=()
  [ -z "$p12" ] || keys=(--p12 /run/rodid-secrets/key.p12 --p12-password-file /run/rodid-secrets/password
    ${timestamp:+--timestamp "$timestamp"})
  RODID_SECRETS=${p12:+$secrets} SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH \
    ./scripts/debian13.sh ./scripts/release.sh --packages-only "${keys[@]}"
  stage=$HOME/.cache/rodid-qtx/debian13/src/rodid-qtx/dist
  cp "$stage"/*.{deb,exe,zip} "$out/"
  [ -z "$p12" ] || cp "$stage"/signatures/*.sig "$out/signatures/"
fi

echo "== source"
git archive --format=tar --prefix="rodid-qtx-$version/" HEAD | gzip -9n >"$out/rodid-qtx-$version.tar.gz"

echo "== APT repository"
scripts/apt-repository.sh "$out" "$out/apt" ${gpg_key:+"$gpg_key"}

(cd "$out" && shopt -s nullglob && files=(*.deb *.exe *.zip *.tar.gz) &&
  sha256sum -- "${files[@]}" >SHA256SUMS)
if [ -n "$gpg_key" ]; then
  echo "== OpenPGP"
  for file in SHA256SUMS "rodid-qtx-$version.tar.gz"; do
    gpg --batch --yes --local-user "$gpg_key" --armor --detach-sign \
      --output "$out/$file.asc" "$out/$file"
  done
fi

rm -rf dist
mv "$out" dist
echo "== dist/SHA256SUMS"
cat dist/SHA256SUMS
