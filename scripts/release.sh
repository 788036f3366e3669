#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what users download into dist/: the Debian packages for Debian 12
# and 13, the Windows installer and zip, and the source tarball (git archive
# of HEAD); and
# SHA256SUMS over them. Every timestamp in them is the last commit's date
# (SOURCE_DATE_EPOCH), so that another clone of the same commit, anywhere,
# builds the same bytes. Installs what is missing, as ./test.sh does.
# Usage: scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
./scripts/windows-qt.sh >/dev/null
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: uncommitted changes; the packages would not match the tarball" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(sed -n 's/^project(RodidQTX VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

rm -rf dist
mkdir -p dist
for preset in default windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
  (cd "build/$preset" && cpack -B "$PWD/../../dist/$preset" >/dev/null)
  find "dist/$preset" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.exe' -o -name '*.zip' \) \
    -exec mv {} dist/ \;
  rm -rf "dist/$preset"
done

# The Debian 13 package, built on Debian 13 against its own libraries, in
# the Debian 13 system of scripts/debian13.sh (here, on Debian 12).
. /etc/os-release
if [ "${VERSION_ID:-}" = 12 ]; then
  echo "== Debian 13"
  ./scripts/debian13.sh bash -euc '
    ./scripts/deps.sh >/dev/null
    cmake --preset default >/dev/null
    cmake --build --preset default >/dev/null
    rm -rf dist/debian13
    (cd build/default && cpack -G DEB -B "$PWD/../../dist/debian13" >/dev/null)'
  cp "$HOME"/.cache/rodid-qtx/debian13/src/rodid-qtx/dist/debian13/*.deb dist/
fi

echo "== source"
git archive --format=tar --prefix="rodid-qtx-$version/" HEAD | gzip -9n >"dist/rodid-qtx-$version.tar.gz"

(cd dist && sha256sum -- *.deb *.exe *.zip *.tar.gz >SHA256SUMS)
echo "== dist/SHA256SUMS"
cat dist/SHA256SUMS
