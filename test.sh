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
# under ASan, UBSan and LeakSanitizer; fuzz: the libFuzzer target with
# clang, run for a bounded time; windows: cross-built with mingw-w64 against
# a Qt for Windows built once and cached (scripts/windows-qt.sh), tested
# under Wine.
for preset in default sanitize fuzz windows; do
  echo "== $preset"
  start=$SECONDS
  if [ "$preset" = windows ]; then ./scripts/windows-qt.sh >/dev/null; fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  echo "== $preset: $((SECONDS - start)) s"
done
