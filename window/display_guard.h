// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Without a display Qt aborts with "no Qt platform plugin could be
// initialized. Reinstalling the application may fix this problem", which
// misleads. Alive while the application object is made, this prints one
// clear line instead, then the platform plugins' own reasons, and exits with
// code 1. The toolkit's own messages of that time are held back and passed
// on once the display is open.
class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  static constexpr const char* kNoDisplay =
      "rodid-qtx: brak ekranu graficznego; uruchom w sesji pulpitu lub pod Xvfb "
      "(xvfb-run rodid-qtx) / no graphical display: run it in a desktop session or "
      "under Xvfb (xvfb-run rodid-qtx)\n";
};
