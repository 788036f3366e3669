#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what users download into dist/: the Debian package, the Windows
# installer and zip, and the source tarball (git archive of HEAD); and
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

echo "== source"
git archive --format=tar --prefix="rodid-qtx-$version/" HEAD | gzip -9n >"dist/rodid-qtx-$version.tar.gz"

(cd dist && sha256sum -- *.deb *.exe *.zip *.tar.gz >SHA256SUMS)
echo "== dist/SHA256SUMS"
cat dist/SHA256SUMS
