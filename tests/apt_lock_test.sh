#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/apt.sh while another program holds apt's lock: it says whom it
# waits for, goes on once the lock is free, and past its limit stops,
# naming the holder and what to run again. A lock file of the test's own
# stands for apt's; the holder takes it as apt does (fcntl).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/../scripts/apt.sh"

tmp=$(mktemp -d)
holders=()
# The lock holders end with the test, however it ends: by their PIDs when
# it exits or is stopped, and by themselves should it be killed outright.
trap '[ ${#holders[@]} -eq 0 ] || kill "${holders[@]}" 2>/dev/null; wait; rm -rf "$tmp"' EXIT
trap 'exit 143' TERM INT
APT_LOCKS=("$tmp/lock-frontend" "$tmp/lock")
touch "$tmp/lock-frontend" "$tmp/lock"

holds() { [ -n "$(apt_lock_holder)" ]; }
# hold LOCK: a holder that takes LOCK as apt does, until it is ended or the
# test is gone; its PID in $launched.
hold() {
  launch "$tmp/holder-${1##*/}.err" python3 -c '
import fcntl, os, sys, time
test = os.getppid()
f = open(sys.argv[1], "w")
fcntl.lockf(f, fcntl.LOCK_EX)
while os.getppid() == test:
    time.sleep(0.2)' "$1" >/dev/null
  holders+=("$launched")
}

# Free: no wait.
RODID_APT_WAIT=5 apt_wait_for_lock ./run.sh 2>"$tmp/free.err"
check "a free lock is no wait: exit code" "$?" 0
check "a free lock is no wait: nothing said" "$(cat "$tmp/free.err")" ""

hold "$tmp/lock-frontend"
holder=$launched
wait_on "$holder" 30 holds || { finish; exit; }
check "the holder is found" "$(apt_lock_holder)" "$holder python3 $tmp/lock-frontend"
# Another program holding a second lock: the first is named, on one line.
hold "$tmp/lock"
second=$launched
second_holds() { local APT_LOCKS=("$tmp/lock"); [ -n "$(apt_lock_holder)" ]; }
wait_on "$second" 30 second_holds || { finish; exit; }
check "with two locks held, one line naming the first" "$(apt_lock_holder)" \
  "$holder python3 $tmp/lock-frontend"
stop "$second"

# Held past the limit: stops, naming the holder.
RODID_APT_WAIT=2 apt_wait_for_lock ./run.sh 2>"$tmp/limit.err"
check "held past the limit: exit code" "$?" 1
said=$(cat "$tmp/limit.err")
check "held past the limit: says whom it waits for" \
  "$(grep -c "^Waiting for python3 (process $holder), which is installing or updating packages (it holds $tmp/lock-frontend): [0-9]* s of at most 2 s$" <<<"$said")" 1
check "held past the limit: names the holder and what to run again" \
  "$(grep -c "^Another program, python3 (process $holder), has held apt's lock ($tmp/lock-frontend) for [0-9]* s; nothing was installed. When it has finished, run ./run.sh again.$" <<<"$said")" 1

# Freed while waiting: goes on.
RODID_APT_WAIT=120 apt_wait_for_lock ./test.sh 2>"$tmp/wait.err" &
waiter=$!
wait_for 30 grep -q "^Waiting for python3 (process $holder)" "$tmp/wait.err" ||
  check "the waiter says whom it waits for" "$(cat "$tmp/wait.err")" "Waiting for python3 ..."
kill -0 "$waiter" 2>/dev/null
check "the waiter still waits while the lock is held" "$?" 0
stop "$holder"
wait_for 30 bash -c "! kill -0 $waiter" ||
  check "the waiter goes on once the lock is free" "still waiting" "ended"
wait "$waiter"
check "freed while waiting: exit code" "$?" 0

finish
