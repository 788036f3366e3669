// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Qt 6.4's Wayland client takes a window apart unguarded when it is hidden
// or closed: it destroys the frame callback it waits for while its own
// frame thread may be delivering it, and that thread then destroys it a
// second time or uses the freed window (a crash, when a message box or the
// window closed just as the compositor answered a frame). Qt 6.8 guards
// both with the window's frame lock. SettleFrames, called before WINDOW is
// hidden, waits until no frame of it is outstanding (one frame of the
// compositor, at most a quarter of a second), taking no user input
// meanwhile, and until the frame thread is done with it. Elsewhere, and
// with Qt 6.8, it does nothing.
void SettleFrames(QWidget* window);
