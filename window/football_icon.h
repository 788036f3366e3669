// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The program's icon: a football, 32 x 32, in black and greys.
QIcon FootballIcon();
