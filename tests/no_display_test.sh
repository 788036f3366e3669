#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display the program says so in one line, in Polish and English,
# and exits with code 1, not with Qt's abort.
# Usage: tests/no_display_test.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# No display named at all; then an X display that is not there.
for display in "" ":59999"; do
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=pl_PL.UTF-8 \
      timeout 20 "$program" 2>"$err"
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" LC_ALL=pl_PL.UTF-8 \
      timeout 20 "$program" 2>"$err"
  fi
  code=$?
  name=${display:-none}
  check "display $name: exit code" "$code" 1
  check "display $name: one line" "$(wc -l <"$err")" 1
  check "display $name: says it in Polish" "$(grep -c 'brak ekranu graficznego' "$err")" 1
  check "display $name: says it in English" "$(grep -c 'no graphical display' "$err")" 1
  check "display $name: tells of Xvfb" "$(grep -c 'xvfb-run rodid-qtx' "$err")" 1
  check "display $name: no talk of reinstalling" "$(grep -ci 'reinstall' "$err")" 0
done

finish
