// SPDX-License-Identifier: MIT
#include "keys_x11.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

ServerKeys::ServerKeys(void* display) : display_(display) {
  XkbSetDetectableAutoRepeat(static_cast<Display*>(display_), True, nullptr);
}

ServerKeys::Key ServerKeys::Repeated(const void* event) {
  const auto* generic = static_cast<const xcb_generic_event_t*>(event);
  // Events another client sent (the top bit) are no key's real state.
  switch (generic->response_type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
      break;
    case XCB_FOCUS_IN: {
      // Only what is down now stays down: a key released while another
      // program had the keyboard was never released here.
      char keys[32];
      XQueryKeymap(static_cast<Display*>(display_), keys);
      for (std::size_t code = 0; code < down_.size(); ++code)
        if (!(keys[code / 8] & (1 << (code % 8)))) down_.reset(code);
      return Key::Other;
    }
    default:
      return Key::Other;
  }
  const auto* key = static_cast<const xcb_key_press_event_t*>(event);
  const bool repeat = generic->response_type == XCB_KEY_PRESS && down_.test(key->detail);
  down_.set(key->detail, generic->response_type == XCB_KEY_PRESS);
  if (!repeat) return Key::Other;
  // The same keys in every layout, at the first level.
  switch (XkbKeycodeToKeysym(static_cast<Display*>(display_), key->detail, 0, 0)) {
    case XK_Return:
      return Key::Return;
    case XK_KP_Enter:
      return Key::Enter;
    case XK_F10:
      return Key::F10;
    case XK_space:
      return Key::Space;
    default:
      return Key::Other;
  }
}
