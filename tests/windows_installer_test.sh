#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, as a user meets it: built by CPack (NSIS)
# with its zip twin, run silently; the Add/Remove Programs entry as Windows
# reads it; installed again over itself, leaving one entry and one
# shortcut; the installed program started from where the installer put it,
# reading Qt's Polish texts from beside itself, its window found and closed;
# and the uninstaller run, leaving nothing behind.
# Usage: tests/windows_installer_test.sh BUILD_DIR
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
  styles/qmodernwindowsstyle.dll translations/qtbase_pl.qm libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll \
  libwinpthread-1.dll LICENSE.txt QT-NOTICE.txt LGPL-3.txt GPL-3.txt; do
  check "zip holds $f" "$(grep -cx "$f" <<<"$contents")" 1
done
file -b "$build/app/rodid-qtx.exe" | grep -q "(GUI)"
check "a window program, no console" "$?" 0
# Hardened as Windows expects: ASLR with high entropy, DEP, and the stack
# protector, whose runtime ships beside it.
unzip -q -d "$work/unzipped" "$zip"
headers=$(x86_64-w64-mingw32-objdump -p "$work/unzipped/rodid-qtx-1.0-win64/rodid-qtx.exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  check "PE flag $flag" "$(grep -cw "$flag" <<<"$headers")" 1
done
check "stack protector" "$(grep -c '__stack_chk_fail' <<<"$headers")" 1

# The rest runs under Wine, in a prefix of this test's own.
export RODID_WINEPREFIX=$work/wine
run() { "$here/harness/wine-run.sh" "$@"; }
drive=$RODID_WINEPREFIX/drive_c
folder="$drive/Program Files/Rodid QTX"
shortcuts() { find "$drive" -path '*Start Menu*' -name 'Rodid QTX.lnk' | wc -l; }
run "$installer" /S >/dev/null 2>"$work/install.err"
check "silent install" "$?" 0
for f in rodid-qtx.exe Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_pl.qm \
  LICENSE.txt QT-NOTICE.txt Uninstall.exe; do
  check "installed $f" "$([ -f "$folder/$f" ] && echo yes)" yes
done
check "one Start-menu shortcut" "$(shortcuts)" 1

# Again over the installation: the old one is uninstalled first.
run "$installer" /S >/dev/null 2>"$work/install.err"
check "silent install over it" "$?" 0
check "still one Start-menu shortcut" "$(shortcuts)" 1
check "the program in place" "$([ -f "$folder/rodid-qtx.exe" ] && echo yes)" yes

# The installed program, the registry and the uninstaller run on this
# test's own X display and wineserver, which outlives them: the uninstaller
# copies itself away and goes on from there after the first copy has ended.
. "$here/harness/xvfb.sh"
export WINEPREFIX=$RODID_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
. "$here/harness/wineserver.sh"
trap 'wineserver_stop; xvfb_stop; rm -rf "$work"' EXIT

# Add/Remove Programs: one entry, as Windows expects it.
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries=$("$wine" reg query "$uninstall" /s 2>/dev/null | tr -d '\r')
check "one entry named Rodid QTX" "$(grep -c 'DisplayName *REG_SZ *Rodid QTX$' <<<"$entries")" 1
entry=$("$wine" reg query "$uninstall\\Rodid QTX" 2>/dev/null | tr -d '\r')
value() { awk -v name="$1" '$1 == name {$1 = ""; sub(/^ +/, ""); print}' <<<"$entry"; }
check "Publisher" "$(value Publisher)" "REG_SZ Rodid QTX developers"
check "DisplayVersion" "$(value DisplayVersion)" "REG_SZ 1.0"
check "DisplayIcon" "$(value DisplayIcon)" 'REG_SZ C:\Program Files\Rodid QTX\rodid-qtx.exe'
check "NoModify, a DWORD" "$(value NoModify)" "REG_DWORD 0x1"
check "NoRepair, a DWORD" "$(value NoRepair)" "REG_DWORD 0x1"
size=$(value EstimatedSize)
installed_kib=$(du -sk "$folder" | cut -f1)
kib=$((${size##* }))
check "EstimatedSize, a DWORD" "${size%% *}" REG_DWORD
check "EstimatedSize, $kib KiB, within a tenth of the folder's $installed_kib" \
  "$([ $((kib * 10)) -gt $((installed_kib * 9)) ] && [ $((kib * 10)) -lt $((installed_kib * 11)) ] &&
    echo yes)" yes

# The installed program, with Wine's trace of the files it opens.
launch "$work/program.err" env WINEDEBUG=trace+file LC_ALL=pl_PL.UTF-8 "$wine" "$folder/rodid-qtx.exe"
program=$launched
window() { xdotool search --name "^Rodid QTX - Wersja Full$" | head -n 1; }
wait_on "$program" 60 window >/dev/null
window=$(window)
check "the installed program opens its window" "$([ -n "$window" ] && echo yes)" yes
check "it reads Qt's Polish texts from beside itself" \
  "$(grep -c 'CreateFileW L"\\\\\\\\?\\\\C:\\\\Program Files\\\\Rodid QTX\\\\translations\\\\qtbase_pl.qm" GENERIC_READ' "$work/program.err")" 1
# Alt+F4, as on Windows: no window manager here to close it otherwise.
[ -n "$window" ] && xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null
wait_for 30 bash -c "! kill -0 $program"
check "Alt+F4 ends it" "$?" 0
stop "$program"

"$wine" "$folder/Uninstall.exe" /S >/dev/null 2>&1
wait_for 60 bash -c "[ ! -e \"$folder\" ]"
check "uninstalled, the folder gone" "$([ -e "$folder" ] && echo left || echo gone)" gone
check "no Start-menu shortcut left" "$(shortcuts)" 0
check "no entry left" "$("$wine" reg query "$uninstall\\Rodid QTX" >/dev/null 2>&1 && echo left || echo gone)" gone

finish
