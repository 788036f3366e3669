#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package built twice, from two copies of the source at paths of
# different lengths, one build after the other: the two are the same bytes.
# Where they are not, diffoscope says what differs.
# Usage: tests/reproducible_test.sh SOURCE_DIR
set -uo pipefail
source=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree as it stands (no .git: the date comes from the changelog).
copies=("$work/a/rodid-qtx" "$work/b/a/longer/path/rodid-qtx")
for copy in "${copies[@]}"; do
  mkdir -p "$copy"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -cf - --) | tar -xf - -C "$copy"
done

debs=()
for copy in "${copies[@]}"; do
  log=$copy.log
  if cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DRODID_TESTS=OFF -DRODID_BENCH=OFF >"$log" 2>&1 &&
    cmake --build "$copy/build" >>"$log" 2>&1 &&
    (cd "$copy/build" && cpack -G DEB -B "$copy/package" >>"$log" 2>&1); then
    debs+=("$(ls "$copy"/package/*.deb)")
  else
    echo "FAIL: the build in $copy; its last lines:"
    tail -n 30 "$log"
    failures=$((failures + 1))
  fi
done

if [ ${#debs[@]} -eq 2 ]; then
  echo "built ${debs[0]#$work/} and ${debs[1]#$work/}"
  sha256sum "${debs[@]}" | sed "s|$work/||"
  if cmp -s "${debs[@]}"; then
    check "the two packages are the same bytes" same same
  else
    check "the two packages are the same bytes" differ same
    echo "what differs:"
    diffoscope --no-progress --text - "${debs[@]}" 2>&1 | head -n 150
  fi
fi

finish
