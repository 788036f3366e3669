# SPDX-License-Identifier: MIT
# Sourced after tests/lib.sh by the tests that hear Orca: start_orca starts
# it on the session's AT-SPI bus and waits until it listens; spoken TEXT
# and said_times TEXT read what it has said so far. Needs $here (tests/),
# $runtime (a folder of the test's own) and a pids array, whose processes
# the test ends; sets $orca_pid and $orca_log.
# Orca writes what it says to its debug file as SPEECH OUTPUT lines, with or
# without a sound device. Its debug file is a terminal, so that Orca writes
# it line by line (a file it would write in blocks, and only more of its own
# output, such as that of a key press, would push a line out).

# The AT-SPI bus's address, from the session bus.
a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' '
}

start_orca() {
  orca_log=$runtime/orca.debug
  launch "$runtime/line_log.err" /usr/bin/python3 "$here/line_log.py" "$runtime/orca.tty" "$orca_log"
  pids+=("$launched")
  wait_on "$launched" 30 test -s "$runtime/orca.tty"
  # Orca will not start while any other Orca of this user runs on the
  # machine (the desktop's own screen reader, another test's): in a PID
  # namespace of its own it sees only itself, and whatever it starts ends
  # with it.
  local isolated=(unshare --pid --fork --mount-proc --kill-child)
  [ "$(id -u)" -eq 0 ] || isolated+=(--map-root-user)
  launch "$runtime/orca.err" "${isolated[@]}" orca --debug-file "$(cat "$runtime/orca.tty")"
  orca_pid=$launched
  pids+=("$orca_pid")
  wait_on "$orca_pid" 60 /usr/bin/python3 "$here/accessibility_client.py" wait orca
  check "Orca on the AT-SPI bus" "$?" 0
  # On the bus is not yet listening: Orca is ready once it has asked the
  # registry for window and focus events.
  orca_listening() {
    local events
    events=$(dbus-send --bus="$(a11y_address)" --print-reply --dest=org.a11y.atspi.Registry \
      /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents)
    grep -q '"Window:Activate:"' <<<"$events" && grep -q '"Object:StateChanged:Focused"' <<<"$events"
  }
  wait_on "$orca_pid" 60 orca_listening
  check "Orca listens for focus events" "$?" 0
}

spoken() { grep "SPEECH OUTPUT" "$orca_log" | grep -q "$1"; }
said_times() { grep "SPEECH OUTPUT" "$orca_log" | grep -c "$1"; }
