#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under a desktop's own compositor, headless: GNOME Shell
# (mutter) or KDE Plasma's KWin, started once, the program installed into
# a prefix of this test's own with its desktop entry and icons, and opened
# on it natively on Wayland, then under the compositor's Xwayland, then on
# Wayland in the desktop's dark style. The desktop itself is asked what it
# shows, over D-Bus (GNOME Shell's Eval, in its unsafe mode; KWin's
# scripting): the window's size and place, its title, the desktop entry the
# desktop matched it to (the dash's and the task manager's icon and name
# come from there), whether it may be maximised; then the desktop's own
# requests, maximise, fullscreen and resize, each leaving the window at its
# size and place, and its client area as it was in the desktop's own
# pictures. Under GNOME, keys pressed through mutter's own seat, their
# results read through AT-SPI, and Orca heard saying them.
# Every D-Bus call gives up after 10 s, saying which went unanswered; every
# process started here is ended by its PID.
# The desktop's pictures of the window go into RODID_DESKTOP_PICTURES where
# it is set (scripts/desktop-screenshots.sh).
# Usage: tests/desktop_test.sh BUILD_DIR QT_VERSION gnome|kde [WIDTHxHEIGHT]
#   (the screen's size in logical pixels, by default 1280x800; GNOME's
#   smallest is 800x480)
set -uo pipefail
build=$1 qt=$2 desktop=$3 screen=${4:-1280x800}
# (Pictures on another screen are named for it.)
other_screen=${4:+-$4}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
atspi="/usr/bin/python3 $here/accessibility_client.py"
. "$here/harness/orca.sh"
case $desktop in
  gnome) require scripts/deps.sh gnome-shell gsettings fusermount3 /usr/libexec/xdg-desktop-portal-gnome orca ;;
  kde) require scripts/deps.sh kwin_wayland ;;
  *) echo "unknown desktop $desktop" >&2; exit 2 ;;
