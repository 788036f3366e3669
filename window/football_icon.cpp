// SPDX-License-Identifier: MIT
#include "football_icon.h"

#include <QImage>
#include <QPixmap>

#include "football_pixels.h"

namespace {

QPixmap Pixmap(const unsigned int* pixels, int size) {
  // Opaque or fully transparent pixels: already premultiplied.
  return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels), size, size,
                                   QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

QIcon FootballIcon() {
  static const QIcon icon = [] {
    QIcon football(Pixmap(kFootball32, 32));
    football.addPixmap(Pixmap(kFootball64, 64));  // sharp at twice the scale
    return football;
  }();
  return icon;
}
