#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator through AT-SPI and Orca, as a blind punter meets it: Xvfb, a
# D-Bus session bus, the AT-SPI bus, the program in a Polish locale. First a
# pyatspi client checks names, descriptions, relations and roles and works a
# bet through AT-SPI alone; then Orca runs while xdotool types a bet with real
# key presses and presses Space on LICZ, and what Orca said is read from its
# debug file. Every process started here is ended by its PID.
# Usage: tests/accessibility_test.sh PROGRAM
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
client="/usr/bin/python3 $here/accessibility_client.py"
. "$(dirname "$0")/lib.sh"
. "$here/harness/orca.sh"
require scripts/deps.sh orca xdotool xte xwininfo dbus-daemon dbus-send /usr/bin/python3 \
  /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  require scripts/deps.sh "Python's pyatspi (python3-pyatspi)"

. "$here/harness/xvfb.sh"
runtime=$xvfb_runtime
pids=()
cleanup() {
  local all=() pid
  for pid in "${pids[@]}"; do all+=($(descendants "$pid") "$pid"); done
  # Started on demand by the AT-SPI bus, and outliving it: ended by the PID
  # the bus gave. (Speech-dispatcher, which Orca starts, ends with Orca's
  # PID namespace.)
  [ -n "${registry_pid:-}" ] && all+=("$registry_pid")
  [ ${#all[@]} -gt 0 ] && kill "${all[@]}" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

export LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 LANGUAGE=pl
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge
export HOME=$runtime/home
mkdir -p "$HOME"

# The session bus, and the AT-SPI bus on it.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r dbus_pid; } < <(
  dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
export DBUS_SESSION_BUS_ADDRESS
pids+=("$dbus_pid")
launch "$runtime/bus-launcher.err" /usr/libexec/at-spi-bus-launcher --launch-immediately
launcher_pid=$launched
pids+=("$launcher_pid")
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    grep -q unix
}
wait_on "$launcher_pid" 30 a11y_bus
check "the AT-SPI bus is up" "$?" 0

start_program() {
  launch "$runtime/program.err" "$program"
  program_pid=$launched
  pids+=("$program_pid")
  wait_on "$program_pid" 30 $client wait "Rodid QTX"
}
# The registry is started on demand by the AT-SPI bus, not by this test:
# the bus says which process owns its name.
registry() {
  registry_pid=$(dbus-send --bus="$(a11y_address)" --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
    string:org.a11y.atspi.Registry | awk '{print $2}')
}

# 1. The tree, and a bet through AT-SPI alone.
start_program
check "program on the AT-SPI bus" "$?" 0
registry
check "the AT-SPI registry's PID, from its bus" "$([ -n "$registry_pid" ] && echo found)" found
$client tree
check "AT-SPI client" "$?" 0
stop "$program_pid"

# keys KEY...: real key presses, 60 ms apart, each KEY a keysym or
# shift+KEYSYM, with xte, which presses exactly the keys named (xdotool adds
# Alt to Shift+F10 where the keyboard data's F10 does not keep Shift).
keys() {
  local key commands=()
  for key in "$@"; do
    case $key in
      shift+*) commands+=("keydown Shift_L" "key ${key#shift+}" "keyup Shift_L") ;;
      *) commands+=("key $key") ;;
    esac
    commands+=("usleep 60000")
  done
  xte "${commands[@]}"
}
focus_window() {
  local root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  found() { window=$(xdotool search --name "^Rodid QTX - Wersja Full$" | head -n 1) && [ -n "$window" ]; }
  wait_on "$program_pid" 30 found
  # No window manager here: the window is given the focus directly. It may
  # have taken it itself when it was mapped, before it had joined the AT-SPI
  # bus, and then nobody heard it become active: so it is first left, until
  # the program itself says it is inactive, then focused.
  xdotool windowfocus "$root"
  wait_on "$program_pid" 30 $client active no
  xdotool windowfocus "$window"
  wait_on "$program_pid" 30 $client active yes
}

# 2. Real key presses: the keypad's decimal key types the locale's comma
# (the keyboard sends a period), Num Lock on, as punters type odds.
start_program
focus_window
keys Num_Lock KP_1 KP_Decimal KP_5 Num_Lock
check "the keypad types 1,5 into odds 1" "$($client text 'Kurs 1')" "1,5"
stop "$program_pid"