esac
require scripts/deps.sh dbus-daemon gdbus cmake xdotool xwininfo

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$runtime/home XDG_CONFIG_HOME=$runtime/home/.config
mkdir -p "$HOME"
pids=() buses=()
cleanup() {
  local all=() pid
  # What the buses started for the desktop (at-spi, dconf), then the rest.
  for pid in "${buses[@]}"; do all+=($(descendants "$pid")); done
  for pid in "${pids[@]}" "${buses[@]}"; do all+=("$pid"); done
  [ ${#all[@]} -gt 0 ] && kill "${all[@]}" 2>/dev/null
  wait 2>/dev/null
  for pid in "${all[@]}"; do wait_for 5 bash -c "! kill -0 $pid" >/dev/null; done
  # The document portal's file system, where the bus started one.
  ! mountpoint -q "$runtime/doc" || fusermount3 -uz "$runtime/doc"
  rm -rf "$runtime"
}
trap cleanup EXIT

# Installed as a package installs it: the desktop finds the entry and the
# icons where XDG_DATA_DIRS says.
prefix=$runtime/prefix
cmake --install "$build" --prefix "$prefix" >"$runtime/install.log" 2>&1
check "installed into a prefix of its own" "$?" 0 || { cat "$runtime/install.log"; finish; exit 1; }
# (GLib ignores an entry whose program is not on the PATH.)
export XDG_DATA_DIRS=$prefix/share:/usr/share PATH=$prefix/bin:$PATH
program=$prefix/bin/rodid-qtx

# bus NAME: a bus of its own; its address in the variable NAME.
bus() {
  local address pid
  { read -r address; read -r pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  [ -n "$pid" ] || { echo "FAIL: dbus-daemon did not start" >&2; finish; exit 1; }
  buses+=("$pid")
  export "$1=$address"
}
# What a session of that desktop tells the desktop, its programs and the
# services its bus starts (Qt picks its theme by it, and on Wayland its
# title bar; the desktop portal its backend).
if [ "$desktop" = gnome ]; then
  export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
else
  # (Not KDE_FULL_SESSION: KWin 6 then takes itself for part of Plasma's
  # session, and without it ends at once with a segmentation fault.)
  export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE
  KDE_SESSION_VERSION=$(dpkg-query -W -f '${Version}' kwin-wayland | sed 's/^[0-9]*://; s/[.].*//')
  export KDE_SESSION_VERSION
fi
bus DBUS_SESSION_BUS_ADDRESS
# GNOME Shell stops at start-up without a system bus: one of its own stands
# in, with none of the system's services on it.
[ "$desktop" = gnome ] && bus DBUS_SYSTEM_BUS_ADDRESS

# call DEST PATH METHOD ARG...: a D-Bus call that gives up after 10 s and
# says so; its answer on stdout.
call() {
  local dest=$1 path=$2 method=$3 code
  shift 3
  timeout 10 gdbus call --session --dest "$dest" --object-path "$path" --method "$method" "$@" \
    2>"$runtime/call.err"
  code=$?
  if [ $code -eq 124 ]; then
    echo "$method on $dest: no answer in 10 s" | tee -a "$runtime/unanswered" >&2
  elif [ $code -ne 0 ]; then
    echo "$method on $dest: $(cat "$runtime/call.err")" >&2
  fi
  return $code
}

# Xwayland's sockets' folder, which the system makes at boot and the first
# X server otherwise (mutter 48 and KWin 6 do not, and start none).
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix

title="Rodid QTX - Wersja Full"
socket=rodid-desktop
if [ "$desktop" = gnome ]; then
  launch "$runtime/desktop.err" gnome-shell --headless --wayland --unsafe-mode \
    --virtual-monitor "$screen" --wayland-display "$socket"
  # eval JS: runs JS in the Shell, with the window as w (or none) and
  # answer(); what it gives answer() comes back.
  eval_js() {
    local answer
    answer=$(call org.gnome.Shell /org/gnome/Shell org.gnome.Shell.Eval "(() => {
      let answered = '';
      const answer = v => { answered = String(v); };
      const Meta = imports.gi.Meta;
      const w = global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_title() === '$title');
      (() => { $1; })();
      return answered;
    })()") || return 1
    [[ $answer == "(true, '"* ]] || { echo "Eval: $answer" >&2; return 1; }
    answer=${answer#"(true, '"}
    answer=${answer%"')"}
    answer=${answer#\"}
    printf '%s\n' "${answer%\"}"
  }
  # Started (the Shell opens its overview at start, and tells root it is
  # privileged), then as a user finds it once they have closed both: no
  # overview or notification over the windows.
  ready() {
    [ "$(eval_js 'answer(global.display.get_n_monitors() === 1 && !Main.layoutManager._startingUp)')" = true ] &&
      [ "$(eval_js 'Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy());
        answer(!Main.overview.visible && !Main.overview.animationInProgress)')" = true ]
  }
  # One line: platform|frame|client area|title|desktop entry|maximisable|
  # state|work area|the client area's place and size.
  describe_js='
    // Until its actor is shown, mutter has not placed it.
    if (!w || !w.get_compositor_private() || !w.get_compositor_private().visible) return answer("none");
    const f = w.get_frame_rect(), c = w.frame_rect_to_client_rect(f);
    const a = w.get_work_area_current_monitor();
    const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
    const m = w.get_maximized ? w.get_maximized() : (w.is_maximized() ? 3 : 0);
    const state = w.is_fullscreen() ? "fullscreen" : m === 3 ? "maximised" : m ? "half maximised" : "normal";
    answer([w.get_client_type() === 0 ? "wayland" : "x11", `${f.x},${f.y} ${f.width}x${f.height}`,
      `${c.width}x${c.height}`, w.get_title(), app ? app.get_id() : "", w.can_maximize(), state,
      `${a.x},${a.y} ${a.width}x${a.height}`, `${c.x},${c.y} ${c.width}x${c.height}`].join("|"))'
  # From now on, the window's changes are kept, in order, for history().
  watch_js='
    global.rodidHistory = [];
    const note = what => { const f = w.get_frame_rect();
      global.rodidHistory.push(`${what} ${f.x},${f.y} ${f.width}x${f.height}`); };
    w.connect("size-changed", () => note("size"));
    w.connect("notify::fullscreen", () => note(w.is_fullscreen() ? "fullscreen" : "not fullscreen"));
    w.connect("notify::maximized-horizontally", () => note("maximised across: " + w.maximized_horizontally));
    w.connect("notify::maximized-vertically", () => note("maximised down: " + w.maximized_vertically));
    answer("watching")'
  history() { eval_js 'answer(global.rodidHistory.join("; "))'; }
  # picture OUT frame|client: the Shell's own picture of the window: with
  # frame, its title bar and the shadow about it (40 pixels more each side,
  # within the screen); else its client area alone.
  picture() {
    local x y w h answer
    if [ "$2" = frame ]; then
      read -r x y w h <<<"$(tr ',x' '  ' <<<"$frame")"
      w=$(( (x + w + 40 < ${screen%x*} ? x + w + 40 : ${screen%x*}) - (x > 40 ? x - 40 : 0) ))
      h=$(( (y + h + 40 < ${screen#*x} ? y + h + 40 : ${screen#*x}) - (y > 40 ? y - 40 : 0) ))
      x=$((x > 40 ? x - 40 : 0)) y=$((y > 40 ? y - 40 : 0))
    else
      read -r x y w h <<<"$(tr ',x' '  ' <<<"$handle")"
    fi
    answer=$(call org.gnome.Shell.Screenshot /org/gnome/Shell/Screenshot \
      org.gnome.Shell.Screenshot.ScreenshotArea "$x" "$y" "$w" "$h" false "$1") || return 1
    [[ $answer == "(true, "* ]] || { echo "ScreenshotArea: $answer" >&2; return 1; }
  }
  activate_js='if (!w.has_focus()) w.activate(global.get_current_time()); answer(w.has_focus())'
  # press KEY...: key presses through mutter's own seat, on a virtual
  # keyboard of its backend's, as remote desktops and on-screen keyboards
  # press them: each KEY a keysym, shift+KEYSYM, or down:KEYSYM or
  # up:KEYSYM for a key held down, then let go.
  seat_keys=1
  keyboard_js='const Clutter = imports.gi.Clutter;
    const backend = Clutter.get_default_backend ? Clutter.get_default_backend()
      : global.stage.context.get_backend();
    if (!global.rodidKeyboard) global.rodidKeyboard =
      backend.get_default_seat().create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE)'
  press() {
    local key states
    for key in "$@"; do
      case $key in
        down:*) states="['${key#down:}', 'PRESSED']" ;;
        up:*) states="['${key#up:}', 'RELEASED']" ;;
        shift+*) states="['Shift_L', 'PRESSED'], ['${key#shift+}', 'PRESSED'], ['${key#shift+}', 'RELEASED'], ['Shift_L', 'RELEASED']" ;;
        *) states="['$key', 'PRESSED'], ['$key', 'RELEASED']" ;;
      esac
      eval_js "$keyboard_js; const GLib = imports.gi.GLib;
        for (const [key, state] of [$states])
          global.rodidKeyboard.notify_keyval(GLib.get_monotonic_time(), Clutter['KEY_' + key], Clutter.KeyState[state]);
        answer('pressed')" >/dev/null || return 1
    done
  }
  # As GNOME's keys and extensions make them.
  maximise='w.maximize(Meta.MaximizeFlags.BOTH)'
  fullscreen='w.make_fullscreen()'
  resize='w.move_resize_frame(true, w.get_frame_rect().x, w.get_frame_rect().y, 900, 600)'
else
  # A copy of KWin: the installed one carries a file capability
  # (CAP_SYS_RESOURCE, for its scheduling), which the kernel refuses to
  # start where the bounding set lacks it, as in a container. The copy has
  # none; KWin only warns.
  cp /usr/bin/kwin_wayland "$runtime/kwin_wayland"
  # The session it runs leaves Xwayland's display name, then waits.
  printf '#!/bin/sh\necho $$ >"%s/session.pid"\necho "$DISPLAY" >"%s/x.tmp" && mv "%s/x.tmp" "%s/x"\nexec sleep 100000\n' \
    "$runtime" "$runtime" "$runtime" "$runtime" >"$runtime/session.sh"
  chmod +x "$runtime/session.sh"
  # Its scripts' print() goes to its stderr with this category on.
  # Its pictures are for any client here.
  launch "$runtime/desktop.err" env QT_LOGGING_RULES="kwin_scripting.debug=true" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$runtime/kwin_wayland" --virtual --width "${screen%x*}" --height "${screen#*x}" \
    --socket "$socket" --no-lockscreen --no-global-shortcuts --xwayland \
    --exit-with-session "$runtime/session.sh"
  # eval JS: runs JS as a KWin script; what it gives answer() comes back.
  # Each script is numbered, the count kept in a file: eval_js runs in
  # command substitutions.
  echo 0 >"$runtime/evals"
  eval_js() {
    local evals
    evals=$(($(cat "$runtime/evals") + 1))
    echo "$evals" >"$runtime/evals"
    local name=rodid$evals file=$runtime/eval$evals.js line
    {
      echo "function answer(v) { print('rodid-$evals ' + v); }"
      echo "var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();"
      echo "var w = null; for (var i = 0; i < windows.length; ++i) if (windows[i].caption === '$title') w = windows[i];"
      echo "$1"
    } >"$file"
    call org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript "$file" "$name" >/dev/null &&
      call org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null || return 1
    # An answer, or the script's error.
    answered() { grep -aq "rodid-$evals \|$file:" "$runtime/desktop.err"; }
    if ! wait_for 10 answered >/dev/null; then
      echo "script $name: no answer from KWin in 10 s" | tee -a "$runtime/unanswered" >&2
      return 1
    fi
    [ -n "${keep:-}" ] || call org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    if grep -a "$file:" "$runtime/desktop.err" >&2; then return 1; fi
    line=$(grep -a "rodid-$evals " "$runtime/desktop.err" | head -n 1)
    printf '%s\n' "${line#*"rodid-$evals "}"
  }
  ready() {
    [ -s "$runtime/x" ] && call org.kde.KWin /Scripting org.freedesktop.DBus.Peer.Ping >/dev/null
  }
  # KWin's virtual input (its fake input protocol) is for Wayland clients
  # of its own; none in Debian presses keys with it.
  seat_keys=
  echo "keys: not pressed under KWin, whose virtual input (its fake input protocol) is for" \
    "Wayland clients of its own, of which Debian has none"
  # As GNOME's, but last the window's id, for its pictures. (KWin 5.27 has
  # no client geometry: the buffer, without the decoration.)
  describe_js='if (!w) answer("none"); else {
    var f = w.frameGeometry, c = w.clientGeometry || w.bufferGeometry;
    var a = workspace.clientArea(KWin.MaximizeArea, w);
    // (KWin 6 gives scripts no X11 window id. The class of a Wayland
    // window is its app id, which names its desktop file; of an X11 one,
    // its own.)
    answer([w.resourceClass === w.desktopFileName ? "wayland" : "x11",
      f.x + "," + f.y + " " + f.width + "x" + f.height, c.width + "x" + c.height, w.caption,
      w.desktopFileName + ".desktop", w.maximizable, w.fullScreen ? "fullscreen" : "normal",
      a.x + "," + a.y + " " + a.width + "x" + a.height, w.internalId].join("|"));
  }'
  # A script of its own, loaded as long as the window lives, prints each
  # change; history(): those printed so far.
  watch_js='if (!w) answer("none"); else {
    var note = function(what) { var f = w.frameGeometry;
      print("rodid-history " + what + " " + f.x + "," + f.y + " " + f.width + "x" + f.height); };
    w.frameGeometryChanged.connect(function() { note("size"); });
    w.fullScreenChanged.connect(function() { note(w.fullScreen ? "fullscreen" : "not fullscreen"); });
    if (w.maximizedChanged) w.maximizedChanged.connect(function() { note("maximised changed"); });
    else w.clientMaximizedStateChanged.connect(function(c, h, v) { note("maximised: " + h + " " + v); });
    answer("watching");
  }'
  history() { grep -a "rodid-history " "$runtime/desktop.err" | sed 's/.*rodid-history //' | paste -sd';' | sed 's/;/; /g'; }
  # picture OUT frame|client: KWin's own picture of the window, as GNOME's.
  picture() { /usr/bin/python3 "$here/desktop_picture.py" kwin "$handle" "$1" "${2/client/}"; }
  activate_js='if (!w.active) { if (workspace.activeWindow !== undefined) workspace.activeWindow = w;
    else workspace.activeClient = w; } answer(w.active);'
  maximise='w.setMaximize(true, true)'
  fullscreen='w.fullScreen = true'
  resize='w.frameGeometry = {x: w.frameGeometry.x, y: w.frameGeometry.y, width: 900, height: 600}'
fi
desktop_pid=$launched
pids+=("$desktop_pid")
wait_on "$desktop_pid" 60 ready
check "$desktop's compositor starts and answers over D-Bus" "$?" 0 || {
  echo "  its last lines:"
  tail -n 30 "$runtime/desktop.err" | sed 's/^/  | /'
  finish
  exit 1
}
if [ "$desktop" = gnome ]; then
  # Its Xwayland asks for the key it keeps.
  x_display=$(eval_js 'answer(imports.gi.GLib.getenv("DISPLAY"))')
  XAUTHORITY=$(eval_js 'answer(imports.gi.GLib.getenv("XAUTHORITY"))')
  export XAUTHORITY
  # The displays, for what the bus starts (the desktop portal's GNOME
  # backend, from which Qt 6.8 takes the title bar's buttons and the
  # colour scheme), as GNOME's session gives them.
  call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.UpdateActivationEnvironment \
    "{'WAYLAND_DISPLAY': '$socket', 'DISPLAY': '$x_display', 'XAUTHORITY': '$XAUTHORITY'}" >/dev/null
  check "the bus's services told the displays" "$?" 0
  # A screen reader's session, as GNOME's switch for one makes it: programs
  # join the AT-SPI bus, where the keys' results are read.
  gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
  check "the screen reader switched on" "$?" 0
  # The seat's keyboard, there from the start as a real one is: a program
  # learns of its seat's keyboard as it starts.
  eval_js "$keyboard_js; answer('keyboard')" >/dev/null
  check "a keyboard on GNOME's seat" "$?" 0
  # Orca, as GNOME's session starts it when the screen reader is on, before
  # any program (tests/harness/orca.sh).
  export WAYLAND_DISPLAY=$socket DISPLAY=$x_display
  start_orca
else
  x_display=$(cat "$runtime/x")
  pids+=("$(cat "$runtime/session.pid")")
fi

pictures=${RODID_DESKTOP_PICTURES:-$runtime}
mkdir -p "$pictures"
release=$(. /etc/os-release && echo "debian$VERSION_ID")

# Qt 6.4 on Wayland lifts the window system's size limit (Form1::showEvent):
# the desktop sees a window it may maximise.
qt64=
[ "$(printf '%s\n' 6.8 "$qt" | sort -V | head -n 1)" = 6.8 ] || qt64=1

# Pictures need the desktop's screenshot interface. KWin 6's needs OpenGL
# compositing, which its headless backend does only with a GPU's render node
# (/dev/dri); without one it composites with QPainter and has none.
can_picture=1
if [ "$desktop" = kde ]; then
  supported=$(call org.kde.KWin /Effects org.kde.kwin.Effects.isEffectSupported screenshot)
  if [ "$supported" = "(true,)" ]; then
    :
  elif compgen -G '/dev/dri/renderD*' >/dev/null; then
    check "KWin's screenshot interface, with a GPU's render node here" "$supported" "(true,)"
  else
    can_picture=
    echo "SKIP (this machine): no pictures by KWin, which composites without OpenGL here" \
      "(no GPU render node in /dev/dri), so has no screenshot interface; the window's content is" \
      "checked by its size alone"
  fi
fi

# The program on Wayland, then X11; then on Wayland once more with the
# desktop's dark style, for its picture.
for pass in wayland xcb dark; do
  platform=${pass/dark/wayland} dark=
  if [ "$pass" = dark ]; then
    [ -n "$can_picture" ] || break
    dark=-dark
    # Set as the desktop's own settings set it.
    if [ "$desktop" = gnome ]; then
      gsettings set org.gnome.desktop.interface color-scheme prefer-dark
    else
      # The colour scheme into the settings, then the notice Plasma sends
      # when it applies one, which the title bars follow.
      cp /usr/share/color-schemes/BreezeDark.colors "$XDG_CONFIG_HOME/kdeglobals" &&
        gdbus emit --session --object-path /kdeglobals --signal org.kde.kconfig.notify.ConfigChanged \
          "{'General': [b'ColorScheme'], 'WM': [b'activeBackground', b'activeForeground']}"
    fi
    check "$desktop made dark" "$?" 0
  fi
  echo "== $desktop, the program on $platform${dark:+, dark}"
  launch "$runtime/program-$platform.err" env LC_ALL=pl_PL.UTF-8 QT_QPA_PLATFORM=$platform \
    WAYLAND_DISPLAY=$socket DISPLAY="$x_display" "$program"
  program_pid=$launched
  pids+=("$program_pid")
  # Qt draws the title bar and border itself on Wayland under GNOME (mutter
  # has no server-side decorations).
  qt_decorates=
  [ "$platform" = wayland ] && [ "$desktop" = gnome ] && qt_decorates=1
  # where: the window as the desktop has it, in $platform_seen, $frame,
  # $client, $window_title, $entry, $can_maximise, $state, $area, $handle
  # (what picture() needs). On X11, the client area as the desktop's X
  # server has it (mutter 48's frames are windows of another client, with
  # the same title).
  where() {
    local line id
    line=$(eval_js "$describe_js") && [ -n "$line" ] && [ "$line" != none ] || return 1
    IFS='|' read -r platform_seen frame client window_title entry can_maximise state area handle <<<"$line"
    [ "$platform" = xcb ] || return 0
    id=$(DISPLAY=$x_display xdotool search --classname '^rodid-qtx$' | head -n 1)
    [ -n "$id" ] || return 1
    client=$(xwininfo -display "$x_display" -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  }
  shown() { where && [ "${frame#* }" != 0x0 ]; }
  wait_on "$program_pid" 30 shown
  check "$desktop shows the window" "$?" 0 || { stop "$program_pid"; continue; }
  echo "  seen: $platform_seen, frame $frame, client $client, work area $area"
  home=$frame
  check "its title" "$window_title" "$title"
  if [ "$platform" = xcb ] && [ "$desktop" = kde ]; then
    # KWin 5 names an X11 window's entry only where the window names it; Qt
    # does not. Plasma's task manager matches the window's class to an
    # entry's StartupWMClass, as KWin 6 itself does.
    class=$(eval_js 'answer(w.resourceClass)')
    check "its class, $class, is its entry's StartupWMClass" \
      "$(grep -ix "StartupWMClass=$class" "$prefix/share/applications/pl.zoq.RodidQTX.desktop" | wc -l)" 1
    [ "$entry" = .desktop ] || check "matched by KWin to its desktop entry" "$entry" pl.zoq.RodidQTX.desktop
  else
    check "matched to its desktop entry" "$entry" pl.zoq.RodidQTX.desktop
  fi
  if [ -n "$qt_decorates" ]; then
    # The frame: the program's size and Qt's decoration.
    read -r w h <<<"$(tr x ' ' <<<"${frame#* }")"
    check "648 x 278 inside Qt's own title bar and border" \
      "$([ "$w" -ge 648 ] && [ "$w" -le 668 ] && [ "$h" -ge 298 ] && [ "$h" -le 338 ] && echo yes)" yes
  else
    check "its size" "$client" 648x278
  fi
  read -r fx fy <<<"$(tr , ' ' <<<"${frame% *}")"
  read -r fw fh <<<"$(tr x ' ' <<<"${frame#* }")"
  read -r ax ay <<<"$(tr , ' ' <<<"${area% *}")"
  read -r aw ah <<<"$(tr x ' ' <<<"${area#* }")"
  if [ "$fw" -le "$aw" ] && [ "$fh" -le "$ah" ]; then
    check "wholly on the work area" \
      "$([ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] &&
        [ $((fy + fh)) -le $((ay + ah)) ] && echo yes)" yes
  elif [ "$platform" = xcb ]; then
    # Larger than the work area, placed by the program (X11 lets it): its
    # title bar on it, and where it is too wide its left end, with the
    # title, so that it can be moved.
    titlebar=$((fh - 278))
    check "larger than the work area, its title bar on it, from its left" \
      "$([ "$fx" -ge "$ax" ] && [ "$fx" -lt $((ax + aw)) ] && [ "$fy" -ge "$ay" ] &&
        [ $((fy + titlebar)) -le $((ay + ah)) ] && echo yes)" yes
  else
    # On Wayland the desktop alone places a window: where it puts one larger
    # than the work area is its own policy. Only shown, somewhere on it.
    echo "  larger than the work area, placed by $desktop at ${frame% *}"
    check "larger than the work area, partly on it" \
      "$([ "$fx" -lt $((ax + aw)) ] && [ $((fx + fw)) -gt "$ax" ] && [ "$fy" -lt $((ay + ah)) ] &&
        [ $((fy + fh)) -gt "$ay" ] && echo yes)" yes
  fi
  # Its size limits are equal, so no maximise button; but Qt 6.4 on
  # Wayland lifts the window system's limit (Form1::showEvent), and the
  # desktop takes the window for one it may maximise.
  maximisable=false
  [ "$platform" = wayland ] && [ -n "$qt64" ] && maximisable=true
  check "may be maximised (a maximise button): $maximisable" "$can_maximise" "$maximisable"

  # Each request, then: the desktop's record of the window's changes since
  # (or none, after 5 s: the desktop left it as it was), and the window back
  # at its size and place, normal.
  keep=1 eval_js "$watch_js" >/dev/null
  check "$desktop reports the window's changes" "$?" 0
  # The desktop's pictures, the window active, as a click leaves it (its
  # title bar and focused box drawn alike in each): the window with its
  # title bar and shadow; and its client area once still (two pictures in a
  # row alike), which each request must leave as it was, but for the text
  # cursor's blink, a few pixels.
  active() { [ "$(eval_js "$activate_js")" = true ]; }
  wait_on "$program_pid" 10 active
  check "made active by $desktop" "$?" 0
  if [ -n "$can_picture" ]; then
    picture "$pictures/$desktop-$release-$platform$dark$other_screen.png" frame
    check "a picture of the window, by $desktop" "$?" 0
  fi
  [ -z "$dark" ] || { stop "$program_pid"; continue; }
  # Where Qt draws the title bar, the client area below it (Qt 6.4 places
  # the title anew after fullscreen).
  same_content() {
    local differ
    differ=$(/usr/bin/python3 "$here/desktop_picture.py" compare "$runtime/home.png" "$1" ${qt_decorates:+278})
    echo "$differ pixels differ"
    [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -le 50 ]
  }
  still() { picture "$runtime/now.png" client && same_content "$runtime/now.png" || { mv "$runtime/now.png" "$runtime/home.png"; false; }; }
  if [ -n "$can_picture" ]; then
    picture "$runtime/home.png" client && wait_on "$program_pid" 10 still >/dev/null
    check "a picture of its client area, by $desktop, once still" "$?" 0
  fi
  settled() { where && [ "$frame" = "$home" ] && [ "$state" = normal ]; }
  changed() { [ "$(history)" != "$before" ]; }
  for row in "maximise|$maximise" "fullscreen|$fullscreen" "resize|$resize"; do
    IFS='|' read -r name request <<<"$row"
    before=$(history)
    answer=$(eval_js "$request; answer('done')")
    check "$name: asked by $desktop" "$answer" done
    wait_for 5 changed >/dev/null
    after=$(history)
    after=${after#"$before"}
    after=${after#"; "}
    echo "  $name, what $desktop did: ${after:-nothing}"
    wait_on "$program_pid" 20 settled
    check "$name: back at its size and place" "$frame $state" "$home normal"
    [ -n "$qt_decorates" ] || check "$name: its size" "$client" 648x278
    [ -n "$can_picture" ] || continue
    wait_on "$program_pid" 10 active >/dev/null
    alike() { picture "$runtime/after.png" client && same_content "$runtime/after.png" >/dev/null; }
    wait_for 5 alike >/dev/null
    content=$(same_content "$runtime/after.png")
    check "$name: its content as it was, neither cut off nor stretched ($content)" "$?" 0
  done

  # Keys pressed through the desktop's own seat, where its virtual input
  # can press them; what they did read through AT-SPI, as under X11.
  if [ -n "$seat_keys" ]; then
    at() { wait_on "$program_pid" 20 $atspi focused "$1"; }
    text() { $atspi text "$1"; }
    # Focus is on odds 1. Shift+Tab reaches the check box; Space ticks it;
    # Tab returns to odds 1; a bet, then Space on LICZ.
    press shift+Tab && at "wygrana QTX (minus 10%)"
    press space Tab && at "Kurs 1"
    press 2 Tab && at "Kurs 2"
    press 1 comma 5 Tab Tab Tab && at Stawka
    press 1 0 Tab && at LICZ
    check "keys: typed and tabbed to LICZ" "$?" 0
    results() { echo "$(text 'Ogólny kurs')|$(text 'EW Wygrana')|$(text 'Wygrana QTX')"; }
    showing() { [ "$(results)" = "$1" ]; }
    # LICZ by Space, then by Return after a new stake (typed over the old,
    # which Tab selects): the results, and Orca saying them; where Orca's
    # lines for each LICZ begin, in said_from.
    said_from=()
    for row in "space||3|30|27" "Return|BackSpace BackSpace 2 0|3|60|54"; do
      IFS='|' read -r key stake total win qtx <<<"$row"
      if [ -n "$stake" ]; then
        press shift+Tab && at Stawka
        # The keys are words.
        # shellcheck disable=SC2086
        press $stake Tab && at LICZ
      fi
      said_from+=("$(wc -l <"$orca_log")")
      press "$key"
      wait_on "$program_pid" 20 showing "$total|$win|$qtx"
      check "$key on LICZ: the results" "$(results)" "$total|$win|$qtx"
      wait_on "$orca_pid" 30 spoken "Ogólny kurs $total, EW Wygrana $win, Wygrana QTX $qtx"
    done
    at LICZ
    check "the focus stayed on LICZ" "$?" 0
    # The stake box's context menu, by the Menu key and by Shift+F10 (for
    # keyboards without one): a window of the program's more, as the
    # desktop has them; typing nothing into the box.
    press shift+Tab && at Stawka
    windows() { eval_js "answer(global.get_window_actors().filter(a => a.meta_window.get_pid() === $program_pid).length)"; }
    menu_open() { [ "$(windows)" -ge 2 ]; }
    menu_closed() { [ "$(windows)" -eq 1 ]; }
    # Each held, as a hand holds a key, until the menu is open: the
    # desktop gives a menu the keyboard only for a key still down, or the
    # last one let go.
    for opener in Menu Shift_L+F10; do
      keys=(${opener//+/ })
      press "${keys[@]/#/down:}"
      wait_on "$program_pid" 20 menu_open
      check "$opener opens the stake box's context menu" "$?" 0
      press "up:${keys[-1]}" ${keys[1]:+"up:${keys[0]}"} Escape
      wait_on "$program_pid" 20 menu_closed
      check "$opener types nothing into the stake box" "$(text Stawka)" 20
    done
    # Orca said each LICZ's results once, with their captions (by now
    # repeated, were they ever).
    said_between() {
      sed -n "$(($1 + 1)),${2}p" "$orca_log" | grep "SPEECH OUTPUT" | grep -c "$3"
    }
    check "Orca said the first results once" \
      "$(said_between "${said_from[0]}" "${said_from[1]}" "Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27")" 1
    check "Orca said the second results once" \
      "$(said_between "${said_from[1]}" '$' "Ogólny kurs 3, EW Wygrana 60, Wygrana QTX 54")" 1
  fi
  stop "$program_pid"
done

if [ -e "$runtime/unanswered" ]; then
  check "$desktop answered every call" "$(wc -l <"$runtime/unanswered")" 0
  tail -n 30 "$runtime/desktop.err" | sed 's/^/  | /'
fi
finish
