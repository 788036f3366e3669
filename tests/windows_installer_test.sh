#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, as a user meets it: built by CPack (NSIS)
# with its zip twin, signed with throwaway Authenticode keys as a release
# is (scripts/authenticode.sh), run silently; the Add/Remove Programs entry
# as Windows reads it; installed again over itself, leaving one entry and
# one shortcut; the installed program started from where the installer put
# it, reading Qt's Polish texts from beside itself, its window found and
# closed; and the uninstaller run, leaving nothing behind. The signatures:
# osslsigncode, against the throwaway root, accepts the installer, the
# zip's program and the installed program and uninstaller, and refuses a
# program with one byte changed; WinVerifyTrust under Wine (trust_client)
# says the same; the detached signature attached to the program as built
# gives the signed program's bytes; signed again, the program and the
# installer are the same bytes.
# Usage: tests/windows_installer_test.sh BUILD_DIR TRUST_CLIENT
set -uo pipefail
build=$1
trust_client=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/lib.sh"
. "$here/harness/throwaway_keys.sh"
require osslsigncode openssl x86_64-w64-mingw32-strip

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/keys"
throwaway_authenticode "$work/keys"
export RODID_AUTHENTICODE_P12=$work/keys/signer.p12 RODID_AUTHENTICODE_PASSWORD=$work/keys/password
# A release's date, which is the signing time.
export SOURCE_DATE_EPOCH=1765000000
mkdir -p "$work/signatures"
RODID_AUTHENTICODE_DETACHED=$work/signatures \
  bash -c 'cd "$1" && cpack -B "$2"' cpack "$build" "$work" >"$work/cpack.log" 2>&1
check "cpack builds both, signed" "$?" 0 || tail -n 20 "$work/cpack.log"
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

# The signatures, as osslsigncode checks them against the throwaway root.
root=$work/keys/root.pem
program=$work/unzipped/rodid-qtx-1.0-win64/rodid-qtx.exe
verified() { osslsigncode verify -CAfile "$root" -in "$1" >"$work/verify.log" 2>&1; }
for file in "$program" "$installer"; do
  verified "$file"
  check "signed: ${file##*/}" "$?" 0 || tail -n 5 "$work/verify.log"
done
# (The installer's, as verified last.)
check "SHA-256 digests" "$(sed -n 's/.*Message digest algorithm *: *//p' "$work/verify.log" | sort -u)" SHA256
check "signed at the release's date" \
  "$(grep -c "Signing time: $(LC_ALL=C TZ=UTC date -d @1765000000 '+%b %e %H:%M:%S %Y')" "$work/verify.log")" 1
changed=$work/changed.exe
cp "$program" "$changed"
printf 'X' | dd of="$changed" bs=1 seek=4096 count=1 conv=notrunc 2>/dev/null
verified "$changed"
check "one byte changed in the program: refused" "$([ "$?" -ne 0 ] && echo yes)" yes
# The published signature, attached to the program rebuilt from source
# (stripped, as CPack strips what it packs): the signed download's bytes.
x86_64-w64-mingw32-strip -o "$work/rebuilt.exe" "$build/app/rodid-qtx.exe"
osslsigncode attach-signature -sigin "$work/signatures/rodid-qtx.exe.sig" -CAfile "$root" \
  -in "$work/rebuilt.exe" -out "$work/reattached.exe" >"$work/attach.log" 2>&1
check "attach-signature" "$?" 0 || cat "$work/attach.log"
check "the rebuilt program with the published signature is the download" \
  "$(cmp -s "$work/reattached.exe" "$program" && echo same || echo differ)" same
# Signed again, as a second release of the same build is: the same bytes.
cp "$work/rebuilt.exe" "$work/signed-again.exe"
osslsigncode remove-signature -in "$installer" -out "$work/installer-again.exe" >/dev/null 2>&1
"$here/../scripts/authenticode.sh" sign "$work/signed-again.exe" &&
  "$here/../scripts/authenticode.sh" sign "$work/installer-again.exe"
check "signed again" "$?" 0
check "signed again, the same bytes: the program" \
  "$(cmp -s "$work/signed-again.exe" "$program" && echo same || echo differ)" same
check "signed again, the same bytes: the installer" \
  "$(cmp -s "$work/installer-again.exe" "$installer" && echo same || echo differ)" same
check "detached signatures: program, installer, uninstaller" "$(cd "$work/signatures" && ls | tr '\n' ' ')" \
  "Uninstall.exe.sig rodid-qtx-1.0-win64.exe.sig rodid-qtx.exe.sig "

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
for file in "$folder/rodid-qtx.exe" "$folder/Uninstall.exe"; do
  verified "$file"
  check "installed, signed: ${file##*/}" "$?" 0 || tail -n 5 "$work/verify.log"
done

# The installed program, the registry and the uninstaller run on this
# test's own X display and wineserver, which outlives them: the uninstaller
# copies itself away and goes on from there after the first copy has ended.
. "$here/harness/xvfb.sh"
export WINEPREFIX=$RODID_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
. "$here/harness/wineserver.sh"
trap 'wineserver_stop; xvfb_stop; rm -rf "$work"' EXIT

# Whether Windows trusts them, asked through WinVerifyTrust with the
# throwaway root among the machine's trusted roots: 0 trusted,
# 0x80096010 a changed file (TRUST_E_BAD_DIGEST), 0x800b0100 no signature
# (TRUST_E_NOSIGNATURE). Wine's own answers, reported whatever they are.
cp "$folder/Uninstall.exe" "$work/Uninstall.exe"
"$wine" "$trust_client" "$root" "$installer" "$program" "$work/Uninstall.exe" "$changed" \
  "$work/rebuilt.exe" >"$work/trust.out" 2>"$work/trust.err"
check "trust_client ran" "$?" 0 || cat "$work/trust.err"
tr -d '\r' <"$work/trust.out" | sed 's/^/  WinVerifyTrust: /'
trust() { tr -d '\r' <"$work/trust.out" | grep -F "$1: " | sed 's/.*: //'; }
for file in "$installer" "$program" "$work/Uninstall.exe"; do
  check "WinVerifyTrust trusts ${file##*/}" "$(trust "$file")" 0x00000000
done
check "WinVerifyTrust: one byte changed" "$(trust "$changed")" 0x80096010
check "WinVerifyTrust: no signature" "$(trust "$work/rebuilt.exe")" 0x800b0100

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