# 3. Orca, with real key presses (tests/harness/orca.sh). Orca first, the
# program once it listens: a window that is active before Orca starts has
# its focused box said, but not its title. (A key press while Orca is still
# behind with the window's events makes it take the window as active
# already, and it never says the title: hence Orca's debug file written
# line by line.)
start_orca
start_program
focus_window
wait_on "$orca_pid" 60 spoken "Rodid QTX - Wersja Full"
# Focus is on odds 1. Shift+Tab reaches the check box; Space ticks it; Tab
# returns to odds 1. Each step waits until the focus has moved.
at() { $client focused "$1"; }
keys shift+Tab && at "wygrana QTX (minus 10%)"
keys space Tab && at "Kurs 1"
keys 2 Tab && at "Kurs 2"
keys 1 comma 5 Tab Tab Tab && at "Stawka"
keys 1 0 Tab && at "LICZ"
# A listener of its own hears the announcement too: with Qt 6.8 an
# announcement, polite, from the window; before, a notification shown,
# VISIBLE and SHOWING.
launch "$runtime/announced.err" bash -c "exec $client announced 60 >'$runtime/announced'"
announced_pid=$launched
pids+=("$announced_pid")
wait_on "$announced_pid" 30 grep -qx listening "$runtime/announced"
keys space
wait_on "$program_pid" 20 bash -c "[ \"\$($client text 'Ogólny kurs')\" = 3 ]"
check "total odds" "$($client text 'Ogólny kurs')" "3"
wait_on "$orca_pid" 60 spoken "Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27"
wait_for 60 bash -c "! kill -0 $announced_pid"
wait "$announced_pid"
check "the announcement, heard through AT-SPI, as it should be" "$?" 0
sed 's/^/  /' "$runtime/announced"
check "what it said" "$(sed -n 's/^said: //p' "$runtime/announced")" \
  "Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27."
at LICZ
check "the focus stayed on LICZ" "$?" 0
# The program installs Qt's Polish texts itself: the stake box's context
# menu says "Cofnij", not "Undo". The Menu key opens it, and so does
# Shift+F10, for keyboards without a Menu key, typing nothing into the box.
keys shift+Tab && at Stawka
# The menu opens with nothing highlighted; once it is mapped, Down
# highlights its first item.
windows() { xdotool search --onlyvisible --pid "$program_pid" | wc -l; }
menu_open() { [ "$(windows)" -ge 2 ]; }
menu_closed() { [ "$(windows)" -eq 1 ]; }
said_at_least() { [ "$(said_times "$1")" -ge "$2" ]; }
opened=0
for opener in Menu shift+F10; do
  keys "$opener"
  wait_on "$program_pid" 30 menu_open
  check "$opener opens the stake box's context menu" "$?" 0
  opened=$((opened + 1))
  keys Down
  wait_on "$orca_pid" 60 said_at_least "Cofnij\|Undo" "$opened"
  check "$opener: Orca says the menu's first item, in Polish" "$(said_times Cofnij)" "$opened"
  keys Escape
  wait_on "$program_pid" 30 menu_closed
  check "$opener types nothing into the stake box" "$($client text Stawka)" 10
done
stop "$orca_pid"
grep "SPEECH OUTPUT" "$orca_log" | sed -n "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/p" >"$runtime/said"
echo "Orca said, in order:"
sed 's/^/  /' "$runtime/said"
# Once, not twice: the message alone is counted, whether Orca says it after
# the role's word ("powiadomienie", for a notification shown) or by itself
# (for an announcement).
check "Orca said the results once, with their captions" \
  "$(tr '\n' ' ' <"$runtime/said" | grep -o "Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27" | wc -l)" 1

# Nothing said twice over: a description after itself (as Orca 48 would,
# were it also the help text), or any longer utterance.
check "no utterance said twice in a row" \
  "$(sed 's/[.[:space:]]*$//' "$runtime/said" | awk 'length($0) > 12 && $0 == last {print} {last = $0}' | head -n 3)" ""

# On a failure, how Orca dealt with the window's events, from its debug
# file: what it heard and what it made of it.
if [ "$failures" -gt 0 ]; then
  echo "Orca's handling of window and focus events:"
  grep -E "EVENT MANAGER: (window|object:state-changed:(active|focused))|DEFAULT: |INFO: (Not user|.* can be active|.* is not active)|Window activation|Setting locus|activeWindow" \
    "$orca_log" | cut -c1-220 | head -n 120 | sed 's/^/  | /'
fi
finish
