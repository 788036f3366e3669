// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QStringList>

class QWidget;

// The window's colours.
namespace colour {
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kOrange = qRgb(255, 128, 0);
inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kYellow = qRgb(255, 255, 0);
inline constexpr QRgb kLightYellow = qRgb(255, 255, 128);
inline constexpr QRgb kBlue = qRgb(0, 0, 255);
inline constexpr QRgb kGreen = qRgb(0, 255, 0);
}  // namespace colour

// The window's typefaces.
enum class Face { Window, MsSansSerif, ArialBlack, Arial975Bold, Arial9Bold, Arial2025Bold };

// The family itself where it is installed; where it is missing, the first
// installed of its metric twins (Liberation Sans, Arimo), or else DejaVu
// Sans.
QString Family(const char* wanted);
QFont FontOf(Face face);

// A filled background of its own, with ink on it whatever the desktop's
// colour scheme.
void Fill(QWidget* widget, QRgb paper, QRgb ink = colour::kBlack);
// Ink and paper of a text box, in every state, disabled included.
void Colour(QWidget* widget, QRgb ink, QRgb paper);

// The width a label, button or check box has for each line of its caption.
qreal CaptionRoom(const QWidget* widget);
bool Fits(const QFont& font, const QStringList& lines, qreal room);
// Narrows, then shrinks, a caption that does not fit its control.
void FitCaption(QWidget* widget);

// Where a window whose client area has this size opens. Where it fits the
// available area, its client area is centred there. Where it does not, it
// is centred on the axis that has room and flush with the left or top edge
// on the other, and the place is its frame's, so that the title bar stays on
// the screen.
struct Placement {
  QRect place;
  bool byFrame = false;  // place.topLeft() is the frame's
};
Placement PlaceOnScreen(QSize size, const QRect& available);
