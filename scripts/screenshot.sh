#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes PNGs of the window: as it opens, and after the worked example
# (odds 2 and 1,5, stake 10, the box ticked), rendered headless.
# Usage: scripts/screenshot.sh [OUT_DIR] [SCALE]   (default: docs, 1)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
scale=${2:-1}
mkdir -p "$out"
cmake --preset default >/dev/null
cmake --build --preset default --target rodid-screenshot >/dev/null
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" \
  XDG_RUNTIME_DIR="$runtime" ./build/default/tools/rodid-screenshot "$out"
echo "Wrote $out/window-open.png and $out/screenshot.png"
