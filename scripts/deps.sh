#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs, only those missing.
# Safe to run again and again. Runs apt-get as root, or through sudo.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev clang-format
  # tests and benchmarks
  libgtest-dev libbenchmark-dev valgrind
  # window
  qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core fonts-croscore qt6-translations-l10n
  # headless runs, locales, screenshots
  xvfb xauth x11-utils libx11-dev libxdamage-dev locales weston qt6-wayland
  # screen reader tests: the AT-SPI bus, a client, Orca, real key presses
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi orca xdotool
  # real window managers: Xfce's (with its settings daemon) and Openbox
  xfwm4 xfconf openbox wmctrl
  # install checks and the package
  desktop-file-utils appstream dpkg-dev file lintian man-db devscripts diffoscope-minimal
)

# The calculation on other architectures (scripts/architectures.sh): an
# i386 system made with mmdebstrap, arm64 and s390x cross-built and run under
# qemu-user, GoogleTest built from its source. Not needed in the Debian 13
# stage, which leaves them to the host.
[ -n "${RODID_STAGE:-}" ] ||
  PACKAGES+=(mmdebstrap arch-test rsync qemu-user g++-aarch64-linux-gnu g++-s390x-linux-gnu googletest)

# Locales the tests run under.
LOCALES=(pl_PL.UTF-8 en_US.UTF-8 de_DE.UTF-8 ar_EG.UTF-8)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

need_gen=0
for l in "${LOCALES[@]}"; do
  norm=$(echo "$l" | sed 's/UTF-8/utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$norm"; then
    need_gen=1
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
done
if [ $need_gen -eq 1 ]; then
  as_root locale-gen
fi
