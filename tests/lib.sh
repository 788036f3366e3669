# SPDX-License-Identifier: MIT
# Sourced by the shell tests: checks that are counted, polling with a
# timeout, and the closing line "N passed, N failed".
passes=0
failures=0

# check WHAT ACTUAL EXPECTED
check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"; passes=$((passes + 1))
  else
    echo "FAIL: $1: '$2', expected '$3'"; failures=$((failures + 1))
  fi
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, or fails when
# SECONDS have passed.
wait_for() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@" 2>/dev/null; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
