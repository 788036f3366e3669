#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as the X server sees it, under Xvfb: it starts, maps one
# window with the exact title, the client size (doubled at QT_SCALE_FACTOR=2)
# and centred on the screen (kept on it where it is too wide), and ends when asked to.
# Usage: tests/x11_window_test.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/../scripts/xvfb.sh"

title="Rodid QTX - Wersja Full"
for scale in 1 2; do
  LC_ALL=pl_PL.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" &
  pid=$!
  info=""
  for _ in $(seq 100); do
    info=$(xwininfo -name "$title" 2>/dev/null) && break
    sleep 0.1
  done
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  check "scale $scale: a window titled exactly '$title'" "$([ -n "$info" ] && echo yes)" yes
  check "scale $scale: width" "$width" $((648 * scale))
  check "scale $scale: height" "$height" $((278 * scale))
  # Too wide to centre at twice the scale: its left edge stays on the screen.
  across=$(((1280 - 648 * scale) / 2))
  [ "$across" -ge 0 ] || across=0
  check "scale $scale: centred across, or on the screen" "$left" "$across"
  check "scale $scale: centred down" "$top" $(((1024 - 278 * scale) / 2))
  kill "$pid"
  wait "$pid" 2>/dev/null
done

finish
