#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as an X11 client of an Xvfb of its own (no window
# manager), then ends Xvfb by its PID. Exits with the command's exit code.
# Usage: tests/harness/x11.sh COMMAND [ARG...]
set -uo pipefail
. "$(dirname "$0")/xvfb.sh"
QT_QPA_PLATFORM=xcb "$@"
