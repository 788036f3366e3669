#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pictures of the Windows program after the worked example, at 96 DPI, as
# Wine draws it for Windows 10 (Vista's style), Windows 11 (its own style)
# and Windows 11 with the dark app theme: docs/windows/windows10-light.png,
# windows11-light.png, windows11-dark.png. Built and drawn on Debian 13
# (from Debian 12, in the Debian 13 system of scripts/debian13.sh).
# Usage: scripts/windows-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. /etc/os-release
if [ "${VERSION_ID:-}" = 12 ]; then
  ./scripts/debian13.sh scripts/windows-screenshots.sh
  mkdir -p docs/windows
  cp "$HOME"/.cache/rodid-qtx/debian13/src/rodid-qtx/docs/windows/*.png docs/windows/
  echo "Wrote docs/windows/windows10-light.png, windows11-light.png, windows11-dark.png"
  exit 0
fi

./scripts/windows-qt.sh >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target rodid-screenshot >/dev/null
mkdir -p docs/windows
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for look in "windows10-light|--windows win10" "windows11-light|--windows win11" \
  "windows11-dark|--windows win11 --dark"; do
  IFS='|' read -r name settings <<<"$look"
  mkdir -p "$work/$name"
  # Wine's drive Z: is the Unix root. The settings are words.
  # shellcheck disable=SC2086
  LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 tests/harness/wine-run.sh --prefix "build/windows/wine-$name" \
    $settings build/windows/tools/rodid-screenshot.exe "Z:$work/$name" 2>"$work/$name.err" ||
    { echo "rodid-screenshot failed for $name:" >&2; cat "$work/$name.err" >&2; exit 1; }
  cp "$work/$name/screenshot.png" "docs/windows/$name.png"
done
