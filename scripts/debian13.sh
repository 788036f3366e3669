#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian 13 stage: scripts/debian-system.sh debian13 [COMMAND [ARG...]]
exec "$(dirname "$0")/debian-system.sh" debian13 "$@"
