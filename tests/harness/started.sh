# SPDX-License-Identifier: MIT
# Sourced by the scripts that start a server for a test, and by the tests.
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

# require INSTALL PROGRAM...: where a PROGRAM (a command, or a path) is
# missing, says which and that INSTALL should have brought it, and exits 1:
# a run that cannot be made for want of what the project installs fails.
require() {
  local install=$1 missing=() program
  shift
  for program in "$@"; do command -v "$program" >/dev/null || missing+=("$program"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "FAIL: not run: ${missing[*]} not installed ($install should have installed it)" >&2
  exit 1
}
