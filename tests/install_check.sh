#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a temporary tree, checks the tree, validates the
# desktop entry and the metainfo, builds the Debian package and checks it.
# Usage: tests/install_check.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

root=$work/root/usr
# A package built on a Debian release has a Debian revision, and so a
# Debian changelog.
. /etc/os-release
changelog=changelog.gz
[ "${ID:-}" = debian ] && [ -n "${VERSION_ID:-}" ] && changelog=changelog.Debian.gz
cmake --install "$build" --prefix "$root" >/dev/null

expected=(
  "bin/rodid-qtx"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/32x32/apps/$id.png"
  "share/icons/hicolor/64x64/apps/$id.png"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/man/man1/rodid-qtx.1.gz"
  "share/man/pl/man1/rodid-qtx.1.gz"
  "share/doc/rodid-qtx/copyright"
  "share/doc/rodid-qtx/$changelog"
)
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] && pass "$f installed" || fail "$f missing"
done
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] && pass "nothing else installed" || fail "tree differs: $actual"
[ -x "$root/bin/rodid-qtx" ] && pass "program executable" || fail "program not executable"

file -b "$root/share/icons/hicolor/32x32/apps/$id.png" | grep -q '32 x 32' &&
  pass "32 x 32 PNG" || fail "the 32 x 32 icon is not 32 x 32"
file -b "$root/share/icons/hicolor/64x64/apps/$id.png" | grep -q '64 x 64' &&
  pass "64 x 64 PNG" || fail "the 64 x 64 icon is not 64 x 64"
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" &&
  pass "SVG" || fail "the scalable icon is no SVG"

desktop=$root/share/applications/$id.desktop
grep -qx "Icon=$id" "$desktop" && pass "entry names the icon by the id" || fail "Icon= is not $id"
grep -qx "Exec=rodid-qtx" "$desktop" && pass "entry starts rodid-qtx" || fail "Exec= is wrong"
grep -qx "Categories=Utility;Calculator;" "$desktop" && pass "categories" || fail "categories"
desktop-file-validate "$desktop" && pass "desktop-file-validate" || fail "desktop-file-validate"

metainfo=$root/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" && pass "metainfo id" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" &&
  pass "metainfo launchable" || fail "metainfo launchable"
grep -q '<release version="1.0"' "$metainfo" && pass "release 1.0" || fail "release 1.0"
appstreamcli validate --no-net "$metainfo" && pass "appstreamcli validate" ||
  fail "appstreamcli validate"

for page in man1/rodid-qtx.1.gz pl/man1/rodid-qtx.1.gz; do
  warnings=$(LC_ALL=pl_PL.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] && pass "man page $page renders cleanly" || fail "man page $page: $warnings"
done
grep -q "License: Expat" "$root/share/doc/rodid-qtx/copyright" &&
  pass "copyright names the licence" || fail "copyright names no licence"
zcat "$root/share/doc/rodid-qtx/$changelog" | head -n 1 | grep -q '^rodid-qtx (1\.0[-)]' &&
  pass "changelog has 1.0" || fail "changelog lacks 1.0"

# Qt keeps string literals in UTF-16.
wide=$(strings -e l "$root/bin/rodid-qtx")
grep -qx "$id" <<<"$wide" && pass "program names its desktop file" ||
  fail "program does not carry $id"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
# Named for the release it was built on, and for.
if [ "${ID:-}" = debian ] && [ -n "${VERSION_ID:-}" ]; then
  [ "$(dpkg-deb -f "$deb" Version)" = "1.0-1~deb${VERSION_ID}u1" ] &&
    pass "package version 1.0-1~deb${VERSION_ID}u1" ||
    fail "package version $(dpkg-deb -f "$deb" Version), not 1.0-1~deb${VERSION_ID}u1"
fi
# Filed where apt and Synaptic list calculators: Utilities.
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = utils ] && pass "package section utils" || fail "package section $section, not utils"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in fonts-liberation qt6-qpa-plugins libqt6widgets6 libc6; do
  grep -q "$d" <<<"$depends" && pass "package depends on $d" || fail "no $d in Depends"
done
contents=$(dpkg-deb -c "$deb")
grep -q "./usr/bin/rodid-qtx" <<<"$contents" && pass "package holds the program" ||
  fail "package lacks /usr/bin/rodid-qtx"
grep -q "./usr/share/applications/$id.desktop" <<<"$contents" &&
  pass "package holds the entry" || fail "package lacks the entry"

# The Polish toolkit texts, and Qt's Wayland plugin (without which a
# Wayland desktop runs the program under XWayland), each by its exact name.
recommends=$(dpkg-deb -f "$deb" Recommends | tr -d ' ' | tr ',' '\n')
for r in qt6-translations-l10n qt6-wayland; do
  grep -qx "$r" <<<"$recommends" && pass "package recommends $r" || fail "no $r in Recommends"
done

# The packaged program as Debian's hardening-check sees it: no "no". Stack
# clash may be "unknown" where no function needs its probes; branch
# protection (Debian 13's check) is an arm64 feature.
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
# It exits non-zero on any "no", which the lines below judge one by one.
hardening=$(hardening-check "$work/unpacked/usr/bin/rodid-qtx" || true)
echo "$hardening"
while IFS= read -r line; do
  case $line in
    " Stack clash protection: unknown"*) pass "hardening-check: stack clash unknown (allowed)" ;;
    " Branch Protection: no"*)
      if [ "$(dpkg --print-architecture)" = arm64 ]; then fail "hardening-check:$line"; else
        pass "hardening-check: branch protection is arm64's"; fi ;;
    *:*no*) fail "hardening-check:$line" ;;
    *:*yes*) pass "hardening-check:${line%%:*}" ;;
  esac
done < <(tail -n +2 <<<"$hardening")

# Debian's own checker: no error and no warning (it notes that it runs as
# root, which is harmless).
report=$(lintian --fail-on none "$deb" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$report" ] && pass "lintian: no error, no warning" || fail "lintian: $report"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
