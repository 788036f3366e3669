#include "football_icon.h"

#include <QPixmap>

#include "football-64.xpm"
#include "football.xpm"

QIcon FootballIcon() {
  QIcon icon{QPixmap(football_xpm)};
  icon.addPixmap(QPixmap(football_64_xpm));  // for high-DPI screens
  return icon;
}
