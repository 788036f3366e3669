#include "football_icon.h"

#include <QPixmap>

#include "football.xpm"

QIcon FootballIcon() { return QIcon(QPixmap(football_xpm)); }
