// SPDX-License-Identifier: MIT
#pragma once

// Asks the X server to send a held key's repeats as presses alone, without
// a release before each (XKB's detectable auto-repeat), on this connection
// (an Xlib Display). Apart from Qt, whose names Xlib's macros would clash
// with.
void DetectableAutoRepeat(void* display);
