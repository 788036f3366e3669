# SPDX-License-Identifier: MIT
# Sourced by the start-up benchmarks: the program and the floor run in
# turn, medians of the results' columns, and the table they print.

# in_turn PAIRS RESULTS PROGRAM FLOOR: after a warm-up that fills the caches
# (fontconfig, the page cache) for both, runs "run PROGRAM" and "run FLOOR"
# in turn, PAIRS times, each printing "map frame rss"; a line of RESULTS
# for each pair holds the program's three figures, then the floor's.
in_turn() {
  local pairs=$1 results=$2 program=$3 floor=$4 a b
  for _ in 1 2 3; do run "$program" >/dev/null; run "$floor" >/dev/null; done
  for _ in $(seq "$pairs"); do
    a=$(run "$program")
    b=$(run "$floor")
    echo "$a $b" >>"$results"
  done
}

# median: the median of the numbers on stdin, one a line.
median() {
  sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'
}

# column FILE EXPRESSION: the median of an awk expression over FILE's lines.
column() { awk "{print $2}" "$1" | median; }

# row FILE LABEL A B [NOTE]: one line of the table: the medians of columns A
# and B (microseconds) in milliseconds, and of their ratio, line by line.
row() {
  printf '  %-16s %8.1f ms %8.1f ms   %7.3f   %s\n' "$2" "$(column "$1" "\$$3/1000")" \
    "$(column "$1" "\$$4/1000")" "$(column "$1" "\$$3/\$$4")" "${5:-}"
}

header() {
  printf '                     rodid-qtx      floor      ratio\n'
}
