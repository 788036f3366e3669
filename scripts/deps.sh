#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs, only those missing.
# Safe to run again and again. Runs apt-get as root, or through sudo, and
# waits while another program holds apt's lock (scripts/apt.sh).
# Usage: scripts/deps.sh program   what building and running the program needs
#        scripts/deps.sh           that, and what the tests need
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/apt.sh"

PROGRAM=(
  # toolchain
  build-essential cmake ninja-build
  # Qt and the fonts the window is drawn with; Qt's Polish texts; Wayland;
  # Xlib, for held keys on X11
  qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core qt6-translations-l10n qt6-wayland
  libx11-dev
)
TESTS=(
  pkg-config clang libclang-rt-dev clang-format ccache
  # tests and benchmarks; Qt's private headers, with which a test switches
  # accessibility on as a screen reader would
  libgtest-dev libbenchmark-dev valgrind qt6-base-private-dev
  # Arimo, where Liberation is missing
  fonts-croscore
  # headless runs, locales, screenshots; Wayland's client library, which a
  # test holds up
  xvfb xauth x11-utils libxdamage-dev locales weston libwayland-dev
  # screen reader tests: the AT-SPI bus, a client, Orca, real key presses
  # (xte presses exactly the keys named; xdotool finds and focuses windows)
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi orca xdotool xautomation
  # real window managers: Xfce's (with its settings daemon) and Openbox
  xfwm4 xfconf openbox wmctrl
  # the desktops most use, headless: GNOME Shell with its desktop portal
  # (where Qt reads GNOME's settings), and KDE Plasma's KWin with its title
  # bars (Breeze)
  gnome-shell xdg-desktop-portal-gnome kwin-wayland kwin-style-breeze
  # install checks and the package
  desktop-file-utils appstream dpkg-dev file lintian man-db devscripts diffoscope-minimal
  # signed releases: throwaway keys, OpenPGP and Authenticode signatures,
  # the APT repository, and a fresh Debian system apt installs it in
  gnupg gpgv openssl osslsigncode apt-utils mmdebstrap
)
# The calculation on other architectures (scripts/architectures.sh): an
# i386 system made with mmdebstrap, arm64 and s390x cross-built and run under
# qemu-user, GoogleTest built from its source. Not needed in the Debian 13
# stage, which leaves them to the host.
[ -n "${RODID_STAGE:-}" ] ||
  TESTS+=(arch-test rsync qemu-user g++-aarch64-linux-gnu g++-s390x-linux-gnu googletest)

case ${1:-} in
  program) apt_install ./run.sh "${PROGRAM[@]}"; exit ;;
  "") apt_install ./test.sh "${PROGRAM[@]}" "${TESTS[@]}" ;;
  *) echo "usage: scripts/deps.sh [program]" >&2; exit 2 ;;
esac

# Locales the tests run under.
LOCALES=(pl_PL.UTF-8 en_US.UTF-8 de_DE.UTF-8 ar_EG.UTF-8)
need_gen=0
for l in "${LOCALES[@]}"; do
  norm=$(echo "$l" | sed 's/UTF-8/utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$norm"; then
    need_gen=1
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$l UTF-8" | apt_as_root tee -a /etc/locale.gen >/dev/null
  fi
done
if [ $need_gen -eq 1 ]; then
  apt_as_root locale-gen
fi
