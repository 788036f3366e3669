#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs every test headless.
# Exits non-zero on any failure.
# Usage: ./test.sh            everything
#        ./test.sh --linux    without the Windows build and its tests under Wine
set -euo pipefail
cd "$(dirname "$0")"

# default: everything with GCC; sanitize: the calculation and the window
# under ASan, UBSan and LeakSanitizer; fuzz: the libFuzzer target with
# clang, run for a bounded time; windows: cross-built with mingw-w64 against
# a Qt for Windows built once and cached (scripts/windows-qt.sh), tested
# under Wine.
presets=(default sanitize fuzz windows)
case "${1:-}" in
  "") ;;
  --linux) presets=(default sanitize fuzz) ;;
  *) echo "usage: ./test.sh [--linux]" >&2; exit 2 ;;
esac

./scripts/deps.sh

echo "== style"
./scripts/format.sh --check

for preset in "${presets[@]}"; do
  echo "== $preset"
  start=$SECONDS
  # The first time, Qt for Windows is built (15 to 25 minutes); its
  # progress goes to the terminal.
  if [ "$preset" = windows ]; then ./scripts/windows-qt.sh >/dev/null; fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  echo "== $preset: $((SECONDS - start)) s"
done
