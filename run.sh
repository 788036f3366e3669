#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target rodid-qtx
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the window on: run it from a desktop session," >&2
  echo "or under Xvfb (xvfb-run ./run.sh)." >&2
  exit 1
fi
exec ./build/default/app/rodid-qtx "$@"
