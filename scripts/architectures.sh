#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculation's tests (its tables and the differential test against the
# C library) on other architectures than this machine's:
#   i386   natively, in the Debian 12 i386 system of scripts/debian-system.sh,
#          built with Debian's own GCC and its defaults (x87 arithmetic)
#   arm64  cross-built with Debian's cross compiler, run under qemu-user
#          (char is unsigned)
#   s390x  the same (big-endian)
# Each architecture's run is made, or it fails: a tool that scripts/deps.sh
# installs is missing, a build or a test fails. Only where this machine
# itself cannot (a kernel that does not run i386 programs) is a run left
# out, and the last line says so. Exits non-zero on any failure.
# Usage: scripts/architectures.sh [i386|arm64|s390x...]   (default: all three)
#        scripts/architectures.sh --here   the calc preset, where it stands
set -euo pipefail
cd "$(dirname "$0")/.."

run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1"
}

if [ "${1:-}" = --here ]; then
  # In the i386 system, through its own compiler cache, as ./test.sh builds.
  . scripts/ccache.sh
  run_preset calc
  exit
fi

[ $# -gt 0 ] || set -- i386 arm64 s390x
failed=() passed=() cannot=()
for arch in "$@"; do
  start=$SECONDS
  missing= unable=
  case $arch in
    i386)
      # A 64-bit x86 kernel runs i386 programs itself, unless built without
      # that support.
      if ! command -v arch-test >/dev/null; then
        missing=arch-test
      elif ! arch-test i386 >/dev/null 2>&1; then
        # (arch-test fails here, which pipefail would pass on.)
        unable="its kernel does not run i386 programs ($(arch-test i386 2>&1 | tail -n 1 || true))"
      fi ;;
    arm64 | s390x)
      triple=$([ "$arch" = arm64 ] && echo aarch64-linux-gnu || echo s390x-linux-gnu)
      for tool in "$triple-g++" "qemu-${triple%%-*}"; do
        command -v "$tool" >/dev/null || missing+="${missing:+, }$tool"
      done
      [ -d /usr/src/googletest ] || missing+="${missing:+, }GoogleTest's source (/usr/src/googletest)" ;;
    *)
      echo "usage: scripts/architectures.sh [i386|arm64|s390x...] | --here" >&2
      exit 2 ;;
  esac
  echo "== $arch"
  if [ -n "$missing" ]; then
    echo "== $arch: FAILED: not run: $missing not installed (scripts/deps.sh should have installed it)"
    failed+=("$arch")
    continue
  fi
  if [ -n "$unable" ]; then
    echo "== $arch: not run: this machine cannot: $unable"
    cannot+=("$arch: $unable")
    continue
  fi
  status=0
  if [ "$arch" = i386 ]; then
    ./scripts/debian-system.sh i386 || status=$?
  else
    run_preset "$arch" || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    echo "== $arch: FAILED (exit code $status) after $((SECONDS - start)) s"
    failed+=("$arch")
  else
    echo "== $arch: $((SECONDS - start)) s"
    passed+=("$arch")
  fi
done
summary="== architectures: passed: ${passed[*]:-none}; failed: ${failed[*]:-none}"
[ ${#cannot[@]} -eq 0 ] || summary+="; not run, as this machine cannot: $(IFS=';'; echo "${cannot[*]}")"
echo "$summary"
[ ${#failed[@]} -eq 0 ]
