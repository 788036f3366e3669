# SPDX-License-Identifier: MIT
# Sourced after xvfb.sh by the scripts that run Wine: starts a persistent
# wineserver for $WINEPREFIX, which must exist, and waits until it listens
# (wineserver_start); the sourcing script's exit ends it, and Xvfb, by PID
# (wineserver_stop). Its messages go to $xvfb_runtime/wineserver.log.
wineserver=/usr/lib/wine/wineserver
trap 'wineserver_stop; xvfb_stop' EXIT
# Wine's programs find the server by its socket, in a folder named after
# the prefix's device and inode (under /tmp/.wine-UID upstream, /tmp/wine-*
# in Debian); until it is there, each would start a server of its own.
wineserver_dir=server-$(stat -c '%d %i' "$WINEPREFIX" | xargs printf '%x-%x')
wineserver_sockets() {
  printf '%s\n' /tmp/.wine-"$(id -u)"/"$wineserver_dir"/socket /tmp/wine-*/"$wineserver_dir"/socket
}
wineserver_listening() {
  local socket
  for socket in $(wineserver_sockets); do
    [ -S "$socket" ] && return 0
  done
  return 1
}
# A server ended by a signal leaves its socket behind; it goes, so that a
# server started after it counts as listening only once it does.
wineserver_stop() {
  "$wineserver" -k 2>/dev/null
  kill "$wineserver_pid" 2>/dev/null
  wait "$wineserver_pid" 2>/dev/null
  local socket
  for socket in $(wineserver_sockets); do rm -f "$socket"; done
}
wineserver_start() {
  "$wineserver" --foreground --persistent >>"$xvfb_runtime/wineserver.log" 2>&1 &
  wineserver_pid=$!
  started "$wineserver_pid" "$xvfb_runtime/wineserver.log" wineserver wineserver_listening
}
wineserver_start
