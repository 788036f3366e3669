#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Memory soak on a real X display (Xvfb, xcb): resident memory of the
# program's window after a warm-up and after showing BOXES missing-stake
# boxes, and the same for a bare window showing the same kind of box.
# Prints figures; never fails on them. Target: growth under 1 %.
# Usage: bench/message_soak.sh [BOXES]   (default 3000)
set -euo pipefail
cd "$(dirname "$0")/.."
boxes=${1:-3000}

cmake --preset default >/dev/null
cmake --build --preset default --target message_soak >/dev/null
soak=build/default/bench/message_soak

. tests/harness/xvfb.sh
export QT_QPA_PLATFORM=xcb
# The window in a Polish locale; this script's own figures in C.
run() { LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 "$soak" "$@"; }
export LC_ALL=C

printf 'message boxes on X11 (Xvfb), resident memory after a warm-up and after %d boxes:\n' "$boxes"
for what in rodid-qtx bare; do
  flag=()
  [ "$what" = bare ] && flag=(--bare)
  read -r _ warm end < <(run "${flag[@]}" "$boxes")
  awk -v what="$what" -v warm="$warm" -v end="$end" -v n="$boxes" 'BEGIN {
    printf "  %-10s %8.1f MiB -> %8.1f MiB   %+7.1f KiB (%+.2f %%), %.2f KiB a box\n",
      what, warm / 1024, end / 1024, end - warm, 100 * (end - warm) / warm, (end - warm) / n }'
done
echo "  (target: growth under 1 %)"
