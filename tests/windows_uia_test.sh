#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program read as NVDA or Narrator read it, through UI
# Automation, under Wine: a client of the project's own (uia_client.exe)
# runs beside the real program and checks each control's Polish name and
# control type, help text, labelled-by and read-only state, and the walkers
# and Invoke pattern; then xdotool types a bet with real key presses, presses
# Space on LICZ, and the client listens for the notification event with the
# results. Where Wine's UI Automation gives no answer, the test says what
# came back instead, and checks that part in-process: the window's own test
# (accessibility_test.exe) runs it, under Wine, on Qt's Windows platform.
# Every process started here is ended by its PID.
# Usage: RODID_WINEPREFIX=DIR tests/windows_uia_test.sh PROGRAM CLIENT ACCESSIBILITY_TEST
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Wine's prefix, X server and wineserver, from wine-run.sh.
[ -n "${RODID_WINE:-}" ] || exec "$here/harness/wine-run.sh" --unix "$0" "$@"
program=$1 client=$2 in_process=$3
. "$here/lib.sh"
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do stop "$pid"; done; rm -rf "$work"' EXIT
wine=$RODID_WINE
uia() { "$wine" "$client" "$@"; }
# The client's exit code: 0 all answered and right, 3 some part not
# answered (and nothing wrong), 1 something wrong.
answered() { [ "$1" -eq 0 ] || [ "$1" -eq 3 ] && echo ok || echo "$1"; }

export LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8
# Wine's own word on the UI Automation calls the program makes.
launch "$work/program.err" env WINEDEBUG=-all,fixme+uiautomation "$wine" "$program"
program_pid=$launched
pids+=("$program_pid")
found() { window=$(xdotool search --name "^Rodid QTX - Wersja Full$" | head -n 1) && [ -n "$window" ]; }
wait_on "$program_pid" 60 found
check "the program's window is up" "$?" 0

# 1. The tree.
uia tree >"$work/tree" 2>"$work/tree.err"
code=$?
sed 's/^/  /' "$work/tree"
check "UI Automation reads the window (client's exit code; 3: some part not answered)" \
  "$(answered "$code")" ok || sed 's/^/  | /' "$work/tree.err"

# 2. A bet typed with real key presses; Space on LICZ; the notification.
launch "$work/announced.err" bash -c "exec \"$wine\" \"$client\" announced 30 >\"$work/announced\""
announced_pid=$launched
pids+=("$announced_pid")
wait_on "$announced_pid" 60 grep -q "^listening\|^not answered" "$work/announced"
xdotool windowfocus --sync "$window"
# Focus is on odds 1. Shift+Tab reaches the check box; Space ticks it; Tab
# returns to odds 1; then the odds, the stake, and Tab to LICZ.
xdotool key --delay 60 shift+Tab space Tab 2 Tab 1 comma 5 Tab Tab Tab 1 0 Tab space
said="Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27."
# The press is done once the program has spoken: the client hears it, or,
# where Wine's UI Automation only notes the program's call to raise the
# notification (a stub), Wine's note says it, with the text (non-ASCII
# letters as \XXXX), the kind (4: Other) and the processing (2: All, the
# polite one).
noted=$(sed 's/ó/\\00f3/g' <<<"\"$said\"")
raised() { grep -a "UiaRaiseNotificationEvent" "$work/program.err"; }
done_speaking() { grep -q "^said:" "$work/announced" || raised >/dev/null; }
wait_on "$program_pid" 30 done_speaking
check "LICZ, pressed with Space, raised a notification" "$?" 0
wait_for 40 bash -c "! kill -0 $announced_pid"
wait "$announced_pid"
code=$?
sed 's/^/  /' "$work/announced"
check "the client's listening (exit code; 3: not answered)" "$(answered "$code")" ok
if grep -q "^said:" "$work/announced"; then
  check "the notification event said the results" \
    "$(sed -n 's/^said: //p' "$work/announced" | tr -d '\r')" "$said"
else
  echo "Wine, on the program's call to raise the notification:"
  raised | sed 's/^/  | /'
  check "one call, with the results: Other, All (polite)" \
    "$(raised | grep -acF ", 4, 2, L$noted, L\"\")")" 1
fi
# The results as a screen reader reads them, where Wine answers.
for box in 'Ogólny kurs' 'EW Wygrana' 'Wygrana QTX'; do
  uia value "$box" >"$work/value" 2>&1
  code=$?
  if [ "$code" -eq 3 ]; then
    cat "$work/value" >>"$work/tree"
  else
    check "$box, its value" "$code $(tr -d '\r' <"$work/value")" \
      "0 $(sed -n "s/.*$box \([0-9]*\).*/\1/p" <<<"$said")"
  fi
done
stop "$program_pid"

# 3. Each part Wine did not answer, checked in-process instead.
unanswered=$(cat "$work/tree" "$work/announced" | sed -n 's/^not answered: //p' | tr -d '\r')
if [ -n "$unanswered" ]; then
  echo "Not answered by Wine's UI Automation, and checked in-process instead:"
  declare -A tests=()
  while IFS= read -r part; do
    case $part in
      *"help text"*) what="help text: each description, in Qt's help text (automationReads)"; tests[automationReads]=1 ;;
      *labelled-by*) what="labelled-by: each box's caption as its label (accessibility)"; tests[accessibility]=1 ;;
      *read-only*) what="read-only: the results' boxes (automationReads)"; tests[automationReads]=1 ;;
      *enabled*) what="enabled: the results' boxes disabled (automationReads)"; tests[automationReads]=1 ;;
      *walker*) what="the walkers: the raw view walked with a walker made for every element, and FindAll, above; in-process, the window's children (accessibleWholes)"; tests[accessibleWholes]=1 ;;
      *"the value of"*) what="the results' values: the boxes' texts after LICZ (resultsAnnounced)"; tests[resultsAnnounced]=1 ;;
      *Invoke*) what="Invoke: LICZ pressed through its press action (automationReads)"; tests[automationReads]=1 ;;
      *otification*) what="the notification: one polite announcement per press (resultsAnnounced)"; tests[resultsAnnounced]=1 ;;
      *) what="no in-process check known for it"; tests[unknown]=1 ;;
    esac
    echo "  $part"
    echo "    -> $what"
  done <<<"$(sed 's/^\x27[^\x27]*\x27 //' <<<"$unanswered" | sort -u)"
  check "every part not answered has an in-process check" "${tests[unknown]:-0}" 0
  unset 'tests[unknown]'
  "$wine" "$in_process" "${!tests[@]}" >"$work/in-process" 2>&1
  code=$?
  grep -a "^FAIL\|^Totals" "$work/in-process" | sed 's/^/  /'
  check "in-process: accessibility_test.exe ${!tests[*]}" "$code" 0
fi
finish
