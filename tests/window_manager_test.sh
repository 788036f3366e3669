#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under a real X11 window manager, on an Xvfb of its own: the
# window offers neither minimise nor maximise (its Motif hints); where it
# fits the screen it opens centred, and fullscreen, maximise and resize
# requests, the window manager's and other clients', leave it at its size
# and place; where it does not fit, its frame's top left lies in the
# available area, flush with its top, so that the title bar can be reached.
# Every process started here is ended by its PID.
# Usage: tests/window_manager_test.sh PROGRAM WM WIDTHxHEIGHT SCALE
#        (WM: xfwm4 or openbox)
set -uo pipefail
program=$1 wm=$2 screen=$3 scale=$4
. "$(dirname "$0")/lib.sh"
require scripts/deps.sh "$wm" xprop xwininfo wmctrl xdotool dbus-daemon

xvfb_screen=${screen}x24
. "$(dirname "$0")/harness/xvfb.sh"
runtime=$xvfb_runtime
export HOME=$runtime/home
mkdir -p "$HOME"
pids=()
cleanup() {
  local all=() pid
  # The services the bus started for the window manager (xfconfd), then
  # the rest, by PID.
  [ -n "${dbus_pid:-}" ] && all+=($(pgrep -P "$dbus_pid"))
  for pid in "${pids[@]}"; do all+=("$pid"); done
  [ ${#all[@]} -gt 0 ] && kill "${all[@]}" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
}
trap cleanup EXIT

# Each X client gives up after 10 s, saying so, where the server does not
# answer it (a server grab never let go): a hang would only show as the
# whole test's time running out, with nothing said.
for client in xprop xwininfo wmctrl xdotool; do
  eval "$client() {
    timeout 10 $client \"\$@\"
    local code=\$?
    [ \$code -ne 124 ] || echo \"$client \$*: no answer from the X server in 10 s\" | tee -a \"\$runtime/x-unanswered\" >&2
    return \$code
  }"
done

# A session bus of its own: xfwm4 reads its settings through xfconf on it.
# No accessibility bus for the window manager.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r dbus_pid; } < <(
  dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
export DBUS_SESSION_BUS_ADDRESS NO_AT_BRIDGE=1
pids+=("$dbus_pid")

case $wm in
  xfwm4) launch "$runtime/wm.err" xfwm4 --compositor=off --sm-client-disable ;;
  # Openbox runs its start-up command once it is done starting, just
  # before it waits for events: until then, an event that reaches it is
  # read into its own queue during its start-up and lies there until some
  # later event wakes it (a map request, for one).
  openbox) launch "$runtime/wm.err" openbox --sm-disable --startup "touch $runtime/wm-running" ;;
  *) echo "unknown window manager $wm" >&2; exit 2 ;;
esac
wm_pid=$launched
pids+=("$wm_pid")
managing() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" &&
    xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q "= " &&
    { [ "$wm" != openbox ] || [ -e "$runtime/wm-running" ]; }
}
wait_on "$wm_pid" 30 managing
check "$wm manages the screen" "$?" 0
# And it answers requests: one desktop more, then as many as before, each
# waited for.
desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS | sed 's/.*= //'; }
has_desktops() { [ "$(desktops)" = "$1" ]; }
before=$(desktops)
wmctrl -n $((before + 1))
wait_on "$wm_pid" 30 has_desktops $((before + 1)) &&
  wmctrl -n "$before" && wait_on "$wm_pid" 30 has_desktops "$before"
check "$wm answers requests" "$?" 0

launch "$runtime/program.err" env LC_ALL=pl_PL.UTF-8 QT_QPA_PLATFORM=xcb \
  QT_SCALE_FACTOR="$scale" "$program"
program_pid=$launched
pids+=("$program_pid")
title="Rodid QTX - Wersja Full"
found() { window=$(xdotool search --name "^$title\$" | head -n 1) && [ -n "$window" ]; }
wait_on "$program_pid" 30 found
# Framed and placed by the window manager once it has set the frame's
# extents and mapped the window.
framed() {
  xprop -id "$window" _NET_FRAME_EXTENTS | grep -q "= " &&
    xwininfo -id "$window" | grep -q "Map State: IsViewable"
}
# What the window manager has done with the window, for a failure to show.
describe() {
  echo "  the window manager's doing, as the X server has it:"
  {
    xwininfo -id "$window" | grep -E "Map State|Absolute|Width|Height"
    xprop -id "$window" WM_STATE _NET_WM_STATE _NET_FRAME_EXTENTS
    echo "parent: $(xwininfo -children -id "$window" | sed -n 's/.*Parent window id: //p')"
    echo "the window manager's stderr:"
    cat "$runtime/wm.err"
  } 2>&1 | sed 's/^/  | /'
}
wait_on "$program_pid" 30 framed
framed=$?
check "$wm frames the window" "$framed" 0
if [ "$framed" -ne 0 ]; then
  # Nothing after this can be measured: without a frame there is no place.
  [ -n "${window:-}" ] && describe
  finish
  exit 1
