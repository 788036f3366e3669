#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Debian's own Qt (qt6-base) for 64-bit Windows with mingw-w64,
# once, into a cache outside the tree keyed by the Qt version, the options
# below and the toolchain file; later runs take seconds. Installs what the
# Windows build and its tests need. The cmake preset "windows" finds that Qt
# through the link ~/.cache/rodid-qtx/qt-mingw64. Prints the Qt prefix as its
# last line; progress goes to stderr.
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

# What the Qt for Windows is built with; the cache key is made of these.
OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF -DINPUT_optimize_size=ON
  -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF)
toolchain=$here/../cmake/mingw-w64-x86_64.cmake

version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//')
key=$({ printf '%s\n' "${OPTIONS[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
cache=$HOME/.cache/rodid-qtx
prefix=$cache/qt-$version-mingw64-$key
# The link the preset names. Qt's Polish texts are not kept here: the
# program and the tests find them beside themselves, as the package lays
# them out (an older setup put a copy here).
finish() {
  rm -f "$prefix/translations/qtbase_pl.qm"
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
  dpkg-source --no-check -x ./qt6-base_*.dsc source >&2) >"$work/source.log" 2>&1 ||
  { tail -n 40 "$work/source.log" >&2; exit 1; }

echo "Building Qt $version for Windows, once, into $prefix" >&2
echo "(15 to 25 minutes on 2 cores; later runs take seconds)" >&2
start=$SECONDS
cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${OPTIONS[@]}" >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }

# Ninja's "[done/total]" lines, shown as progress: one updating line on a
# terminal, else a line at every tenth of the way.
progress() {
  local line done total shown=-1 percent tenth
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$work/build.log"
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    percent=$((100 * done / total))
    if [ -t 2 ]; then
      printf '\r  Qt for Windows: %d of %d steps (%d%%), %d s ' \
        "$done" "$total" "$percent" $((SECONDS - start)) >&2
    else
      tenth=$((percent / 10))
      if [ "$tenth" -gt "$shown" ]; then
        shown=$tenth
        printf '  Qt for Windows: %d of %d steps (%d%%), %d s\n' \
          "$done" "$total" "$percent" $((SECONDS - start)) >&2
      fi
    fi
  done
  [ -t 2 ] && echo >&2
  return 0
}
set +e
cmake --build "$work/build" --parallel "$(nproc)" 2>&1 | progress
built=${PIPESTATUS[0]}
set -e
if [ "$built" -ne 0 ]; then
  tail -n 40 "$work/build.log" >&2
  exit 1
fi
cmake --install "$work/build" >/dev/null
touch "$prefix/.complete"
rm -rf "$work"
echo "Built in $((SECONDS - start)) s" >&2
finish
