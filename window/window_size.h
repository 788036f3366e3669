// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QWidget;

// Gives a shown top-level window the size, leaving its place to the window
// system. On X11 the window server is asked for the size alone: Qt would
// send its last known place with it, which may be older than the window
// manager's (restoring a window from maximised, mutter places it itself
// and tells Qt later), and move the window back there. Elsewhere Qt's own
// resize().
void ResizeInPlace(QWidget* window, QSize size);
