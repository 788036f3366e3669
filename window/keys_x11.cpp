// SPDX-License-Identifier: MIT
#include "keys_x11.h"

#include <X11/XKBlib.h>

void DetectableAutoRepeat(void* display) {
  if (display) XkbSetDetectableAutoRepeat(static_cast<Display*>(display), True, nullptr);
}
