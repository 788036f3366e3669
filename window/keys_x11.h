// SPDX-License-Identifier: MIT
#pragma once

#include <bitset>

// The keys held down on the X server, kept from the server's own key events
// as they come in on the program's connection. These reach the program
// whichever of its windows they are for, even one that a message box
// blocks or one already gone, where Qt drops them; so a key counts as down
// only while it really is. The server is asked to send a held key's repeats
// as presses alone (XKB's detectable auto-repeat), without a release before
// each: a press of a key already down is its repeat. Apart from Qt, whose
// names Xlib's macros would clash with.
class ServerKeys {
 public:
  // The keys whose repeats the program stops.
  enum class Key { Other, Return, Enter, F10, Space };

  // display: the connection's Xlib Display.
  explicit ServerKeys(void* display);

  // For each event from the connection (an xcb_generic_event_t): the key a
  // press repeats, else Key::Other. When one of the program's windows gets
  // the keyboard, keys released meanwhile elsewhere (in another program)
  // no longer count as down.
  Key Repeated(const void* event);

 private:
  void* display_;
  std::bitset<256> down_;  // by keycode
};
