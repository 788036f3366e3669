#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An APT repository of the Debian packages in PACKAGES, made with Debian's
# apt-ftparchive into REPOSITORY: a suite for each Debian release a package
# was built for (its version says which: ~deb12u1 is bookworm, ~deb13u1
# trixie), each holding that release's packages. Release lists the hashes;
# with KEY (an OpenPGP key id from the keyring GNUPGHOME names) InRelease
# and Release.gpg sign it, and beside the repository lie the public key as a
# binary keyring for /usr/share/keyrings/ and a deb822 sources entry for
# each suite naming it (Signed-By). Without a key, the same files but the
# signatures and the keyring. The unsigned files are reproducible: their
# date is SOURCE_DATE_EPOCH's. The sources entries point at RODID_APT_URL
# (by default https://example.org/rodid-qtx/apt), where the project
# publishes the repository.
# Usage: scripts/apt-repository.sh PACKAGES REPOSITORY [KEY]
set -euo pipefail
packages=${1:?usage: scripts/apt-repository.sh PACKAGES REPOSITORY [KEY]}
repository=${2:?usage: scripts/apt-repository.sh PACKAGES REPOSITORY [KEY]}
key=${3:-}
url=${RODID_APT_URL:-https://example.org/rodid-qtx/apt}
keyring=rodid-qtx-archive-keyring.gpg

rm -rf "$repository"
mkdir -p "$repository"
suites=()
for deb in "$packages"/*.deb; do
  version=$(dpkg-deb -f "$deb" Version)
  case $version in
    *~deb12u*) suite=bookworm ;;
    *~deb13u*) suite=trixie ;;
    *) echo "apt-repository.sh: $deb names no Debian release (version $version)" >&2; exit 1 ;;
  esac
  mkdir -p "$repository/pool/$suite"
  cp "$deb" "$repository/pool/$suite/"
  [[ " ${suites[*]} " == *" $suite "* ]] || suites+=("$suite")
done
[ ${#suites[@]} -gt 0 ] || { echo "apt-repository.sh: no package in $packages" >&2; exit 1; }

date=$(date -u -R -d "@${SOURCE_DATE_EPOCH:?}")
cd "$repository"
for suite in "${suites[@]}"; do
  arch=$(dpkg-deb -f "$(ls pool/$suite/*.deb | head -n 1)" Architecture)
  index=dists/$suite/main/binary-$arch
  mkdir -p "$index"
  apt-ftparchive packages "pool/$suite" >"$index/Packages"
  gzip -9n <"$index/Packages" >"$index/Packages.gz"
  apt-ftparchive -o APT::FTPArchive::Release::Origin="Rodid QTX" \
    -o APT::FTPArchive::Release::Label="Rodid QTX" \
    -o APT::FTPArchive::Release::Suite="$suite" -o APT::FTPArchive::Release::Codename="$suite" \
    -o APT::FTPArchive::Release::Architectures="$arch" \
    -o APT::FTPArchive::Release::Components=main \
    -o APT::FTPArchive::Release::Description="Rodid QTX for Debian's $suite" \
    release "dists/$suite" | sed "s/^Date: .*/Date: $date/" >"dists/$suite/Release.new"
  mv "dists/$suite/Release.new" "dists/$suite/Release"
  if [ -n "$key" ]; then
    gpg --batch --yes --local-user "$key" --clearsign --output "dists/$suite/InRelease" \
      "dists/$suite/Release"
    gpg --batch --yes --local-user "$key" --armor --detach-sign --output "dists/$suite/Release.gpg" \
      "dists/$suite/Release"
  fi
  cat >"rodid-qtx-$suite.sources" <<EOF
Types: deb
URIs: $url
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/$keyring
EOF
done
[ -z "$key" ] || gpg --batch --export "$key" >"$keyring"
