#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs every test headless.
# Exits non-zero on any failure.
# Usage: ./test.sh            everything
#        ./test.sh --linux    without the Windows build and its tests under Wine
#        ./test.sh --stage    the default preset alone (the Debian 13 stage)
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
  --stage) presets=(default) ;;
  *) echo "usage: ./test.sh [--linux]" >&2; exit 2 ;;
esac
# On Debian 12, the default preset is also built and tested on Debian 13,
# in a Debian 13 system of its own (scripts/debian13.sh); on Debian 13 the
# default preset here is that stage.
stage13=
. /etc/os-release
if [ "${1:-}" != --stage ] && [ "${VERSION_ID:-}" = 12 ]; then stage13=1; fi
# Qt for Windows is Debian 12's Qt 6.4.2, built from Debian 12's source.
if [ "${VERSION_ID:-}" != 12 ] && [ "${presets[-1]}" = windows ]; then
  unset 'presets[-1]'
  echo "== windows: not here: Qt for Windows is built from Debian 12's Qt 6.4.2;" \
    "the Windows build and its tests run on Debian 12"
fi

./scripts/deps.sh

# The style is that of one clang-format: the stage leaves it to the host.
if [ "${1:-}" != --stage ]; then
  echo "== style"
  ./scripts/format.sh --check
fi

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

if [ -n "$stage13" ]; then
  echo "== Debian 13"
  start=$SECONDS
  ./scripts/debian13.sh
  echo "== Debian 13: $((SECONDS - start)) s"
fi
