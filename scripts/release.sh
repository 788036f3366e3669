#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what users download into dist/: the Debian packages for Debian 12
# and 13, the Windows installer and zip (built on Debian 13's Qt), and the
# source tarball (git archive of HEAD); and SHA256SUMS over them. Every
# timestamp in them is the last commit's date (SOURCE_DATE_EPOCH), so that
# another clone of the same commit, anywhere, builds the same bytes.
# Installs what is missing, as ./test.sh does.
# Usage: scripts/release.sh   (--packages-only: this release's packages in
#                              dist/, as the Debian 13 stage makes them)
set -euo pipefail
cd "$(dirname "$0")/.."
packages_only=
[ "${1:-}" != --packages-only ] || packages_only=1

./scripts/deps.sh
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: uncommitted changes; the packages would not match the tarball" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(sed -n 's/^project(RodidQTX VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# package PRESET...: builds each preset and packs it into dist/.
package() {
  local preset
  for preset in "$@"; do
    echo "== $preset"
    [ "$preset" != windows ] || ./scripts/windows-qt.sh >/dev/null
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" >/dev/null
    (cd "build/$preset" && cpack -B "$PWD/../../dist/$preset" >/dev/null)
    find "dist/$preset" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.exe' -o -name '*.zip' \) \
      -exec mv {} dist/ \;
    rm -rf "dist/$preset"
  done
}

rm -rf dist
mkdir -p dist
# This release's package; on Debian 13 also the Windows installer and zip,
# which are built from Debian 13's Qt.
. /etc/os-release
if [ "${VERSION_ID:-}" = 13 ]; then package default windows; else package default; fi
[ -z "$packages_only" ] || exit 0

# On Debian 12, the Debian 13 package, built against Debian 13's own
# libraries, and the Windows installer and zip, in the Debian 13 system of
# scripts/debian13.sh.
if [ "${VERSION_ID:-}" = 12 ]; then
  echo "== Debian 13"
  ./scripts/debian13.sh ./scripts/release.sh --packages-only
  cp "$HOME"/.cache/rodid-qtx/debian13/src/rodid-qtx/dist/*.{deb,exe,zip} dist/
fi

echo "== source"
git archive --format=tar --prefix="rodid-qtx-$version/" HEAD | gzip -9n >"dist/rodid-qtx-$version.tar.gz"

(cd dist && sha256sum -- *.deb *.exe *.zip *.tar.gz >SHA256SUMS)
echo "== dist/SHA256SUMS"
cat dist/SHA256SUMS
