#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktops' own pictures of the window, with their title bars and
# shadows, light and dark, taken by tests/desktop_test.sh: GNOME Shell and
# KDE Plasma's KWin on this Debian, then, from Debian 12, GNOME Shell and
# KWin on Debian 13 (in the Debian 13 system of scripts/debian13.sh), into
# docs/desktops/DESKTOP-debianN-PLATFORM[-dark].png. Where a desktop cannot
# take pictures here, its test says so.
# Usage: scripts/desktop-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/docs/desktops
. /etc/os-release
# Run as ctest runs them, each desktop's test passing.
pictures() {
  cmake --preset default >/dev/null
  cmake --build --preset default >/dev/null
  RODID_DESKTOP_PICTURES=$1 ctest --test-dir build/default --output-on-failure \
    -R '^desktop_(gnome|kde)$'
}
if [ "${1:-}" = --here ]; then
  pictures "$2"
  exit
fi
mkdir -p "$out"
pictures "$out"
if [ "${VERSION_ID:-}" = 12 ]; then
  stage=$HOME/.cache/rodid-qtx/debian13-cache/desktop-pictures
  rm -rf "$stage"
  ./scripts/debian13.sh scripts/desktop-screenshots.sh --here /root/.cache/rodid-qtx/desktop-pictures
  cp "$stage"/*.png "$out/"
fi
ls "$out"/gnome-* "$out"/kde-* | sed 's/^/Wrote /'
