#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs every test headless.
# Exits non-zero on any failure.
# Usage: ./test.sh            everything
#        ./test.sh --linux    without the Windows build and its tests under Wine
#        ./test.sh --unstable every Linux preset in a Debian unstable system of
#                             the project's own (scripts/debian-system.sh
#                             unstable): the canary for the next Debian, not
#                             part of the runs above
#        ./test.sh --stage [--linux]
#                             what runs inside such a system: in the Debian 13
#                             stage the default preset, then (without --linux)
#                             the Windows one; elsewhere every Linux preset
set -euo pipefail
cd "$(dirname "$0")"

# default: everything with GCC; sanitize: the calculation and the window
# under ASan, UBSan and LeakSanitizer; fuzz: the libFuzzer target with
# clang, run for a bounded time; windows: cross-built with mingw-w64 against
# Debian 13's Qt built for Windows once and cached (scripts/windows-qt.sh),
# tested under Wine. Then the calculation on other architectures
# (scripts/architectures.sh).
linux= stage=
for arg in "$@"; do
  case $arg in
    --linux) linux=1 ;;
    --stage) stage=1 ;;
    --unstable) exec ./scripts/debian-system.sh unstable ;;
    *) echo "usage: ./test.sh [--linux | --unstable] | ./test.sh --stage [--linux]" >&2; exit 2 ;;
  esac
done
. /etc/os-release
# The Debian 13 stage builds the default preset, beside the host's others;
# Debian unstable every Linux preset, and everything with clang as well.
if [ -n "$stage" ] && [ "${VERSION_ID:-}" = 13 ]; then
  presets=(default)
elif [ -n "$stage" ]; then
  presets=(default sanitize fuzz clang)
else
  presets=(default sanitize fuzz)
fi
# The Windows build is made from Debian 13's Qt, on Debian 13: natively
# there, and on Debian 12 in the Debian 13 stage below.
if [ -z "$linux" ] && [ "${VERSION_ID:-}" = 13 ]; then presets+=(windows); fi
# On Debian 12, the default preset is also built and tested on Debian 13,
# in a Debian 13 system of its own (scripts/debian13.sh), with the Windows
# build and its tests, beside the host's runs; on Debian 13 the default
# preset here is that stage.
stage13=
if [ -z "$stage" ] && [ "${VERSION_ID:-}" = 12 ]; then stage13=1; fi

# The Debian 13 stage runs beside the host's own runs, from the start: much
# of each is waiting (Orca, Wine, Xvfb, apt) or one core's work, and on a
# first run the Debian 13 system and Qt for Windows are made meanwhile, and
# the host's packages installed. Only what the system is made with is
# installed before it starts (so that the two never wait for each other's
# apt). Its output goes to build/debian13.log, shown when it has finished.
stage_pid=
if [ -n "$stage13" ]; then
  ./scripts/debian13.sh --tools
  mkdir -p build
  stage_log=build/debian13.log
  stage_start=$SECONDS
  echo "== Debian 13${linux:+ (without Windows)}: started beside the rest; its log: $stage_log"
  # In a process group of its own, ended with this script however it ends.
  setsid ./scripts/debian13.sh ./test.sh --stage ${linux:+--linux} >"$stage_log" 2>&1 &
  stage_pid=$!
  trap '[ -z "$stage_pid" ] || kill -- -"$stage_pid" 2>/dev/null' EXIT
fi

./scripts/deps.sh

# Qt for Windows, built once (about 10 minutes) and cached: from the start,
# at a lower priority, in the processor time the Linux build and its tests
# leave (many of them wait on Orca, the desktops, Xvfb); the Windows preset
# waits for it. In a process group of its own, ended with this script.
qt_windows_pid=
if [[ " ${presets[*]} " == *" windows "* ]]; then
  setsid nice -n 10 ./scripts/windows-qt.sh >/dev/null &
  qt_windows_pid=$!
  trap '[ -z "$qt_windows_pid" ] || kill -- -"$qt_windows_pid" 2>/dev/null' EXIT
fi

. scripts/ccache.sh

# The style is that of one clang-format: the stage leaves it to the host.
if [ -z "$stage" ]; then
  echo "== style"
  ./scripts/format.sh --check
fi

for preset in "${presets[@]}"; do
  echo "== $preset"
  start=$SECONDS
  # The first time, Qt for Windows is being built (its progress goes to
  # the terminal).
  if [ "$preset" = windows ]; then
    wait "$qt_windows_pid"
    qt_windows_pid=
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  echo "== $preset: $((SECONDS - start)) s"
done

# The calculation on i386 (x87), arm64 and s390x: from the host, not the
# stage. Its last line, which names any run this machine cannot make, closes
# this script's output too.
architectures=
if [ -z "$stage" ]; then
  echo "== architectures"
  start=$SECONDS
  mkdir -p build
  ./scripts/architectures.sh | tee build/architectures.log
  architectures=$(tail -n 1 build/architectures.log)
  echo "== architectures: $((SECONDS - start)) s"
fi

code=0
if [ -n "$stage13" ]; then
  echo "== Debian 13${linux:+ (without Windows)}: waiting for it to finish"
  wait "$stage_pid" || code=$?
  stage_pid=
  cat "$stage_log"
  echo "== Debian 13: $((SECONDS - stage_start)) s from its start, exit code $code"
fi
[ -z "$architectures" ] || echo "$architectures"
exit "$code"
