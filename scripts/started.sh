# SPDX-License-Identifier: MIT
# Sourced by the scripts that start a server for a test.
# started PID LOG WHAT COMMAND...: waits until COMMAND succeeds, for up to
# 30 s, while the server PID runs; where it does not, says "WHAT did not
# start", prints the server's LOG and exits 1.
started() {
  local pid=$1 log=$2 what=$3
  shift 3
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  "$@" && return 0
  echo "$what did not start; its log:" >&2
  cat "$log" >&2
  exit 1
}
