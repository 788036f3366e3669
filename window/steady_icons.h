// SPDX-License-Identifier: MIT
#pragma once

class QMessageBox;

// Gives a message box, before its icon and buttons are set, a style that
// hands out the same icon of each kind at every box, so that a box keeps
// no memory once it is closed. The box looks as it would without it.
void SteadyIcons(QMessageBox* box);
