#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of rodid-qtx against a floor program (one fixed window with
# a label, a line edit and a button, built with the same flags), under Xvfb:
# time from exec to the window being mapped, and peak resident memory.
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

. scripts/xvfb.sh
export QT_QPA_PLATFORM=xcb
# Both programs run in a Polish locale; this script's own figures in C.
run() { LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 "$probe" "$1"; }
export LC_ALL=C

# Warm-up: caches (fontconfig, the page cache) filled for both.
for _ in 1 2 3; do run "$program" >/dev/null; run "$floor" >/dev/null; done

results=$xvfb_runtime/results
for i in $(seq "$pairs"); do
  read -r a_us a_kb < <(run "$program")
  read -r b_us b_kb < <(run "$floor")
  echo "$a_us $a_kb $b_us $b_kb" >>"$results"
done

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
a_time=$(awk '{print $1/1000}' "$results" | median)
b_time=$(awk '{print $3/1000}' "$results" | median)
ratio=$(awk '{print $1/$3}' "$results" | median)
a_mem=$(awk '{print $2/1024}' "$results" | median)
b_mem=$(awk '{print $4/1024}' "$results" | median)
mem_ratio=$(awk '{print $2/$4}' "$results" | median)

printf 'start-up, exec to window mapped, %d pairs in turn (medians):\n' "$pairs"
printf '  rodid-qtx      %8.1f ms   peak RSS %6.1f MiB\n' "$a_time" "$a_mem"
printf '  floor          %8.1f ms   peak RSS %6.1f MiB\n' "$b_time" "$b_mem"
printf '  ratio          %8.3f      memory   %6.3f   (target: within 1.10)\n' "$ratio" "$mem_ratio"
