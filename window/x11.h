// SPDX-License-Identifier: MIT
#pragma once

#include <QtGui/qtguiglobal.h>

// RODID_X11: 1 where Qt may talk to an X server (its xcb platform), for the
// rooms' X11 parts (keys_x11.cpp, window_size.cpp); else 0.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && QT_CONFIG(xcb)
#define RODID_X11 1
#else
#define RODID_X11 0
#endif
