#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display the program says so, in Polish and English, on its first
# line; under it the toolkit's own reason, naming the display it tried; and
# exits with code 1, not with Qt's abort and its advice to reinstall.
# Usage: tests/no_display_test.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
err=$(mktemp)
nowhere=$(mktemp -d)
trap 'rm -rf "$err" "$nowhere"' EXIT

# name | environment | the reason that must follow (a line, as a regex)
cases=(
  "none|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|qt\.qpa\.xcb: could not connect to display $"
  "X11 :59999|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:59999|qt\.qpa\.xcb: could not connect to display :59999$"
  "Wayland socket missing|-u DISPLAY QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$nowhere WAYLAND_DISPLAY=wayland-59999|Failed to create wl_display (No such file or directory)$"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name environment reason <<<"$row"
  # shellcheck disable=SC2086  # the environment is words for env
  env $environment LC_ALL=pl_PL.UTF-8 timeout 20 "$program" 2>"$err"
  code=$?
  echo "$name: exit code $code, stderr:"
  sed 's/^/  | /' "$err"
  first=$(head -n 1 "$err")
  check "$name: exit code" "$code" 1
  check "$name: the first line says it in Polish" \
    "$(grep -c '^rodid-qtx: brak ekranu graficznego' <<<"$first")" 1
  check "$name: and in English" "$(grep -c 'no graphical display' <<<"$first")" 1
  check "$name: and tells of Xvfb" "$(grep -c 'xvfb-run rodid-qtx' <<<"$first")" 1
  check "$name: the toolkit's reason follows" "$(tail -n +2 "$err" | grep -c "^$reason")" 1
  check "$name: no talk of reinstalling" "$(grep -ci 'reinstall' "$err")" 0
done

finish
