#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target rodid-qtx
# Without a display the program itself says so and exits with code 1.
exec ./build/default/app/rodid-qtx "$@"
