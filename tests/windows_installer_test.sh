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
trap 'rm -rf "$work"' EXIT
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
run() { "$here/../scripts/wine-run.sh" "$@"; }
drive=$RODID_WINEPREFIX/drive_c
folder="$drive/Program Files/Rodid QTX"
run "$installer" /S >/dev/null 2>&1
check "silent install" "$?" 0
for f in rodid-qtx.exe Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_pl.qm \
  LICENSE.txt QT-NOTICE.txt Uninstall.exe; do
  check "installed $f" "$([ -f "$folder/$f" ] && echo yes)" yes
done
shortcut=$(find "$drive" -path '*Start Menu*' -name 'Rodid QTX.lnk' | head -n 1)
check "Start-menu shortcut" "$([ -n "$shortcut" ] && echo yes)" yes

# The installed program and the uninstaller run on this test's own X display
# and wineserver, which outlives them: the uninstaller copies itself away
# and goes on from there after the first copy has ended.
export WINEPREFIX=$RODID_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
/usr/lib/wine/wineserver --foreground --persistent >/dev/null 2>&1 &
server=$!
trap '/usr/lib/wine/wineserver -k 2>/dev/null; kill $server $xvfb_pid 2>/dev/null; wait;
      rm -rf "$xvfb_runtime" "$work"' EXIT
LC_ALL=pl_PL.UTF-8 /usr/lib/wine/wine64 "$folder/rodid-qtx.exe" >/dev/null 2>&1 &
program=$!
window() { xdotool search --name "^Rodid QTX - Wersja Full$" | head -n 1; }
wait_for 60 window >/dev/null
window=$(window)
check "the installed program opens its window" "$([ -n "$window" ] && echo yes)" yes
# Alt+F4, as on Windows: no window manager here to close it otherwise.
[ -n "$window" ] && xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null
wait_for 30 bash -c "! kill -0 $program"
check "Alt+F4 ends it" "$?" 0
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null

/usr/lib/wine/wine64 "$folder/Uninstall.exe" /S >/dev/null 2>&1
wait_for 60 bash -c "[ ! -e \"$folder\" ]"
check "uninstalled, the folder gone" "$([ -e "$folder" ] && echo left || echo gone)" gone
check "no Start-menu shortcut left" \
  "$(find "$drive" -path '*Start Menu*' -name 'Rodid QTX.lnk' | wc -l)" 0

finish
