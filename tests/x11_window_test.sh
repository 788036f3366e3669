#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as the X server sees it, under Xvfb: it starts, maps one
# window with the exact title, the client size (doubled at QT_SCALE_FACTOR=2)
# and centred on the screen (kept on it where it is too wide), and ends when
# asked to. Asked for Wayland first ("wayland;xcb") where there is none, it
# falls back to X11, and what Qt said of the failed plugin still reaches
# stderr.
# Usage: tests/x11_window_test.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
require scripts/deps.sh xwininfo xprop xdotool

. "$(dirname "$0")/harness/xvfb.sh"

title="Rodid QTX - Wersja Full"
mapped() { info=$(xwininfo -name "$title") && grep -q "Map State: IsViewable" <<<"$info"; }
# platform | scale
runs=("xcb|1" "xcb|2" "wayland;xcb|1")
for run in "${runs[@]}"; do
  IFS='|' read -r platform scale <<<"$run"
  what="$platform, scale $scale"
  err=$xvfb_runtime/program.err
  info=""
  launch "$err" env LC_ALL=pl_PL.UTF-8 QT_QPA_PLATFORM="$platform" QT_SCALE_FACTOR="$scale" \
    "$program"
  pid=$launched
  wait_on "$pid" 60 mapped
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  check "$what: a window titled exactly '$title'" "$([ -n "$info" ] && echo yes)" yes
  check "$what: width" "$width" $((648 * scale))
  check "$what: height" "$height" $((278 * scale))
  # Too wide to centre at twice the scale: its left edge stays on the screen.
  across=$(((1280 - 648 * scale) / 2))
  [ "$across" -ge 0 ] || across=0
  check "$what: centred across, or on the screen" "$left" "$across"
  check "$what: centred down" "$top" $(((1024 - 278 * scale) / 2))
  if [ "$platform" != xcb ]; then
    # Held while the display opened, passed on once it had.
    check "$what: Qt's word on the Wayland plugin reached stderr" \
      "$(grep -c 'Could not load the Qt platform plugin "wayland"' "$err")" 1
  fi
  stop "$pid"
done

finish
