#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package, or the Windows installer and zip, built twice, from
# two copies of the source at paths of different lengths, one build after
# the other: the two are the same bytes. Where they are not, diffoscope
# says what differs.
# Given BUILD_DIR, the tree's own build (built, maybe through a compiler
# cache) is packed in place of the first copy's, with the date it took.
# That is only for builds without debugging data: ccache hands the
# compiler the paths relative to the build, and the debugging data names
# the files as the compiler was given them.
# Usage: tests/reproducible_test.sh SOURCE_DIR [deb|windows] [BUILD_DIR]
set -uo pipefail
source=$(cd "$1" && pwd)
kind=${2:-deb}
tree_build=${3:+$(cd "$3" && pwd)}
# Each copy compiled, none taken from a compiler cache.
export CCACHE_DISABLE=1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copies=("$work/a/rodid-qtx" "$work/b/a/longer/path/rodid-qtx")
if [ -n "$tree_build" ]; then
  copies=("${copies[1]}")
  # The tree's build's date for every timestamp (its last commit's); the
  # copy, without .git, takes it too.
  SOURCE_DATE_EPOCH=$(sed -n 's/^ *set(ENV{SOURCE_DATE_EPOCH} "\([0-9]*\)")$/\1/p' \
    "$tree_build/cpack-project.cmake")
  check "the tree's build has a date" "$([ -n "$SOURCE_DATE_EPOCH" ] && echo yes)" yes
  export SOURCE_DATE_EPOCH
fi
# The tree as it stands (no .git: without a date given, the date comes
# from the changelog).
for copy in "${copies[@]}"; do
  mkdir -p "$copy"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -cf - --) | tar -xf - -C "$copy"
done

# pack BUILD PACKAGE: packs BUILD, built, into PACKAGE.
pack() {
  if [ "$kind" = windows ]; then
    (cd "$1" && cpack -B "$2")
  else
    (cd "$1" && cpack -G DEB -B "$2")
  fi
}
# build COPY: configures, builds and packs one copy into COPY/package.
build() {
  local copy=$1
  if [ "$kind" = windows ]; then
    cmake -S "$copy" --preset windows -DRODID_TESTS=OFF -DRODID_BENCH=OFF &&
      cmake --build "$copy/build/windows" && pack "$copy/build/windows" "$copy/package"
  else
    cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DRODID_TESTS=OFF -DRODID_BENCH=OFF &&
      cmake --build "$copy/build" && pack "$copy/build" "$copy/package"
  fi
}
case $kind in
  windows) names=(rodid-qtx-1.0-win64.exe rodid-qtx-1.0-win64.zip) ;;
  *) names=() ;;
esac

built=0
packages=()
if [ -n "$tree_build" ]; then
  packages=("$work/tree/package")
  if pack "$tree_build" "${packages[0]}" >"$work/tree.log" 2>&1; then
    built=$((built + 1))
  else
    echo "FAIL: packing the tree's build $tree_build; the last lines:"
    tail -n 30 "$work/tree.log"
    failures=$((failures + 1))
  fi
fi
for copy in "${copies[@]}"; do
  packages+=("$copy/package")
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
  [ ${#names[@]} -gt 0 ] || names=("$(cd "${packages[0]}" && ls -- *.deb)")
  for name in "${names[@]}"; do
    files=("${packages[0]}/$name" "${packages[1]}/$name")
    sha256sum "${files[@]}" | sed "s|$work/||"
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
