#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs every test headless.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh

echo "== style"
./scripts/format.sh --check

# default: everything with GCC; sanitize: the calculation and the window
# under ASan, UBSan and LeakSanitizer; fuzz: the libFuzzer target with clang, run for a bounded time.
for preset in default sanitize fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
