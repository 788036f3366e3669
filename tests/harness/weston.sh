#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as a native Wayland client of a headless weston of its own,
# then ends weston by its PID. Exits with the command's exit code.
# Usage: tests/harness/weston.sh COMMAND [ARG...]
set -uo pipefail
. "$(dirname "$0")/started.sh"
require scripts/deps.sh weston
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=wayland-rodid
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman \
  --socket="$socket" --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
started "$weston_pid" "$runtime/weston.log" weston test -S "$runtime/$socket"
# Headless weston has no input seat, and Qt 6.4's Wayland input method then
# crashes on synthetic key events: the compose input method needs no seat.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  QT_IM_MODULE=compose "$@"
