# Sourced by scripts that need an X server: starts Xvfb (1280 x 1024) on a
# SPDX-License-Identifier: MIT
# free display, exports DISPLAY and a private XDG_RUNTIME_DIR, and stops
# both when the sourcing script exits.
xvfb_runtime=$(mktemp -d)
chmod 700 "$xvfb_runtime"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_runtime/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$xvfb_runtime"' EXIT
for _ in $(seq 200); do [ -s "$xvfb_runtime/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n 1 "$xvfb_runtime/display") XDG_RUNTIME_DIR=$xvfb_runtime
