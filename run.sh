#!/usr/bin/env bash
# Installs what is missing, builds and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
cmake --preset default >/dev/null
if [ -f window/form1.h ]; then
  cmake --build --preset default --target rodid-qtx
  exec ./build/default/app/rodid-qtx "$@"
else
  cmake --build --preset default
  echo "Built the calculation library and its tests; the window is not written yet."
fi
