#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, as a user meets it: built by CPack (NSIS)
# with its zip twin, run silently, the installed program started from where
# the installer put it and its window found, closed, and the uninstaller
# run, leaving nothing behind.
# Usage: RODID_WINEPREFIX=DIR tests/windows_installer_test.sh BUILD_DIR
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
(cd "$build" && cpack -B "$work" >"$work/cpack.log" 2>&1)
check "cpack builds both" "$?" 0
installer=$work/rodid-qtx-1.0-win64.exe
zip=$work/rodid-qtx-1.0-win64.zip
check "installer rodid-qtx-1.0-win64.exe" "$([ -f "$installer" ] && echo yes)" yes
check "zip rodid-qtx-1.0-win64.zip" "$([ -f "$zip" ] && echo yes)" yes
contents=$(unzip -Z1 "$zip" 2>/dev/null | sed 's|^rodid-qtx-1.0-win64/||' | sort)
for f in rodid-qtx.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll translations/qtbase_pl.qm libstdc++-6.dll libgcc_s_seh-1.dll \
  libwinpthread-1.dll LICENSE.txt QT-NOTICE.txt LGPL-3.txt GPL-3.txt; do
  check "zip holds $f" "$(grep -cx "$f" <<<"$contents")" 1
done
file -b "$build/app/rodid-qtx.exe" | grep -q "(GUI)" 
check "a window program, no console" "$?" 0

# The rest runs under Wine, in a prefix of this test's own.
export RODID_WINEPREFIX=$work/wine
. "$here/../scripts/xvfb.sh"
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$xvfb_runtime" "$work"' EXIT
run() { DISPLAY=$DISPLAY "$here/../scripts/wine-run.sh" "$@"; }
drive=$RODID_WINEPREFIX/drive_c
target='C:\Rodid QTX'
run "$installer" /S "/D=$target" >/dev/null 2>&1
check "silent install" "$?" 0
for f in rodid-qtx.exe Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_pl.qm \
  LICENSE.txt QT-NOTICE.txt Uninstall.exe; do
  check "installed $f" "$([ -f "$drive/Rodid QTX/$f" ] && echo yes)" yes
done
shortcut=$(find "$drive" -path '*Start Menu*' -name 'Rodid QTX.lnk' | head -n 1)
check "Start-menu shortcut" "$([ -n "$shortcut" ] && echo yes)" yes

# The installed program: its window, by title, on this test's X display
# (wine-run.sh makes its own, so the program is started here instead).
export WINEPREFIX=$RODID_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
/usr/lib/wine/wineserver --foreground --persistent >/dev/null 2>&1 &
server=$!
LC_ALL=pl_PL.UTF-8 /usr/lib/wine/wine64 "$drive/Rodid QTX/rodid-qtx.exe" >/dev/null 2>&1 &
program=$!
wait_for 60 xdotool search --name "^Rodid QTX - Wersja Full$"
check "the installed program opens its window" "$?" 0
window=$(xdotool search --name "^Rodid QTX - Wersja Full$" | head -n 1)
# Alt+F4, as on Windows: no window manager here to close it otherwise.
[ -n "$window" ] && xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null
wait_for 30 bash -c "! kill -0 $program"
check "closing the window ends it" "$?" 0
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
/usr/lib/wine/wineserver -k 2>/dev/null
kill "$server" 2>/dev/null; wait "$server" 2>/dev/null

run "$drive/Rodid QTX/Uninstall.exe" /S >/dev/null 2>&1
# The uninstaller copies itself away and removes the folder from there.
wait_for 60 bash -c "[ ! -e \"$drive/Rodid QTX/rodid-qtx.exe\" ]"
check "uninstalled" "$?" 0
check "no Start-menu shortcut left" \
  "$(find "$drive" -path '*Start Menu*' -name 'Rodid QTX.lnk' | wc -l)" 0

finish
