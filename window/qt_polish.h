// SPDX-License-Identifier: MIT
#pragma once

// Installs Qt's own Polish texts (context menus, dialog buttons, the
// accessibility actions) whatever the user's locale: the interface is Polish.
// Returns false, and changes nothing, when qtbase_pl.qm is not installed.
bool InstallQtPolish();
