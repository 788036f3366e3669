// SPDX-License-Identifier: MIT
#include "appearance.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

// Resolved once: Qt matches a missing family through a fontconfig search for
// every font that names it.
QString Family(const char* wanted) {
  static const QStringList installed = QFontDatabase::families();
  const QString family = QString::fromLatin1(wanted);
  if (installed.contains(family, Qt::CaseInsensitive)) return family;
  for (const char* twin : {"Liberation Sans", "Arimo", "DejaVu Sans"})
    if (installed.contains(QString::fromLatin1(twin), Qt::CaseInsensitive))
      return QString::fromLatin1(twin);
  return family;
}

QFont FontOf(Face face) {
  auto make = [](const char* family, qreal points, QFont::Weight weight) {
    QFont font(Family(family));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
  };
  switch (face) {
    case Face::MsSansSerif:
      return make("MS Sans Serif", 8.25, QFont::Normal);
    case Face::ArialBlack: {
      // Where the family standing in has no black face, its bold one draws
      // the same pixels; asked for as bold, it shares the bold font of the
      // same size rather than costing a font of its own.
      QFont font = make("Arial Black", 9.75, QFont::Black);
      const QString family = font.family();
      const QStringList styles = QFontDatabase::styles(family);
      if (std::none_of(styles.cbegin(), styles.cend(), [&family](const QString& style) {
            return QFontDatabase::weight(family, style) >= QFont::Black;
          }))
        font.setWeight(QFont::Bold);
      return font;
    }
    case Face::Arial975Bold:
      return make("Arial", 9.75, QFont::Bold);
    case Face::Arial9Bold:
      return make("Arial", 9, QFont::Bold);
    case Face::Arial2025Bold:
      return make("Arial", 20.25, QFont::Bold);
    case Face::Window:
      break;
  }
  return make("Arial", 9, QFont::Normal);
}

// A dark theme's light text is unreadable on orange: the ink is set too.
void Fill(QWidget* widget, QRgb paper, QRgb ink) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, paper);
  palette.setColor(QPalette::WindowText, ink);
  widget->setPalette(palette);
  widget->setBackgroundRole(QPalette::Window);  // buttons would fill with Button
  widget->setAutoFillBackground(true);
}

// Every state, so that results stay legible in a disabled box.
void Colour(QWidget* widget, QRgb ink, QRgb paper) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, ink);
  palette.setColor(QPalette::Base, paper);
  widget->setPalette(palette);
  Fill(widget, paper, ink);
}

qreal CaptionRoom(const QWidget* widget) {
  if (qobject_cast<const QLabel*>(widget)) return widget->contentsRect().width();
  QStyleOptionButton option;
  option.initFrom(widget);
  const bool check = qobject_cast<const QCheckBox*>(widget);
  return widget->style()
      ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
                       widget)
      .width();
}

// The glyphs' advances added up first, which costs no shaping: kerning
// only narrows these captions, so where that sum fits, the caption does.
bool Fits(const QFont& font, const QStringList& lines, qreal room) {
  const QFontMetricsF metrics(font);
  for (const QString& line : lines) {
    qreal unkerned = 0;
    for (QChar c : line) unkerned += metrics.horizontalAdvance(c);
    if (unkerned > room && metrics.horizontalAdvance(line) > room) return false;
  }
  return true;
}

// Where the font standing in for the one asked for is wider (DejaVu for
// Arial), the caption is narrowed in steps down to 84 %, then made smaller
// in quarter points, never below 7 points, until it fits. The control keeps
// its size.
void FitCaption(QWidget* widget) {
  constexpr qreal kSmallest = 7.0;
  const auto* label = qobject_cast<const QLabel*>(widget);
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (!label && !button) return;
  const QStringList lines = (label ? label->text() : button->text()).split(QLatin1Char('\n'));
  const qreal room = CaptionRoom(widget);
  QFont font = widget->font();
  if (Fits(font, lines, room)) return;
  for (int stretch = 96; stretch >= 84 && !Fits(font, lines, room); stretch -= 4)
    font.setStretch(stretch);
  while (!Fits(font, lines, room) && font.pointSizeF() - 0.25 >= kSmallest)
    font.setPointSizeF(font.pointSizeF() - 0.25);
  widget->setFont(font);
}

Placement PlaceOnScreen(QSize size, const QRect& available) {
  const bool fits = size.width() <= available.width() && size.height() <= available.height();
  QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
  place.moveLeft(
      std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
  place.moveTop(
      std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
  return {place, !fits};
}
