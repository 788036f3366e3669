// SPDX-License-Identifier: MIT
// The window's looks: fonts and captions fitted to their controls, colours
// in any palette, and where the window opens.
#include "window/appearance.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <cmath>
#include <memory>

#include "ui_fixture.h"

namespace {

const QRgb kOrange = qRgb(255, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kLightYellow = qRgb(255, 255, 128);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

// A caption of the window: its lines and the width it has for each.
struct Caption {
  QWidget* widget;
  QStringList lines;
  qreal room;
};

// The widest of the lines, kerned, as they are drawn.
qreal Widest(const QFont& font, const QStringList& lines) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

QFont Sized(QFont font, qreal points, int stretch) {
  font.setPointSizeF(points);
  font.setStretch(stretch);
  return font;
}

// Narrowed in steps of 4 % down to 84 %, then smaller in quarter points,
// never below 7: checks that a caption fitted at FONT from a size of ASKED
// points took no step more than it needed.
void CheckFittedOnlyAsNeeded(const QString& what, const QFont& font, qreal asked,
                             const QStringList& lines, qreal room) {
  const qreal points = font.pointSizeF();
  const int stretch = font.stretch();
  const QString where = QStringLiteral("%1 at %2 pt, stretch %3 (%4)")
                            .arg(what)
                            .arg(points)
                            .arg(stretch)
                            .arg(QFontInfo(font).family());
  QVERIFY2(points >= 7.0, qPrintable(where + ": below 7 pt"));
  QVERIFY2(stretch == 0 || (stretch >= 84 && stretch <= 96 && stretch % 4 == 0),
           qPrintable(where + ": not a step of the narrowing"));
  if (points < asked) {
    QVERIFY2(stretch == 84, qPrintable(where + ": made smaller before it was narrowed"));
    QVERIFY2(Widest(Sized(font, points + 0.25, 84), lines) > room,
             qPrintable(where + ": a quarter point larger would fit"));
  } else if (stretch != 0) {
    QVERIFY2(Widest(Sized(font, points, stretch == 96 ? 100 : stretch + 4), lines) > room,
             qPrintable(where + ": less narrowed would fit"));
  }
}

// WCAG's relative luminance, and the contrast of two colours.
qreal Luminance(QColor c) {
  auto channel = [](qreal v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

qreal Contrast(QColor a, QColor b) {
  const qreal la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A widget's rectangle in the device pixels of a grab of its window.
QRect InDevicePixels(const QWidget* widget, qreal scale) {
  const QRect r = widget->geometry();
  return QRect(QPoint(int(std::ceil(r.left() * scale)), int(std::ceil(r.top() * scale))),
               QPoint(int(std::floor((r.right() + 1) * scale)) - 1,
                      int(std::floor((r.bottom() + 1) * scale)) - 1));
}

// The most frequent colour in a rectangle of an image: a box's ground.
QRgb Ground(const QImage& image, const QRect& rect) {
  QHash<QRgb, int> counts;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb ground = 0;
  int most = 0;
  for (auto i = counts.cbegin(); i != counts.cend(); ++i)
    if (i.value() > most) {
      most = i.value();
      ground = i.key();
    }
  return ground;
}

}  // namespace

class AppearanceTest : public UiTest {
  Q_OBJECT

 private:
  QList<Caption> Captions() const {
    QList<Caption> captions;
    for (QWidget* widget :
         ui->Form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        captions.append(
            {widget, label->text().split(QLatin1Char('\n')), qreal(label->contentsRect().width())});
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                              : QStyle::SE_PushButtonContents;
        captions.append({widget, button->text().split(QLatin1Char('\n')),
                         qreal(button->style()->subElementRect(element, &option, button).width())});
      }
    }
    return captions;
  }

 private slots:
  // On a system that lacks Arial, its metric twins stand in for every face
  // the window asks for (Arial, Arial Black, MS Sans Serif), Liberation Sans
  // first, then Arimo, else DejaVu Sans. RODID_ARIAL_STANDS_IN names the
  // family a run's font set must give.
  void arialStandsIn() {
    const QString expected = QString::fromUtf8(qgetenv("RODID_ARIAL_STANDS_IN"));
    if (expected.isEmpty()) QSKIP("no font set named for this run");
    for (Face face : {Face::Window, Face::MsSansSerif, Face::ArialBlack, Face::Arial975Bold,
                      Face::Arial9Bold, Face::Arial2025Bold})
      QCOMPARE(QFontInfo(FontOf(face)).family(), expected);
    QCOMPARE(QFontInfo(ui->Label(15)->font()).family(), expected);
  }

  // Every caption fits its control, whatever font stands in for Arial, and
  // stays legible.
  void captionsFit() {
    for (const Caption& caption : Captions()) {
      const QFontMetricsF metrics(caption.widget->font());
      for (const QString& line : caption.lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= caption.room,
                 qPrintable(QStringLiteral("%1: \"%2\" needs %3 of %4 (%5)")
                                .arg(caption.widget->objectName(), line)
                                .arg(metrics.horizontalAdvance(line))
                                .arg(caption.room)
                                .arg(QFontInfo(caption.widget->font()).family())));
      QVERIFY(caption.widget->font().pointSizeF() >= 7.0);
    }
  }

  // Where a wider font stands in, a caption is narrowed, down to 84 %, before
  // its size drops, and each only as far as it must: so on every font stack.
  // Under Arial's metrics, which its twins Liberation Sans and Arimo share
  // on every release, the figures are known; a stretch of 0 is the font's
  // own.
  void captionFonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("asked");
    QTest::addColumn<qreal>("twinPoints");
    QTest::addColumn<int>("twinStretch");
    // clang-format off
    QTest::newRow("EW Wygrana:")  << "Label7"   << 9.0   << 9.0   << 0;
    QTest::newRow("Ogolny kurs:") << "Label5"   << 9.0   << 9.0   << 0;
    QTest::newRow("Wygrana QTX:") << "Label15"  << 9.0   << 9.0   << 96;
    QTest::newRow("10")           << "Label13"  << 9.75  << 9.75  << 0;
    QTest::newRow("o programie")  << "Command3" << 9.0   << 9.0   << 0;
    QTest::newRow("o autorze")    << "Command4" << 9.75  << 9.75  << 0;
    QTest::newRow("wygrana QTX")  << "Check1"   << 9.0   << 9.0   << 0;
    QTest::newRow("LICZ")         << "Command1" << 20.25 << 20.25 << 0;
    // clang-format on
  }

  void captionFonts() {
    QFETCH(QString, name);
    QFETCH(qreal, asked);
    QFETCH(qreal, twinPoints);
    QFETCH(int, twinStretch);
    const QList<Caption> captions = Captions();
    const auto caption = std::find_if(captions.cbegin(), captions.cend(), [&](const Caption& c) {
      return c.widget->objectName() == name;
    });
    QVERIFY(caption != captions.cend());
    const QFont font = caption->widget->font();
    CheckFittedOnlyAsNeeded(name, font, asked, caption->lines, caption->room);
    if (QTest::currentTestFailed()) return;
    const QString family = QFontInfo(font).family();
    if (family == QLatin1String("Liberation Sans") || family == QLatin1String("Arimo")) {
      QCOMPARE(font.pointSizeF(), twinPoints);
      QCOMPARE(font.stretch(), twinStretch);
    }
  }

  // A caption that needs no fitting keeps its font; one that does is
  // narrowed first, then made smaller, down to exactly 7 points where even
  // that is too wide. The room of each row is measured in the font itself:
  // "own" its width; "narrowed" its width at 84 %, which some narrowing
  // reaches; "smaller" a pixel less, which none does; "quarter" its width
  // at 84 % and a size of a quarter point that no step of half a point
  // reaches (8.75, 8.25, 7.75 or 7.25), every larger size being wider;
  // "none" 10 pixels. (How far each step narrows is the font engine's:
  // Windows's takes coarser steps.)
  void fitCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<QString>("size");  // "own", "smaller" (below 9, above 7), "quarter", "7"
    // clang-format off
    QTest::newRow("fits")              << "Wygrana QTX:"      << "own"      << false << "own";
    QTest::newRow("narrowed")          << "Wygrana QTX:"      << "narrowed" << true  << "own";
    QTest::newRow("smaller")           << "Wygrana QTX:"      << "smaller"  << true  << "smaller";
    QTest::newRow("quarter points")    << "Wygrana QTX:"      << "quarter"  << true  << "quarter";
    QTest::newRow("never below 7 pt")  << "Wygrana QTX:"      << "none"     << true  << "7";
    QTest::newRow("two lines, second") << "QTX\nWygrana QTX:" << "smaller"  << true  << "smaller";
    // clang-format on
  }

  void fitCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, room);
    QFETCH(bool, narrowed);
    QFETCH(QString, size);
    const QFont asked = FontOf(Face::Arial9Bold);
    const QStringList lines = caption.split(QLatin1Char('\n'));
    const qreal narrowest = Widest(Sized(asked, 9.0, 84), lines);
    int width = 10;
    if (room == QLatin1String("own"))
      width = int(std::ceil(Widest(asked, lines)));
    else if (room == QLatin1String("narrowed"))
      width = int(std::ceil(narrowest));
    else if (room == QLatin1String("smaller"))
      width = int(std::ceil(narrowest)) - 1;
    qreal quarter = 0;
    if (room == QLatin1String("quarter")) {
      for (qreal points = 8.75; points > 7.0 && !quarter; points -= 0.5) {
        const int at = int(std::ceil(Widest(Sized(asked, points, 84), lines)));
        bool largerWider = true;
        for (qreal larger = points + 0.25; larger <= 9.0; larger += 0.25)
          largerWider = largerWider && Widest(Sized(asked, larger, 84), lines) > at;
        if (largerWider) {
          quarter = points;
          width = at;
        }
      }
      // Where the font engine draws sizes only in whole pixels (Windows at
      // 96 DPI), no quarter-point size is narrower than the half point
      // above it, and steps of a quarter or a half point end alike.
      if (!quarter)
        QSKIP(qPrintable("no quarter-point size of " + QFontInfo(asked).family() +
                         " is narrower than every larger size here"));
    }
    QLabel label(caption);
    label.setFont(asked);
    label.setGeometry(0, 0, width, 40);
    FitCaption(&label);
    const QFont fitted = label.font();
    QCOMPARE(fitted.stretch() != 0, narrowed);
    if (size == QLatin1String("own"))
      QCOMPARE(fitted.pointSizeF(), 9.0);
    else if (size == QLatin1String("7"))
      QCOMPARE(fitted.pointSizeF(), 7.0);
    else if (size == QLatin1String("quarter"))
      QCOMPARE(fitted.pointSizeF(), quarter);
    else
      QVERIFY2(fitted.pointSizeF() > 7.0 && fitted.pointSizeF() < 9.0,
               qPrintable(QString::number(fitted.pointSizeF())));
    CheckFittedOnlyAsNeeded(caption, fitted, 9.0, lines, width);
    if (size != QLatin1String("7")) QVERIFY(Widest(fitted, lines) <= width);
  }

  // Kerning counts: a caption that fits only because its pairs are kerned
  // fits, and is not narrowed. The room lies between the line's kerned and
  // unkerned widths, at a share of the way from one to the other, plus some
  // pixels.
  void fits_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("share");
    QTest::addColumn<qreal>("pixels");
    QTest::addColumn<bool>("fits");
    // clang-format off
    QTest::newRow("AV, between")              << "AV"             << 0.5 << 0.0  << true;
    QTest::newRow("AV, its kerned width")     << "AV"             << 0.0 << 0.0  << true;
    QTest::newRow("AV, short of kerned")      << "AV"             << 0.0 << -1.0 << false;
    QTest::newRow("WAVY TAV, between")        << "WAVY TAV"       << 0.5 << 0.0  << true;
    QTest::newRow("second line, between")     << "1\nAVAV"       << 0.5 << 0.0  << true;
    QTest::newRow("second line, too wide")    << "1\nAVAV"       << 0.0 << -1.0 << false;
    // clang-format on
  }

  void fits() {
    QFETCH(QString, caption);
    QFETCH(qreal, share);
    QFETCH(qreal, pixels);
    QFETCH(bool, fits);
    QFont font = FontOf(Face::Arial9Bold);
    font.setPointSizeF(36);  // kerning of whole pixels
    const QStringList lines = caption.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font);
    const QString line = lines.back();
    const qreal kerned = metrics.horizontalAdvance(line);
    qreal unkerned = 0;
    for (QChar c : line) unkerned += metrics.horizontalAdvance(c);
    QVERIFY2(unkerned - kerned >= 1.0,
             qPrintable(QStringLiteral("%1 kerns \"%2\" by %3 pixels only")
                            .arg(QFontInfo(font).family(), line)
                            .arg(unkerned - kerned)));
    QCOMPARE(Fits(font, lines, kerned + share * (unkerned - kerned) + pixels), fits);
  }

  // Placed on an available area, one with a panel at its top: centred where
  // there is room, else flush with its left or top edge, by its frame.
  void placeOnScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("byFrame");
    const QSize window(648, 278), twice(1296, 556);
    // clang-format off
    QTest::newRow("room")                << window << QRect(0, 32, 1280, 992)   << QPoint(316, 389)  << false;
    QTest::newRow("just room")           << twice  << QRect(0, 32, 1296, 556)   << QPoint(0, 32)     << false;
    QTest::newRow("twice, too narrow")   << twice  << QRect(0, 32, 1280, 992)   << QPoint(0, 250)    << true;
    QTest::newRow("twice, too short")    << twice  << QRect(0, 32, 1600, 468)   << QPoint(152, 32)   << true;
    QTest::newRow("twice, both")         << twice  << QRect(0, 32, 1280, 468)   << QPoint(0, 32)     << true;
    QTest::newRow("second screen, both") << twice  << QRect(1280, 24, 1024, 500) << QPoint(1280, 24) << true;
    // clang-format on
  }

  void placeOnScreen() {
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QFETCH(bool, byFrame);
    const Placement placement = PlaceOnScreen(size, available);
    QCOMPARE(placement.place, QRect(place, size));
    QCOMPARE(placement.byFrame, byFrame);
  }

  // The ink on the orange stays dark whatever the desktop's palette: black
  // on orange is 8.3:1; a dark theme's near-white would be 2.2:1.
  void inkOnOrange_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
  }

  void inkOnOrange() {
    QFETCH(bool, dark);
    const QPalette desktop = QApplication::palette();
    if (dark) {
      QPalette palette(QColor(0x30, 0x30, 0x30));  // a dark button colour: light text
      palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
      palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
      palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
      QApplication::setPalette(palette);
    }
    const QPalette given = QApplication::palette();
    ui.reset();
    ui = std::make_unique<Ui>();
    QList<QWidget*> captions;
    for (QLabel* label : ui->Form().findChildren<QLabel*>()) captions << label;
    captions << ui->Check1();
    for (QWidget* widget : captions)
      for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = widget->palette().color(group, widget->foregroundRole());
        const qreal contrast = Contrast(ink, QColor(kOrange));
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2 on orange, %3:1")
                                                 .arg(widget->objectName(), ink.name())
                                                 .arg(contrast)));
      }
    // The standard boxes and buttons keep the desktop's look.
    QCOMPARE(ui->Text(1)->palette().color(QPalette::Base), given.color(QPalette::Base));
    QCOMPARE(ui->Text(8)->palette().color(QPalette::Text), given.color(QPalette::Text));
    QCOMPARE(ui->Command(1)->palette().color(QPalette::ButtonText),
             given.color(QPalette::ButtonText));
    QCOMPARE(ui->Text(5)->palette().color(QPalette::Disabled, QPalette::Text), QColor(kYellow));
    QApplication::setPalette(desktop);
  }

  // The style the platform picks for the desktop it finds: on Windows 11
  // Qt's Windows 11 style, on Windows 10 Vista's. RODID_WINDOWS_STYLE names
  // the one a run must get.
  void platformStyle() {
    const QString expected = QString::fromUtf8(qgetenv("RODID_WINDOWS_STYLE"));
    if (expected.isEmpty()) QSKIP("no style named for this run");
    QCOMPARE(QApplication::style()->name(), expected);
    QCOMPARE(ui->Form().style()->name(), expected);
  }

  // Under the desktop's dark or light app theme, as drawn: the standard
  // boxes and buttons take the theme's ground, the captions stay black ink
  // on the orange. RODID_THEME names the theme a run has.
  void themeAsDrawn() {
    const QByteArray theme = qgetenv("RODID_THEME");
    if (theme.isEmpty()) QSKIP("no theme named for this run");
    const bool dark = theme == "dark";
    const QImage image = ui->Form().grab().toImage();
    const qreal scale = image.devicePixelRatio();
    auto shade = [&](QWidget* widget) {
      const QRect r = InDevicePixels(widget, scale);
      // The box's right end, where no text stands; the button's left end.
      const QRect sample = qobject_cast<QLineEdit*>(widget)
                               ? QRect(r.right() - int(8 * scale), r.top() + int(5 * scale),
                                       int(4 * scale), r.height() - int(10 * scale))
                               : QRect(r.left() + int(6 * scale), r.center().y() - int(3 * scale),
                                       int(10 * scale), int(6 * scale));
      return Luminance(QColor(Ground(image, sample)));
    };
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->Text(1)), static_cast<QWidget*>(ui->Text(8)),
          static_cast<QWidget*>(ui->Command(1)), static_cast<QWidget*>(ui->Command(3))}) {
      const qreal luminance = shade(widget);
      QVERIFY2(dark ? luminance < 0.2 : luminance > 0.6,
               qPrintable(QStringLiteral("%1 drawn with a ground of luminance %2 in a %3 theme")
                              .arg(widget->objectName())
                              .arg(luminance)
                              .arg(QString::fromLatin1(theme))));
    }
    // Every caption's ink is dark: no pixel of a caption is light.
    QList<QWidget*> captions;
    for (int n : {5, 6, 7, 15, 1, 13}) captions << ui->Label(n);
    for (QWidget* caption : captions) {
      const QRect r = InDevicePixels(caption, scale);
      int inked = 0, light = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          const QRgb pixel = image.pixel(x, y);
          if (pixel == kOrange) continue;
          inked += Luminance(QColor(pixel)) < 0.05;
          light += Luminance(QColor(pixel)) > Luminance(QColor(kOrange));
        }
      QVERIFY2(inked >= 5 && light == 0,
               qPrintable(QStringLiteral("%1: %2 black pixels, %3 lighter than the orange")
                              .arg(caption->objectName())
                              .arg(inked)
                              .arg(light)));
    }
  }

  // The odds boxes take the theme's colours and stay legible: their text,
  // as drawn, stands at least 4.5:1 against their ground.
  void oddsLegible() {
    for (int n : {1, 8}) ui->Type(ui->Text(n), Ui::WithSeparator("1#5"));
    ui->Click(ui->Text(6));  // the odds boxes unfocused, as most are
    const QImage image = ui->Form().grab().toImage();
    const qreal scale = image.devicePixelRatio();
    for (int n : {1, 8}) {
      const QRect box = InDevicePixels(ui->Text(n), scale).adjusted(3, 3, -3, -3);
      const QRgb ground = Ground(image, box);
      qreal best = 1;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          best = std::max(best, Contrast(QColor(image.pixel(x, y)), QColor(ground)));
      QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("Text%1: text at %2:1 on %3")
                                           .arg(n)
                                           .arg(best)
                                           .arg(QColor(ground).name())));
    }
  }

  // No box cuts its text off at the top or bottom: the height the style
  // leaves for the text holds the font's, with a full 15-digit result in
  // the result boxes and Polish capitals and descenders in the others.
  void textWhole() {
    for (int n = 1; n <= 14; ++n) {
      QLineEdit* box = ui->Text(n);
      const QString text = n == 5 || n == 7 || n == 14 ? QStringLiteral("123456789012345")
                                                       : QStringLiteral("ŚĆŻgjp");
      box->setText(text);
      QStyleOptionFrame panel;
      panel.initFrom(box);
      panel.rect = box->rect();
      panel.lineWidth = box->hasFrame()
                            ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box)
                            : 0;
      panel.midLineWidth = 0;
      panel.state |= QStyle::State_Sunken;
      const QRect room = box->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &panel, box)
                             .marginsRemoved(box->textMargins());
      const QFontMetrics metrics(box->font());
      const int needed = std::max(metrics.height(), metrics.boundingRect(text).height());
      QVERIFY2(room.height() >= needed,
               qPrintable(QStringLiteral("Text%1: %2 pixels high for text of %3 (%4)")
                              .arg(n)
                              .arg(room.height())
                              .arg(needed)
                              .arg(QFontInfo(box->font()).family())));
    }
  }

  // The check box shows whether it is ticked. (Windows 11's style draws
  // the tick itself from Segoe Fluent Icons, which Wine lacks; what holds
  // in every style is that the box is drawn differently when ticked.)
  void tickShows() {
    QCheckBox* check = ui->Check1();
    QStyleOptionButton option;
    option.initFrom(check);
    const QRect indicator =
        check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    auto drawn = [&] { return check->grab(indicator).toImage(); };
    const QImage unticked = drawn();
    ui->Click(check);
    QVERIFY(check->isChecked());
    // The Windows styles fade from one state to the other.
    int differ = 0;
    const auto shown = [&] {
      const QImage ticked = drawn();
      differ = 0;
      for (int y = 0; y < ticked.height(); ++y)
        for (int x = 0; x < ticked.width(); ++x)
          differ += ticked.pixel(x, y) != unticked.pixel(x, y);
      return differ * 10 >= ticked.width() * ticked.height();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown(),
                              qPrintable(QStringLiteral("ticked and unticked differ in %1 of %2 "
                                                        "pixels")
                                             .arg(differ)
                                             .arg(unticked.width() * unticked.height())),
                              5000);
  }

  // Colours as drawn, results and disabled boxes included.
  void colours() {
    ui->Click(ui->Check1());
    Enter({"2", "1#5"}, "10");
    ui->Click(ui->Command(1));
    ui->Click(ui->Check1());  // Text14 disabled again, its result still shown
    QVERIFY(!ui->Text(14)->isEnabled());
    const QImage image = ui->Form().grab().toImage();
    // Device pixels: twice as many under QT_SCALE_FACTOR=2.
    const qreal scale = image.devicePixelRatio();
    QCOMPARE(image.size(), QSize(648, 278) * scale);
    auto at = [&](int x, int y) { return image.pixel(int(x * scale), int(y * scale)); };

    QCOMPARE(at(2, 2), kOrange);
    for (int n : {1, 13}) {
      const QRect r = ui->Label(n)->geometry();
      QCOMPARE(at(r.left() + 1, r.bottom() - 1), kOrange);
    }
    // The check box stands on orange of its own, around its box and caption.
    {
      const QRect r = ui->Check1()->geometry();
      const QRect device = InDevicePixels(ui->Check1(), scale);
      int orange = 0;
      for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
          orange += image.pixel(x, y) == kOrange;
      QVERIFY2(orange * 2 >= device.width() * device.height(),
               qPrintable(QStringLiteral("Check1: %1 of %2 pixels orange")
                              .arg(orange)
                              .arg(device.width() * device.height())));
      QCOMPARE(at(r.right(), r.top()), kOrange);
    }
    const struct {
      int box;
      QRgb ink, paper;
    } boxes[] = {
        {5, kYellow, kRed}, {6, kYellow, kBlue}, {7, kRed, kLightYellow}, {14, kRed, kGreen}};
    for (const auto& b : boxes) {
      const QRect r = ui->Text(b.box)->geometry();
      QCOMPARE(at(r.right() - 2, r.center().y()), b.paper);
      QCOMPARE(at(r.left() + 1, r.top() + 1), b.paper);
      const QRect device = InDevicePixels(ui->Text(b.box), scale);
      int inked = 0;
      for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) inked += image.pixel(x, y) == b.ink;
      QVERIFY2(inked >= 5,
               qPrintable(QStringLiteral("Text%1 shows no text in its ink").arg(b.box)));
    }
  }
};

RODID_TEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
