#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Debian's own Qt (qt6-base) for 64-bit Windows with mingw-w64,
# once, into a cache outside the tree keyed by the Qt version and this
# script's content; later runs take seconds. Installs what the Windows build
# and its tests need. The cmake preset "windows" finds that Qt through the
# link ~/.cache/rodid-qtx/qt-mingw64. Prints the Qt prefix as its last line.
# Usage: scripts/windows-qt.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 nsis dpkg-dev zip
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n cmake ninja-build
          xvfb xauth fonts-wine googletest)
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
for p in "${PACKAGES[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] ||
    missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q >&2
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//')
key=$(cat "$0" "$here/../cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-12)
cache=$HOME/.cache/rodid-qtx
prefix=$cache/qt-$version-mingw64-$key
# Qt's Polish texts where the relocatable Qt looks for them, and the link
# the preset names.
finish() {
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_pl.qm "$prefix/translations/"
  ln -sfn "$prefix" "$cache/qt-mingw64"
  echo "$prefix"
}
if [ -f "$prefix/.complete" ]; then
  finish
  exit 0
fi

# The source: Debian's qt6-base, from a deb-src entry for the machine's own
# mirrors and suites.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
  list=/etc/apt/sources.list.d/rodid-qtx-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee "$list.sources" >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee "$list.list" >/dev/null
  fi
  as_root apt-get update -q >&2
fi
work=$cache/work-$key
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && apt-get source -q --download-only qt6-base >&2 &&
  dpkg-source --no-check -x ./qt6-base_*.dsc source >&2)

echo "Building Qt $version for Windows into $prefix (15 to 25 minutes)" >&2
start=$SECONDS
cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DQT_GENERATE_SBOM=OFF -DINPUT_optimize_size=ON \
  -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF \
  -DFEATURE_gif=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_doubleconversion=OFF >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
touch "$prefix/.complete"
rm -rf "$work"
echo "Built in $((SECONDS - start)) s" >&2
finish
