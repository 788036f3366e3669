# SPDX-License-Identifier: MIT
# Sourced by the shell tests: checks that are counted, polling with a
# timeout, programs started in the background whose early end is reported
# at once with its exit code and stderr, and the closing line
# "N passed, N failed".
passes=0
failures=0
# require, as the servers' scripts have it.
. "$(dirname "${BASH_SOURCE[0]}")/harness/started.sh"

# check WHAT ACTUAL EXPECTED: counts and says it; fails when they differ.
check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"; passes=$((passes + 1))
  else
    echo "FAIL: $1: '$2', expected '$3'"; failures=$((failures + 1))
    return 1
  fi
}

# Microseconds since the epoch (EPOCHREALTIME, whose point follows the
# locale).
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
# waited START SECONDS WHAT: says how long a wait that succeeded took,
# against its limit, so that runs on a busy machine show how close they came.
waited() {
  local ms=$((($(now_us) - $1) / 1000))
  printf '  waited %d.%02d s of %d s for: %s\n' $((ms / 1000)) $((ms % 1000 / 10)) "$2" "$3"
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, or fails when
# SECONDS have passed.
wait_for() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds)) start
  start=$(now_us)
  until "$@" 2>/dev/null; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
  waited "$start" "$seconds" "$*"
}

# launch ERRFILE COMMAND...: starts COMMAND in the background with its
# stderr in ERRFILE; its PID is left in $launched.
declare -A stderr_of=() name_of=()
launch() {
  local err=$1 word; shift
  "$@" 2>"$err" &
  launched=$!
  stderr_of[$launched]=$err
  # Named after the program, past env or unshare and their settings.
  for word in "$@"; do
    case $word in env | unshare | -* | *=*) ;; *) name_of[$launched]=${word##*/}; break ;; esac
  done
}

# tell PID WHY: says why a program failed us: WHY, its exit code where it
# has ended, and what it wrote to stderr.
tell() {
  echo "FAIL: ${name_of[$1]:-the program} (PID $1): $2"
  echo "  its stderr:"
  sed 's/^/  | /' "${stderr_of[$1]:-/dev/null}" 2>/dev/null
  failures=$((failures + 1))
}

# ended PID: true when PID (started by launch) is no longer running; then
# says so, with its exit code and stderr.
ended() {
  kill -0 "$1" 2>/dev/null && return 1
  local code
  wait "$1" 2>/dev/null
  code=$?
  [ "$code" -eq 127 ] && code="unknown (not our child)"
  tell "$1" "ended early, exit code $code"
  return 0
}

# wait_on PID SECONDS COMMAND...: as wait_for, while the program PID runs;
# stops at once when it ends, and on either failure says why.
wait_on() {
  local pid=$1 seconds=$2; shift 2
  local end=$((SECONDS + seconds)) start
  start=$(now_us)
  until "$@" 2>/dev/null; do
    ended "$pid" && return 2
    if [ $SECONDS -ge $end ]; then
      tell "$pid" "still waiting after $seconds s for: $*"
      return 1
    fi
    sleep 0.05
  done
  waited "$start" "$seconds" "$*"
}

# descendants PID: the processes PID started, and theirs, one to a line.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do echo "$child"; descendants "$child"; done
}

# stop PID: ends a program by its PID: politely, then for sure.
stop() {
  kill "$1" 2>/dev/null
  wait_for 30 bash -c "! kill -0 $1" || kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
