# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X server: starts Xvfb (1280 x 1024, or
# $xvfb_screen as WIDTHxHEIGHTxDEPTH) on a
# free display, exports DISPLAY and a private XDG_RUNTIME_DIR, and stops
# both when the sourcing script exits (xvfb_stop, for a trap of its own).
# Xvfb's own messages go to $xvfb_runtime/xvfb.log.
. "$(dirname "${BASH_SOURCE[0]}")/started.sh"
require scripts/deps.sh Xvfb
xvfb_runtime=$(mktemp -d)
chmod 700 "$xvfb_runtime"
# -noreset: by default Xvfb resets when its last client leaves, and a client
# still connecting at that moment (the program, while a poller leaves) has
# its connection dropped.
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset \
  3>"$xvfb_runtime/display" 2>"$xvfb_runtime/xvfb.log" &
xvfb_pid=$!
xvfb_stop() { kill "$xvfb_pid" 2>/dev/null; rm -rf "$xvfb_runtime"; }
trap xvfb_stop EXIT
# Xvfb writes the display number, a whole line, once it accepts connections.
xvfb_ready() { [ "$(wc -l <"$xvfb_runtime/display")" -ge 1 ]; }
started "$xvfb_pid" "$xvfb_runtime/xvfb.log" Xvfb xvfb_ready
export DISPLAY=:$(head -n 1 "$xvfb_runtime/display") XDG_RUNTIME_DIR=$xvfb_runtime
