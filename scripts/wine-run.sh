#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, on an Xvfb of its own, with the Wine
# prefix given in RODID_WINEPREFIX (made on first use, with Wine's Tahoma so
# that message boxes have a sans-serif face) and the Qt and mingw-w64 DLLs
# on its path. Starts its own wineserver and ends it, and Xvfb, by PID.
# Wine passes no QT_* variable on: give Qt's settings on the command line.
# Usage: scripts/wine-run.sh [--prefix DIR] PROGRAM [ARG...]
#   (or RODID_WINEPREFIX=DIR; RODID_WINDOWS_QT names the Qt for Windows)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--prefix" ]; then
  RODID_WINEPREFIX=$2
  shift 2
fi
export WINEPREFIX=${RODID_WINEPREFIX:?give the Wine prefix}
qt=${RODID_WINDOWS_QT:-$HOME/.cache/rodid-qtx/qt-mingw64}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPATH="$(cd "$qt/bin" && pwd -P);$(dirname "$runtime");/usr/x86_64-w64-mingw32/lib"

. "$here/xvfb.sh"
mkdir -p "$WINEPREFIX"
"$wineserver" --foreground --persistent >/dev/null 2>&1 &
server_pid=$!
trap '"$wineserver" -k 2>/dev/null; kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null;
      kill $xvfb_pid 2>/dev/null; rm -rf "$xvfb_runtime"' EXIT
if [ ! -f "$WINEPREFIX/.rodid-ready" ]; then
  "$wine" wineboot --init >/dev/null 2>&1
  cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  touch "$WINEPREFIX/.rodid-ready"
fi
"$wine" "$@"
