#!/usr/bin/env bash
# Installs a build into a temporary tree, checks the tree, validates the
# desktop entry and the metainfo, builds the Debian package and checks it.
# Usage: scripts/check_install.sh BUILD_DIR APP_ID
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
cmake --install "$build" --prefix "$root" >/dev/null

expected=(
  "bin/rodid-qtx"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/32x32/apps/$id.png"
  "share/icons/hicolor/64x64/apps/$id.png"
  "share/icons/hicolor/scalable/apps/$id.svg"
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

# Qt keeps string literals in UTF-16.
wide=$(strings -e l "$root/bin/rodid-qtx")
grep -qx "$id" <<<"$wide" && pass "program names its desktop file" ||
  fail "program does not carry $id"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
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

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
