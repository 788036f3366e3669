#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package, or the Windows installer and zip, built twice, from
# two copies of the source at paths of different lengths, one build after
# the other: the two are the same bytes. Where they are not, diffoscope
# says what differs.
# Each copy stands at a path of its own, the same at every run
# (~/.cache/rodid-qtx/reproducible/KIND/), and is compiled through the
# compiler cache without its base_dir: the compiler is handed the copy's
# absolute paths, as in a build without the cache, and an object is taken
# only from the same copy's earlier build, compiled at that path. (ccache's
# base_dir, as ./test.sh sets it, hands the compiler relative paths, which
# the debugging data would name.)
# Usage: tests/reproducible_test.sh SOURCE_DIR [deb|windows]
set -uo pipefail
source=$(cd "$1" && pwd)
kind=${2:-deb}
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../scripts/ccache.sh"
unset CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_DISABLE
root=$HOME/.cache/rodid-qtx/reproducible/$kind
mkdir -p "$root"
# One run at a time uses the copies.
exec 9>"$root/lock"
flock -w 900 9 || { check "the copies in $root, in use by another run" "not free after 900 s" free; finish; exit; }
copies=("$root/a/rodid-qtx" "$root/b/a/longer/path/rodid-qtx")
trap 'rm -rf "$root/a" "$root/b"' EXIT

# The tree as it stands (no .git: the date comes from the changelog).
rm -rf "$root/a" "$root/b"
for copy in "${copies[@]}"; do
  mkdir -p "$copy"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -cf - --) | tar -xf - -C "$copy"
done

# build COPY: configures, builds and packs one copy into COPY/package.
build() {
  local copy=$1
  if [ "$kind" = windows ]; then
    cmake -S "$copy" --preset windows -DRODID_TESTS=OFF -DRODID_BENCH=OFF &&
      cmake --build "$copy/build/windows" &&
      (cd "$copy/build/windows" && cpack -B "$copy/package")
  else
    cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DRODID_TESTS=OFF -DRODID_BENCH=OFF &&
      cmake --build "$copy/build" &&
      (cd "$copy/build" && cpack -G DEB -B "$copy/package")
  fi
}
case $kind in
  windows) names=(rodid-qtx-1.0-win64.exe rodid-qtx-1.0-win64.zip) ;;
  *) names=() ;;
esac

built=0
for copy in "${copies[@]}"; do
  log=$copy.log
  if (cd "$copy" && build "$copy") >"$log" 2>&1; then
    built=$((built + 1))
  else
    echo "FAIL: the build in $copy; its last lines:"
    tail -n 30 "$log"
    failures=$((failures + 1))
  fi
done

if [ "$built" -eq 2 ]; then
  [ ${#names[@]} -gt 0 ] || names=("$(cd "${copies[0]}/package" && ls -- *.deb)")
  for name in "${names[@]}"; do
    files=("${copies[0]}/package/$name" "${copies[1]}/package/$name")
    sha256sum "${files[@]}" | sed "s|$root/||"
    if cmp -s "${files[@]}"; then
      check "$name: the two are the same bytes" same same
    else
      check "$name: the two are the same bytes" differ same
      echo "what differs:"
      diffoscope --no-progress --text - "${files[@]}" 2>&1 | head -n 150
    fi
  done
fi

finish
