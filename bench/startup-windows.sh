#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the Windows build under Wine, against the same floor program
# built for Windows: from the exec of Wine to the window mapped and to its
# first frame on Xvfb (bench/startup_probe), in turn, after a warm-up, with
# one wineserver kept running throughout. Measured under Wine, not on
# Windows: Wine's own start is in both figures, so the ratio is the figure
# to read. Prints figures; never fails on them. Runs on Debian 13 (from
# Debian 12, in the Debian 13 system).
# Usage: bench/startup-windows.sh [PAIRS]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inner ]; then
  # Built from Debian 13's Qt, on Debian 13: from Debian 12, in the Debian
  # 13 system of scripts/debian13.sh.
  . /etc/os-release
  [ "${VERSION_ID:-}" != 12 ] || exec ./scripts/debian13.sh bench/startup-windows.sh "$@"
  pairs=${1:-15}
  ./scripts/windows-qt.sh >/dev/null
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target rodid-qtx startup_floor >/dev/null
  cmake --preset default >/dev/null
  cmake --build --preset default --target startup_probe >/dev/null
  exec tests/harness/wine-run.sh --prefix "$PWD/build/windows/wine-bench" --unix "$0" --inner "$pairs"
fi

pairs=$2
probe=build/default/bench/startup_probe
program=build/windows/app/rodid-qtx.exe
floor=build/windows/bench/startup_floor.exe
run() { LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 "$probe" "$RODID_WINE" "$1"; }
export LC_ALL=C

. bench/figures.sh
results=$(mktemp)
trap 'rm -f "$results"' EXIT
in_turn "$pairs" "$results" "$program" "$floor"
printf 'start-up under Wine, %d pairs in turn (medians):\n' "$pairs"
header
row "$results" "window mapped" 1 4
row "$results" "first frame" 2 5
