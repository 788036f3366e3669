#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Debian 13's own Qt (qt6-base, with Debian's patches) for
# 64-bit Windows with Debian 13's mingw-w64, once, into a cache outside the
# tree keyed by the Qt package's version, the options below, the toolchain
# file and the compiler; later runs take seconds. Runs on Debian 13 (from
# Debian 12: scripts/debian13.sh scripts/windows-qt.sh). Installs what the
# Windows build and its tests need. The cmake preset "windows" finds that Qt
# through the link ~/.cache/rodid-qtx/qt-mingw64. Prints the Qt prefix as its
# last line; progress goes to stderr. A build that did not finish is never
# used: the prefix counts only once its .complete marker is written.
# Usage: scripts/windows-qt.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

. /etc/os-release
again=scripts/windows-qt.sh
[ -z "${RODID_STAGE:-}" ] || again="scripts/debian13.sh $again (on the Debian 12 machine)"
if [ "${VERSION_ID:-}" != 13 ]; then
  echo "windows-qt.sh: Qt for Windows is built from Debian 13's Qt, on Debian 13;" \
    "from Debian 12 run: scripts/debian13.sh scripts/windows-qt.sh" >&2
  exit 2
fi
# fail STEP [LOG]: says which step failed, the end of its log, and how to
# run it again.
fail() {
  echo "windows-qt.sh: $1 failed${2:+; the end of its log ($2):}" >&2
  [ -z "${2:-}" ] || tail -n 40 "$2" >&2
  echo "windows-qt.sh: nothing half-built is kept for use; to try again: $again" >&2
  exit 1
}

PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 nsis dpkg-dev zip unzip
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n cmake ninja-build
          xvfb xauth fonts-wine googletest osslsigncode openssl)
. "$here/apt.sh"
apt_install "$again" "${PACKAGES[@]}" ||
  fail "installing the packages for Windows (apt-get; is the Debian archive reachable?)"

# What the Qt for Windows is built with; the cache key is made of these.
OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF -DINPUT_optimize_size=ON
  -DQT_UNITY_BUILD=ON
  -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
  # No Direct2D platform plugin: the program and its tests use Qt's Windows
  # one (which keeps its DirectWrite fonts).
  -DFEATURE_direct2d1_1=OFF)
toolchain=$here/../cmake/mingw-w64-x86_64.cmake
# Unity batches for Gui and the bundled HarfBuzz, which Qt builds file by
# file.
unity=$here/../cmake/windows-qt-unity.cmake
# Built once: not through test.sh's compiler cache.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

# The package's whole version: a Debian update of Qt is a new build.
package=$(dpkg-query -W -f='${Version}' qt6-base-dev)
version=${package%%+*}
key=$({ printf '%s\n' "$package" "${OPTIONS[@]}"; cat "$toolchain" "$unity"
  x86_64-w64-mingw32-g++-posix --version | head -n 1; } | sha256sum | cut -c1-12)
cache=$HOME/.cache/rodid-qtx
prefix=$cache/qt-$version-mingw64-$key
# The link the preset names. Qt's Polish texts are not kept here: the
# program and the tests find them beside themselves, as the package lays
# them out.
finish() {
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
      apt_as_root tee "$list.sources" >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | apt_as_root tee "$list.list" >/dev/null
  fi
  apt_get "$again" update >&2 || fail "reading the source index (apt-get update)"
fi
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get source -q --download-only "qt6-base=$package" &&
  dpkg-source --no-check -x ./qt6-base_*.dsc source) >"$work/source.log" 2>&1 ||
  fail "fetching and unpacking Debian's qt6-base $package source" "$work/source.log"

echo "Building Qt $version ($package) for Windows, once, into $prefix" >&2
echo "(about 10 minutes on 2 cores; later runs take seconds)" >&2
start=$SECONDS
cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PROJECT_QtBase_INCLUDE="$unity" "${OPTIONS[@]}" \
  >"$work/configure.log" 2>&1 ||
  fail "configuring Qt for Windows" "$work/configure.log"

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
[ "$built" -eq 0 ] || fail "building Qt for Windows" "$work/build.log"
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  fail "installing Qt for Windows into $prefix" "$work/install.log"
# Which source it was built from, for the notice that ships with it.
printf '%s\n' "$package" >"$prefix/debian-source"
touch "$prefix/.complete"
rm -rf "$work"
echo "Built in $((SECONDS - start)) s" >&2
finish
