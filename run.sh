#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the program needs, builds it and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh program
cmake --preset program >/dev/null
cmake --build --preset program --target rodid-qtx
# Without a display the program itself says so and exits with code 1.
exec ./build/program/app/rodid-qtx "$@"
