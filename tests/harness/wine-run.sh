#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, on an Xvfb of its own, with the Wine
# prefix given in RODID_WINEPREFIX and the Qt and mingw-w64 DLLs on its
# path. The prefix is made on first use and brought up to date when this
# script's setup of it changes (see setup below). Starts its own wineserver
# and ends it, and Xvfb, by PID. Wine passes no QT_* variable on: give Qt's
# settings on the command line.
# Usage: tests/harness/wine-run.sh [--prefix DIR] [--dpi N] [--windows VERSION]
#                            [--dark] [--unix] PROGRAM [ARG...]
#   (or RODID_WINEPREFIX=DIR; RODID_WINDOWS_QT names the Qt for Windows;
#   --dpi sets the prefix's screen resolution, 96 by default; --windows the
#   Windows version Wine reports, win11 by default, or win10; --dark the
#   dark app theme that Windows keeps for programs; with --unix, PROGRAM is a
#   Unix command run in that setting, $RODID_WINE naming Wine)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dpi=96
windows=win11
light=1
unix=
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) RODID_WINEPREFIX=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --windows) windows=$2; shift 2 ;;
    --dark) light=0; shift ;;
    --unix) unix=1; shift ;;
    *) break ;;
  esac
done
mkdir -p "${RODID_WINEPREFIX:?give the Wine prefix}"
export WINEPREFIX=$(cd "$RODID_WINEPREFIX" && pwd)
qt=${RODID_WINDOWS_QT:-$HOME/.cache/rodid-qtx/qt-mingw64}
wine=/usr/lib/wine/wine64
. "$here/started.sh"
require scripts/windows-qt.sh "$wine" /usr/lib/wine/wineserver x86_64-w64-mingw32-g++-posix
runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPATH="$(cd "$qt/bin" && pwd -P);$(dirname "$runtime");/usr/x86_64-w64-mingw32/lib"

. "$here/xvfb.sh"
. "$here/wineserver.sh"

# The prefix's setup, one line per step; the ready-marker holds it, so that
# a prefix made by an older setup is brought up to date.
# - Tahoma, so that message boxes have a sans-serif face.
# - Unmanaged windows: Wine treats captioned windows as managed and waits
#   up to 2 s for a window manager at every hide; our Xvfb has none.
# - The screen's resolution (LogPixels).
# - The Windows version Wine reports (Qt draws Windows 11's style from
#   build 22000 on, Vista's below).
# - The app theme (AppsUseLightTheme), which Qt follows on Windows.
setup="tahoma
managed=N
dpi=$dpi
windows=$windows
light=$light"
marker=$WINEPREFIX/.rodid-ready
if [ "$(cat "$marker" 2>/dev/null)" != "$setup" ]; then
  [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
  cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  reg() { "$wine" reg add "$@" /f >/dev/null 2>&1; }
  reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N &&
    reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" &&
    reg 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" &&
    "$wine" winecfg /v "$windows" >/dev/null 2>&1 &&
    reg 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
      /v AppsUseLightTheme /t REG_DWORD /d "$light" ||
    { echo "could not set up the Wine prefix $WINEPREFIX" >&2; exit 1; }
  printf '%s' "$setup" >"$marker"
  # Wine fixes the screens' DPI when the first program starts under a
  # server (wineboot, here): the program gets a server of its own that
  # starts from the settings as now saved.
  wineserver_stop
  wineserver_start
fi
if [ -n "$unix" ]; then
  RODID_WINE=$wine "$@"
else
  "$wine" "$@"
fi
