// SPDX-License-Identifier: MIT
#pragma once

// Makes the style hand out the same message-box and dialog-button icons at
// every call, so that a message box costs no memory once it is closed.
// Safe to call often; call it once the application object exists.
void InstallSteadyIcons();