fi

# Where the window stands: its client area, in root coordinates, and its
# frame's extents.
where() {
  local info
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  state=$(xprop -id "$window" _NET_WM_STATE)
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
  [[ $extents == *"= "* ]] || return 1
  IFS=', ' read -r left right top bottom <<<"${extents#*= }"
}
IFS=", " read -r area_x area_y area_w area_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //')
size="$((648 * scale))x$((278 * scale))"
where
check "its place and frame are known" "$?" 0 || { describe; finish; exit 1; }
check "opens at its size" "${w}x$h" "$size"

# Motif hints: flags, functions, decorations. Functions: all 1, minimise
# 8, maximise 16; decorations: all 1, minimise 32, maximise 64.
read -r flags functions decorations < <(xprop -id "$window" _MOTIF_WM_HINTS |
  sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3}')
check "Motif hints: no minimise or maximise function" \
  "$(((flags & 1) && (functions & (1 | 8 | 16))))" 0
check "Motif hints: no minimise or maximise button" \
  "$(((flags & 2) && (decorations & (1 | 32 | 64))))" 0
check "$wm allows no maximising" \
  "$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -c "MAXIMIZE")" 0

if [ "$w" -le "$area_w" ] && [ "$h" -le "$area_h" ]; then
  check "centred across the available area" "$x" $((area_x + (area_w - w) / 2))
  check "centred down the available area" "$y" $((area_y + (area_h - h) / 2))
  home="$x,$y ${w}x$h"

  # A request, then a marker after it: once the window manager has put the
  # window above the others, it has dealt with the request too.
  above() { grep -q "_NET_WM_STATE_ABOVE" <<<"$state"; }
  handled() { where && above; }
  unmarked() { where && ! above; }
  settled() {
    where && ! grep -q "FULLSCREEN\|MAXIMIZED" <<<"$state" && [ "$x,$y ${w}x$h" = "$home" ]
  }
  requests=(
    "fullscreen|wmctrl -i -r $window -b add,fullscreen"
    "maximise|wmctrl -i -r $window -b add,maximized_vert,maximized_horz"
    "maximise across|wmctrl -i -r $window -b add,maximized_horz"
    "resize by the window manager|wmctrl -i -r $window -e 0,-1,-1,900,600"
    "resize by another client|xdotool windowsize $window 900 600"
  )
  for row in "${requests[@]}"; do
    IFS='|' read -r name request <<<"$row"
    $request
    wmctrl -i -r "$window" -b add,above
    wait_on "$program_pid" 20 handled || describe
    wait_on "$program_pid" 20 settled || describe
    check "$name: back at its size and place" \
      "$x,$y ${w}x$h $(grep -o 'FULLSCREEN\|MAXIMIZED[A-Z_]*' <<<"$state" | tr '\n' ' ')" "$home "
    # Where it stays changed, the next requests would tell nothing more.
    settled || break
    wmctrl -i -r "$window" -b remove,above
    wait_on "$program_pid" 20 unmarked
  done
else
  # Too big for the screen: placed by its frame.
  frame_x=$((x - left)) frame_y=$((y - top))
  echo "frame at $frame_x,$frame_y on the available area $area_x,$area_y ${area_w}x$area_h"
  check "the frame's top is in the available area" \
    "$([ "$frame_y" -ge "$area_y" ] && [ "$frame_y" -lt $((area_y + area_h)) ] && echo yes)" yes
  check "the frame's left is in the available area" \
    "$([ "$frame_x" -ge "$area_x" ] && [ "$frame_x" -lt $((area_x + area_w)) ] && echo yes)" yes
  if ! grep -q "MAXIMIZED" <<<"$state"; then
    # Where the window manager kept the program's place: flush with the top,
    # and centred across where there is room.
    check "the frame flush with the top" "$frame_y" "$area_y"
    across=$((area_x + (area_w - w) / 2))
    [ "$across" -ge "$area_x" ] || across=$area_x
    check "the frame centred across, or flush left" "$frame_x" "$across"
  fi
fi

stop "$program_pid"
if [ -e "$runtime/x-unanswered" ]; then
  check "the X server answered every client" "$(wc -l <"$runtime/x-unanswered")" 0
  echo "  the window manager's stderr:"
  sed 's/^/  | /' "$runtime/wm.err"
fi
finish
