#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of rodid-qtx against a floor program (one fixed window with
# a label, a line edit and a button, built with the same flags), under Xvfb:
# time from exec to the window being mapped, and to its first frame drawn
# (the first damage on the mapped window, XDamage), and peak resident memory;
# then, once each under callgrind, the instructions each executes up to its
# first frame (and the idle settling after it), a figure that does not
# depend on how busy the machine is.
# Runs in turn, A B A B ..., after a warm-up. Prints figures; never fails
# on them. Usage: bench/startup.sh [PAIRS]   (default 20, at least 15)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-20}
[ "$pairs" -ge 15 ] || pairs=15

cmake --preset default >/dev/null
cmake --build --preset default --target rodid-qtx startup_floor startup_probe >/dev/null
bin=build/default
program=$bin/app/rodid-qtx
floor=$bin/bench/startup_floor
probe=$bin/bench/startup_probe

. tests/harness/xvfb.sh
export QT_QPA_PLATFORM=xcb
# Both programs run in a Polish locale; this script's own figures in C.
run() { LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 "$probe" "$@"; }
export LC_ALL=C

. bench/figures.sh
results=$xvfb_runtime/results
in_turn "$pairs" "$results" "$program" "$floor"

printf 'start-up, %d pairs in turn (medians):\n' "$pairs"
header
row "$results" "window mapped" 1 4 "(target: within 1.10)"
row "$results" "first frame" 2 5 "(target: within 1.15)"
printf '  peak RSS         %8.1f MiB%8.1f MiB  %7.3f\n' \
  "$(column "$results" '$3/1024')" "$(column "$results" '$6/1024')" "$(column "$results" '$3/$6')"

# Instructions: the same for the same binaries whatever else runs.
if command -v valgrind >/dev/null; then
  count() {
    run valgrind --tool=callgrind --callgrind-out-file="$xvfb_runtime/callgrind.out" "$1" >/dev/null 2>&1
    awk '/^summary:/ {print $2}' "$xvfb_runtime/callgrind.out"
  }
  a_ins=$(count "$program")
  b_ins=$(count "$floor")
  awk -v a="$a_ins" -v b="$b_ins" 'BEGIN {
    printf "  instructions      %8.1f M  %8.1f M    %7.3f   (callgrind, to the first frame)\n", a / 1e6, b / 1e6, a / b }'
fi
