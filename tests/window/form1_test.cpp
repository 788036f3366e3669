// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "ui_fixture.h"
#include "window/appearance.h"
#include "window/qt_polish.h"

Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

constexpr int Px(int twips) { return twips / 15; }

// The family as the window asks for it, or its metric twin where missing.
QString Installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive)
             ? family
             : QStringLiteral("Liberation Sans");
}

const QRgb kOrange = qRgb(255, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kLightYellow = qRgb(255, 255, 128);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

const int kOddsBoxes[] = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13};
const int kInputBoxes[] = {1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13};

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Ui> ui;

  QStringList InputTexts() const {
    QStringList texts;
    for (int n : kInputBoxes) texts << ui->Text(n)->text();
    return texts;
  }
  // Fills the odds boxes (selections 1 to 10) and the stake by typing.
  void Enter(const QStringList& odds, const QString& stake) {
    for (qsizetype i = 0; i < odds.size(); ++i)
      if (!odds[i].isEmpty()) ui->Type(ui->Text(kOddsBoxes[i]), Ui::WithSeparator(odds[i]));
    if (!stake.isEmpty()) ui->Type(ui->Text(6), Ui::WithSeparator(stake));
  }
  QStringList FocusSequence(int presses) {
    QStringList names;
    for (int i = 0; i < presses; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      names << QApplication::focusWidget()->objectName();
    }
    return names;
  }

 private slots:
  void initTestCase() { QVERIFY2(InstallQtPolish(), "qtbase_pl.qm is not installed"); }
  void init() { ui = std::make_unique<Ui>(); }
  void cleanup() {
    const bool unanswered = ui->Unanswered();
    const int strays = ui->Strays();
    const int orphans = ui->Orphans();
    ui.reset();
    QVERIFY2(!unanswered, "a message box nobody expected");
    QCOMPARE(strays, 0);
    QCOMPARE(orphans, 0);
  }

  void usesTheLocaleSeparator() {
    const QByteArray locale = qgetenv("LC_ALL");
    if (locale.startsWith("pl_") || locale.startsWith("de_"))
      QCOMPARE(Ui::Separator(), QStringLiteral(","));
    else if (locale.startsWith("en_") || locale.isEmpty() || locale.startsWith("C"))
      QCOMPARE(Ui::Separator(), QStringLiteral("."));
    else if (locale.startsWith("ar_EG"))
      QCOMPARE(Ui::Separator(), QStringLiteral("\u066B"));
  }

  void window() {
    Form1& form = ui->Form();
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Rodid QTX - Wersja Full"));
    QCOMPARE(form.size(), QSize(648, 278));
    QCOMPARE(form.minimumSize(), QSize(648, 278));
    QCOMPARE(form.maximumSize(), QSize(648, 278));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Centred where the screen has room for it; else its frame flush with
    // the top or left of the available area, so that the title bar stays on
    // the screen. Wayland leaves the place to the compositor.
    const QRect available = form.screen()->availableGeometry();
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
      qInfo("placement is the compositor's on Wayland");
    } else {
      const QRect client = form.geometry(), frame = form.frameGeometry();
      const QString where = QStringLiteral("client %1,%2, frame %3,%4 on %5,%6 %7x%8")
                                .arg(client.x())
                                .arg(client.y())
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(available.x())
                                .arg(available.y())
                                .arg(available.width())
                                .arg(available.height());
      if (available.width() >= client.width() && available.height() >= client.height()) {
        const QPoint offCentre = client.center() - available.center();
        QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable("not centred: " + where));
      } else {
        if (available.width() < client.width())
          QVERIFY2(frame.left() == available.left(), qPrintable("across: " + where));
        if (available.height() < client.height())
          QVERIFY2(frame.top() == available.top(), qPrintable("title bar: " + where));
        QVERIFY2(available.contains(frame.topLeft()), qPrintable("off the screen: " + where));
      }
    }
    QCOMPARE(form.font().family(), Installed("Arial"));
    QCOMPARE(form.font().pointSizeF(), 9.0);
    QCOMPARE(form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 34);
  }

  void icon() {
    const QIcon icon = ui->Form().windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    QVERIFY(icon.availableSizes().contains(QSize(64, 64)));  // sharp at twice the scale
    for (int size : {32, 64}) {
      const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
      QCOMPARE(image.size(), QSize(size, size));
      QSet<QRgb> colours;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const QRgb pixel = image.pixel(x, y);
          if (qAlpha(pixel) == 0) continue;
          QCOMPARE(qAlpha(pixel), 255);
          QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel), "not grey");
          colours << pixel;
        }
      QVERIFY(colours.size() + 1 <= 16);
      QVERIFY(colours.contains(qRgb(0, 0, 0)));
      const int last = size - 1;
      for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }
  }

  // On a high-DPI screen the window is drawn in device pixels, twice as many
  // at twice the DPI, with the icon drawn from its sharp 64-pixel image.
  // RODID_DEVICE_PIXEL_RATIO says what the screen's ratio must be.
  void devicePixels() {
    Form1& form = ui->Form();
    const qreal ratio = form.devicePixelRatioF();
    const QByteArray expected = qgetenv("RODID_DEVICE_PIXEL_RATIO");
    if (!expected.isEmpty()) QCOMPARE(ratio, expected.toDouble());
    QCOMPARE(form.grab().size(), QSize(648, 278) * ratio);
    const QImage icon = form.windowIcon().pixmap(QSize(32, 32), ratio).toImage();
    QCOMPARE(icon.size(), QSize(32, 32) * ratio);
    if (ratio == 2) {
      // Pixel for pixel the 64-pixel image, not the 32 scaled up.
      const QImage sharp = form.windowIcon().pixmap(QSize(64, 64), 1.0).toImage();
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) QCOMPARE(icon.pixel(x, y), sharp.pixel(x, y));
    }
  }

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("limit");  // text boxes: 4, or 0 for none
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("align");  // labels: Qt::AlignLeft or Qt::AlignRight

    const QString edit = "QLineEdit", label = "QLabel", button = "QPushButton";
    const QString sans = "MS Sans Serif", arial = "Arial", black = "Arial Black";
    const int r = Qt::AlignRight, l = Qt::AlignLeft;
    auto row = [](const char* name, const QString& cls, const QString& text, QRect twips,
                  const QString& family, qreal points, bool bold, bool enabled, int limit,
                  bool border, int align) {
      QTest::newRow(name) << QString::fromLatin1(name) << cls << text << twips << family << points
                          << bold << enabled << limit << border << align;
    };
    row("Text1", edit, "", {1560, 330, 1215, 285}, sans, 8.25, false, true, 4, true, 0);
    row("Text2", edit, "", {1560, 720, 1215, 285}, sans, 8.25, false, true, 4, true, 0);
    row("Text3", edit, "", {1560, 1080, 1215, 285}, sans, 8.25, false, true, 4, true, 0);
    row("Text4", edit, "", {1560, 1440, 1215, 285}, sans, 8.25, false, true, 4, true, 0);
    row("Label1", label, "1", {1320, 360, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Text5", edit, "", {4320, 240, 1215, 375}, black, 9.75, true, false, 0, false, 0);
    row("Label2", label, "2", {1320, 720, 135, 240}, arial, 9.75, true, true, 0, false, r);
    row("Label3", label, "3", {1320, 1080, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label4", label, "4", {1320, 1440, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label5", label, "Ogolny kurs:", {3000, 240, 1215, 255}, arial, 9, true, true, 0, false, r);
    row("Text6", edit, "", {4320, 720, 1215, 375}, black, 9.75, true, true, 0, false, 0);
    row("Label6", label, "Stawka:", {3000, 720, 1215, 255}, arial, 9, true, true, 0, false, r);
    row("Text7", edit, "", {4320, 1200, 1215, 375}, black, 9.75, true, false, 0, false, 0);
    row("Label7", label, "EW Wygrana:", {3000, 1200, 1215, 255}, arial, 9, true, true, 0, false, r);
    row("Command1", button, "LICZ", {5760, 240, 3855, 1335}, arial, 20.25, true, true, 0, false, 0);
    row("Command2", button, "CZYŚĆ", {5760, 1680, 3855, 1335}, arial, 20.25, true, true, 0, false,
        0);
    row("Text8", edit, "", {1560, 1800, 1215, 285}, arial, 9, false, true, 4, true, 0);
    row("Text9", edit, "", {1560, 2160, 1215, 285}, arial, 9, false, true, 4, true, 0);
    row("Text10", edit, "", {1560, 2520, 1215, 285}, arial, 9, false, true, 4, true, 0);
    row("Text11", edit, "", {1560, 2880, 1215, 285}, arial, 9, false, true, 4, true, 0);
    row("Text12", edit, "", {1560, 3240, 1215, 285}, arial, 9, false, true, 4, true, 0);
    row("Text13", edit, "", {1560, 3600, 1215, 285}, arial, 9, false, true, 4, true, 0);
    row("Label8", label, "5", {1320, 1800, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label9", label, "6", {1320, 2160, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label10", label, "7", {1320, 2520, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label11", label, "8", {1320, 2880, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label12", label, "9", {1320, 3240, 135, 255}, arial, 9.75, true, true, 0, false, r);
    row("Label13", label, "10", {1200, 3600, 255, 255}, arial, 9.75, true, true, 0, false, r);
    row("Command3", button, "o programie", {3000, 2640, 1215, 495}, arial, 9, true, true, 0, false,
        0);
    row("Command4", button, "o autorze", {4440, 2640, 1215, 495}, arial, 9.75, true, true, 0, false,
        0);
    row("Label14", label, " Rodid QTX ver. 1.0 \nby Zoq", {3000, 3600, 6615, 495}, arial, 9, false,
        true, 0, false, r);
    row("Text14", edit, "", {4320, 1680, 1215, 375}, arial, 9.75, true, false, 0, false, 0);
    row("Check1", "QCheckBox", "wygrana QTX", {3960, 2160, 1575, 255}, arial, 9, true, true, 0,
        false, 0);
    row("Label15", label, "Wygrana QTX:", {3000, 1680, 1215, 255}, arial, 9, true, true, 0, false,
        l);
  }

  void layout() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, enabled);
    QFETCH(int, limit);
    QFETCH(bool, border);
    QFETCH(int, align);

    auto* widget = ui->Form().findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &ui->Form());
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->geometry(),
             QRect(Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height())));
    QVERIFY(ui->Form().rect().contains(widget->geometry()));
    QCOMPARE(widget->font().family(), Installed(family));
    QCOMPARE(QFontInfo(widget->font()).family(), widget->font().family());
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    // Whatever family stands in, the heavy ones stay heavy.
    QCOMPARE(QFontInfo(widget->font()).bold(), bold);
    QCOMPARE(widget->isEnabled(), enabled);

    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      QCOMPARE(box->text(), text);
      QCOMPARE(box->maxLength(), limit ? limit : 32767);
      QCOMPARE(box->hasFrame(), border);
      QVERIFY(box->alignment() & Qt::AlignLeft);
      QVERIFY(!box->accessibleName().isEmpty());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(label->text(), text);
      QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), align);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      QCOMPARE(button->text(), text);
      QVERIFY(button->accessibleName().startsWith(text));
      if (auto* push = qobject_cast<QPushButton*>(button)) {
        QVERIFY(!push->autoDefault());
        QVERIFY(!push->isDefault());
      }
    }
    for (QWidget* other : ui->Form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (other != widget)
        QVERIFY2(!other->geometry().intersects(widget->geometry()),
                 qPrintable(other->objectName() + " overlaps"));
  }

  // Every caption fits its control, whatever font stands in for Arial, and
  // stays legible.
  void captionsFit() {
    for (QWidget* widget :
         ui->Form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QString caption;
      qreal room = 0;
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        caption = label->text();
        room = label->contentsRect().width();
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        caption = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                              : QStyle::SE_PushButtonContents;
        room = button->style()->subElementRect(element, &option, button).width();
      } else {
        continue;
      }
      const QFontMetricsF metrics(widget->font());
      for (const QString& line : caption.split(QLatin1Char('\n')))
        QVERIFY2(metrics.horizontalAdvance(line) <= room,
                 qPrintable(QStringLiteral("%1: \"%2\" needs %3 of %4 (%5)")
                                .arg(widget->objectName(), line)
                                .arg(metrics.horizontalAdvance(line))
                                .arg(room)
                                .arg(QFontInfo(widget->font()).family())));
      QVERIFY(widget->font().pointSizeF() >= 7.0);
    }
  }

  // Where a wider font stands in, a caption is narrowed, down to 84 %, before
  // its size drops. What comes out with Arial's metric twin, and with only
  // DejaVu; a stretch of 0 is the font's own.
  void captionFonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("twinPoints");
    QTest::addColumn<int>("twinStretch");
    QTest::addColumn<qreal>("dejavuPoints");
    QTest::addColumn<int>("dejavuStretch");
    // clang-format off
    QTest::newRow("EW Wygrana:")  << "Label7"   << 9.0   << 0  << 9.0   << 88;
    QTest::newRow("Ogolny kurs:") << "Label5"   << 9.0   << 0  << 9.0   << 88;
    QTest::newRow("Wygrana QTX:") << "Label15"  << 9.0   << 96 << 8.5   << 84;
    QTest::newRow("10")           << "Label13"  << 9.75  << 0  << 9.75  << 96;
    QTest::newRow("o programie")  << "Command3" << 9.0   << 0  << 9.0   << 88;
    QTest::newRow("wygrana QTX")  << "Check1"   << 9.0   << 0  << 9.0   << 88;
    QTest::newRow("LICZ")         << "Command1" << 20.25 << 0  << 20.25 << 0;
    // clang-format on
  }

  void captionFonts() {
    QFETCH(QString, name);
    QFETCH(qreal, twinPoints);
    QFETCH(int, twinStretch);
    QFETCH(qreal, dejavuPoints);
    QFETCH(int, dejavuStretch);
    auto* widget = ui->Form().findChild<QWidget*>(name);
    QVERIFY(widget);
    const QString family = QFontInfo(widget->font()).family();
    if (family == QLatin1String("DejaVu Sans")) {
      QCOMPARE(widget->font().pointSizeF(), dejavuPoints);
      QCOMPARE(widget->font().stretch(), dejavuStretch);
    } else if (family == QLatin1String("Liberation Sans")) {
      QCOMPARE(widget->font().pointSizeF(), twinPoints);
      QCOMPARE(widget->font().stretch(), twinStretch);
    } else {
      QSKIP(qPrintable("no figures for " + family));
    }
  }

  // Placed on an available area, one with a panel at its top: centred where
  // there is room, else flush with its left or top edge.
  void placeOnScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    const QSize window(648, 278), twice(1296, 556);
    // clang-format off
    QTest::newRow("room")                << window << QRect(0, 32, 1280, 992) << QPoint(316, 389);
    QTest::newRow("twice, too narrow")   << twice  << QRect(0, 32, 1280, 992) << QPoint(0, 250);
    QTest::newRow("twice, too short")    << twice  << QRect(0, 32, 1600, 468) << QPoint(152, 32);
    QTest::newRow("twice, both")         << twice  << QRect(0, 32, 1280, 468) << QPoint(0, 32);
    QTest::newRow("second screen, both") << twice  << QRect(1280, 24, 1024, 500) << QPoint(1280, 24);
    // clang-format on
  }

  void placeOnScreen() {
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(PlaceOnScreen(size, available), QRect(place, size));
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
    auto luminance = [](QColor c) {
      auto channel = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
             0.0722 * channel(c.blueF());
    };
    const qreal orange = luminance(QColor(kOrange));
    QList<QWidget*> captions;
    for (QLabel* label : ui->Form().findChildren<QLabel*>()) captions << label;
    captions << ui->Check1();
    for (QWidget* widget : captions)
      for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = widget->palette().color(group, widget->foregroundRole());
        const qreal light = std::max(orange, luminance(ink)),
                    dark = std::min(orange, luminance(ink));
        const qreal contrast = (light + 0.05) / (dark + 0.05);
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

  // What a screen reader or speech control meets: each caption tied to its
  // box, names that hold what the eye sees, descriptions, the window a
  // window.
  void accessibility_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("label");  // its caption, or 0
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("described");  // a word its description holds
    // In words: speech engines often skip a bare symbol.
    const QString separator = Ui::Separator() == ","   ? "liczba z przecinkiem"
                              : Ui::Separator() == "." ? "liczba z kropką"
                                                       : "liczba z separatorem " + Ui::Separator();
    const int labels[] = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13};
    for (int i = 0; i < 10; ++i)
      QTest::newRow(qPrintable(QStringLiteral("odds %1").arg(i + 1)))
          << kOddsBoxes[i] << labels[i] << QStringLiteral("Kurs %1").arg(i + 1) << separator;
    QTest::newRow("total odds") << 5 << 5 << "Ogólny kurs"
                                << "iloczyn";
    QTest::newRow("stake") << 6 << 6 << "Stawka" << separator;
    QTest::newRow("potential win") << 7 << 7 << "EW Wygrana"
                                   << "ewentualna wygrana";
    QTest::newRow("taxed win") << 14 << 15 << "Wygrana QTX"
                               << "dziesięć procent";
  }

  void accessibility() {
    QFETCH(int, box);
    QFETCH(int, label);
    QFETCH(QString, name);
    QFETCH(QString, described);
    QLineEdit* edit = ui->Text(box);
    QCOMPARE(ui->Label(label)->buddy(), edit);
    QCOMPARE(edit->accessibleName(), name);
    QVERIFY2(edit->accessibleDescription().contains(described),
             qPrintable(edit->accessibleDescription()));
    // The name holds the visible caption, Polish letters restored or not.
    auto plain = [](QString text) {
      text = text.normalized(QString::NormalizationForm_D);
      text.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
      return text.remove(QLatin1Char(':')).toCaseFolded();
    };
    QVERIFY(plain(name).contains(plain(ui->Label(label)->text())));
    QAccessibleInterface* boxInterface = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(boxInterface);
    bool labelled = false;
    for (const auto& relation : boxInterface->relations(QAccessible::Label))
      labelled = labelled || relation.first->object() == ui->Label(label);
    QVERIFY2(labelled, "no labelled-by relation");
  }

  void accessibleWholes() {
    QStringList names;
    for (QWidget* widget :
         ui->Form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QLabel*>(widget)) continue;
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
      QVERIFY2(!widget->accessibleDescription().isEmpty(), qPrintable(widget->objectName()));
      names << widget->accessibleName().toCaseFolded();
    }
    QCOMPARE(names.size(), 19);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QVERIFY(ui->Check1()->accessibleName().contains(ui->Check1()->text()));
    QVERIFY(ui->Check1()->accessibleDescription().contains("dziesięć procent"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&ui->Form());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Rodid QTX - Wersja Full"));
  }

  // After LICZ the results are said with their captions, by an invisible
  // notification of the window; after a message box nothing is.
  void resultsAnnounced_data() {
    QTest::addColumn<QStringList>("odds");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("said");
    QTest::newRow("worked example") << QStringList{"2", "1#5"} << "10" << true
                                    << "Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27.";
    QTest::newRow("unticked") << QStringList{"1#5", "2#5"} << "10" << false
                              << Ui::WithSeparator("Ogólny kurs 3#75, EW Wygrana 37#5.");
    QTest::newRow("missing stake") << QStringList{"2"} << "" << true << "";
    QTest::newRow("no number") << QStringList{"x"} << "10" << false << "";
  }

  void resultsAnnounced() {
    QFETCH(QStringList, odds);
    QFETCH(QString, stake);
    QFETCH(bool, tick);
    QFETCH(QString, said);
    auto* announcer = ui->Form().findChild<QObject*>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QVERIFY(!announcer->isWidgetType());  // nothing visible
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent(), QAccessible::queryAccessibleInterface(&ui->Form()));
    if (tick) ui->Click(ui->Check1());
    Enter(odds, stake);
    ui->Command(1)->setFocus();
    QTest::keyClick(ui->Command(1), Qt::Key_Space);
    ui->TakeBoxes();
    QCOMPARE(notification->text(QAccessible::Name), said);
    // The name only: "where am I" would read the results twice.
    for (auto field : {QAccessible::Description, QAccessible::Help, QAccessible::Value})
      QCOMPARE(notification->text(field), QString());
    QCOMPARE(QApplication::focusWidget() == ui->Command(1), !said.isEmpty());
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
    const struct {
      int box;
      QRgb ink, paper;
    } boxes[] = {
        {5, kYellow, kRed}, {6, kYellow, kBlue}, {7, kRed, kLightYellow}, {14, kRed, kGreen}};
    for (const auto& b : boxes) {
      const QRect r = ui->Text(b.box)->geometry();
      QCOMPARE(at(r.right() - 2, r.center().y()), b.paper);
      QCOMPARE(at(r.left() + 1, r.top() + 1), b.paper);
      const QRect device(r.topLeft() * scale, r.size() * scale);
      int inked = 0;
      for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) inked += image.pixel(x, y) == b.ink;
      QVERIFY2(inked >= 5,
               qPrintable(QStringLiteral("Text%1 shows no text in its ink").arg(b.box)));
    }
  }

  void load() {
    QCOMPARE(ui->Label(14)->text(), QStringLiteral(" Rodid QTX ver. 1.0 \nby Zoq"));
    QVERIFY(!ui->Check1()->isChecked());
    QVERIFY(!ui->Text(14)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ui->Text(1));
  }

  void tabSequence() {
    const QStringList opening = {"Text2",    "Text3",    "Text4",  "Text6",  "Command1", "Command2",
                                 "Text8",    "Text9",    "Text10", "Text11", "Text12",   "Text13",
                                 "Command3", "Command4", "Check1", "Text1"};
    QCOMPARE(FocusSequence(opening.size()), opening);

    ui->Click(ui->Check1());
    ui->Click(ui->Text(1));
    QStringList ticked = opening;
    ticked.insert(ticked.indexOf("Check1"), "Text14");
    QCOMPARE(FocusSequence(ticked.size()), ticked);
  }

  void fourCharacterLimit() {
    for (int n : kOddsBoxes) {
      ui->Type(ui->Text(n), QStringLiteral("12345"));
      QCOMPARE(ui->Text(n)->text(), QStringLiteral("1234"));
    }
    const QString stake = QStringLiteral("1234567890").repeated(5);
    ui->Type(ui->Text(6), stake);
    QCOMPARE(ui->Text(6)->text(), stake);
  }

  void workedExample() {
    Enter({"2", "1#5"}, "10");
    ui->Click(ui->Check1());
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(5)->text(), QStringLiteral("3"));
    QCOMPARE(ui->Text(7)->text(), QStringLiteral("30"));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("27"));
    QVERIFY(ui->TakeBoxes().isEmpty());
    // Twice gives the same.
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(5)->text(), QStringLiteral("3"));
    QCOMPARE(ui->Text(7)->text(), QStringLiteral("30"));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("27"));
  }

  // LICZ after an earlier good calculation (odds 2, stake 5: 2, 10, 9 or
  // empty), with new boxes typed in its place.
  void calculate_data() {
    QTest::addColumn<QStringList>("odds");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("message");        // empty: no box
    QTest::addColumn<QStringList>("whileOpen");  // Text5, Text7, Text14
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("focus");  // the box focused after the message, or 0

    const QString stake = "Uzupelnij dane!!!(STAWKA)";
    QTest::newRow("worked example") << QStringList{"2", "1#5"} << "10" << true << ""
                                    << QStringList{} << QStringList{"3", "30", "27"} << 0;
    QTest::newRow("all empty unticked")
        << QStringList{} << "10" << false << "" << QStringList{} << QStringList{"1", "10", ""} << 0;
    QTest::newRow("stake empty unticked")
        << QStringList{"3"} << "" << false << stake << QStringList{"2", "10", ""}
        << QStringList{"2", "10", ""} << 6;
    QTest::newRow("stake empty ticked")
        << QStringList{"3"} << "" << true << stake << QStringList{"2", "10", "9"}
        << QStringList{"2", "10", "0"} << 6;
    QTest::newRow("stake empty, odds no number")
        << QStringList{"abc"} << "" << true << stake << QStringList{"2", "10", "9"}
        << QStringList{"2", "10", "0"} << 6;
    QTest::newRow("odds 3 no number")
        << QStringList{"2", "1#5", "x"} << "10" << true << "Niepoprawna liczba!!!(KURS 3)"
        << QStringList{"2", "10", "9"} << QStringList{"2", "10", "9"} << 3;
    QTest::newRow("odds 7 no number")
        << QStringList{"", "", "", "", "", "", "1e"} << "10" << false
        << "Niepoprawna liczba!!!(KURS 7)" << QStringList{"2", "10", ""}
        << QStringList{"2", "10", ""} << 10;
    QTest::newRow("odds one blank")
        << QStringList{" "} << "10" << true << "Niepoprawna liczba!!!(KURS 1)"
        << QStringList{"2", "10", "9"} << QStringList{"2", "10", "9"} << 1;
    QTest::newRow("stake no number")
        << QStringList{"2", "1#5"} << "dużo" << true << "Niepoprawna liczba!!!(STAWKA)"
        << QStringList{"3", "10", "9"} << QStringList{"3", "10", "9"} << 6;
    QTest::newRow("total out of range")
        << QStringList{"9E99", "9E99", "9E99", "9E99"} << "1" << true << "Wynik poza zakresem!!!"
        << QStringList{"2", "10", "9"} << QStringList{"2", "10", "9"} << 0;
    QTest::newRow("win out of range")
        << QStringList{"1E99"} << "1E300" << true << "Wynik poza zakresem!!!"
        << QStringList{"1E+99", "10", "9"} << QStringList{"1E+99", "10", "9"} << 0;
    QTest::newRow("negative stake") << QStringList{"2"} << "-10" << true << "" << QStringList{}
                                    << QStringList{"2", "-20", "-18"} << 0;
    QTest::newRow("zero odds") << QStringList{"2", "0"} << "10" << true << "" << QStringList{}
                               << QStringList{"0", "0", "0"} << 0;
    QTest::newRow("tenth selection")
        << QStringList{"", "", "", "", "", "", "", "", "", "1#25"} << "8" << false << ""
        << QStringList{} << QStringList{"1" + Ui::Separator() + "25", "10", ""} << 0;
  }

  void calculate() {
    QFETCH(QStringList, odds);
    QFETCH(QString, stake);
    QFETCH(bool, tick);
    QFETCH(QString, message);
    QFETCH(QStringList, whileOpen);
    QFETCH(QStringList, after);
    QFETCH(int, focus);

    if (tick) ui->Click(ui->Check1());
    Enter({"2"}, "5");
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(7)->text(), QStringLiteral("10"));
    ui->Erase(ui->Text(1));
    ui->Erase(ui->Text(6));

    Enter(odds, stake);
    const QStringList typed = InputTexts();
    ui->Click(ui->Command(1));

    const QList<SeenBox> boxes = ui->TakeBoxes();
    if (message.isEmpty()) {
      QVERIFY(boxes.isEmpty());
    } else {
      QCOMPARE(boxes.size(), 1);
      const SeenBox& box = boxes.front();
      QCOMPARE(box.Text, message);
      QCOMPARE(box.Title, QStringLiteral("BLAD"));
      QCOMPARE(box.Icon, QMessageBox::Critical);
      QCOMPARE(box.Buttons.size(), 1);
      QCOMPARE((QStringList{box.Text5, box.Text7, box.Text14}), whileOpen);
    }
    QCOMPARE((QStringList{ui->Text(5)->text(), ui->Text(7)->text(), ui->Text(14)->text()}), after);
    QCOMPARE(InputTexts(), typed);
    QCOMPARE(ui->Check1()->isChecked(), tick);
    if (focus) {
      QLineEdit* culprit = ui->Text(focus);
      QCOMPARE(ui->Form().focusWidget(), culprit);
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), culprit, 1000);
      QCOMPARE(culprit->selectedText(), culprit->text());
      // The program goes on: typing replaces the wrong text.
      ui->TypeKeys(culprit, QStringLiteral("2"));
      QCOMPARE(culprit->text(), QStringLiteral("2"));
    }
  }

  void clear() {
    ui->Click(ui->Check1());
    Enter({"2", "1#5", "1", "1", "1", "1", "1", "1", "1", "1"}, "10");
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("27"));
    ui->Click(ui->Command(2));
    for (int n = 1; n <= 14; ++n) QVERIFY(ui->Text(n)->text().isEmpty());
    QVERIFY(ui->Check1()->isChecked());
    QVERIFY(ui->Text(14)->isEnabled());
    QVERIFY(!ui->Text(5)->isEnabled());
    QCOMPARE(ui->Label(14)->text(), QStringLiteral(" Rodid QTX ver. 1.0 \nby Zoq"));
    // Then LICZ: the stake is empty too.
    ui->Click(ui->Command(1));
    const QList<SeenBox> boxes = ui->TakeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().Text, QStringLiteral("Uzupelnij dane!!!(STAWKA)"));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("0"));
  }

  void tickEnablesTaxedWin() {
    Enter({"2"}, "10");
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(14)->text(), QString());
    ui->Click(ui->Check1());
    QVERIFY(ui->Text(14)->isEnabled());
    QCOMPARE(ui->Text(14)->text(), QString());  // nothing recalculated
    // The user may type there; the next LICZ replaces it.
    ui->Type(ui->Text(14), QStringLiteral("abc"));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("abc"));
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("18"));
    // Unticked by the space bar: disabled, still showing its text.
    ui->Check1()->setFocus();
    QTest::keyClick(ui->Check1(), Qt::Key_Space);
    QVERIFY(!ui->Check1()->isChecked());
    QVERIFY(!ui->Text(14)->isEnabled());
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("18"));
  }

  // There is no default button: Return in a box or on the check box, and
  // Escape anywhere, press nothing.
  void enterAndEscapePressNothing() {
    Enter({"2"}, "10");
    for (QWidget* where : {static_cast<QWidget*>(ui->Text(6)), static_cast<QWidget*>(ui->Text(1)),
                           static_cast<QWidget*>(ui->Check1())}) {
      where->setFocus();
      for (auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(where, key);
    }
    QCOMPARE(ui->Text(5)->text(), QString());
    QVERIFY(!ui->Check1()->isChecked());
    QVERIFY(ui->TakeBoxes().isEmpty());
    QVERIFY(ui->Form().isVisible());
  }

  // Return and Enter press the focused button, as Space does: once while
  // held (the auto-repeats press nothing), and not with Ctrl, Shift or Alt,
  // which belong to the desktop and the screen reader.
  void returnPressesFocusedButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats");      // auto-repeated presses while held
    QTest::addColumn<int>("boxes");        // message boxes shown
    QTest::addColumn<QString>("message");  // the first line of the box, if any
    QTest::addColumn<QString>("total");    // Text5 afterwards
    const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
    const QString about = "Darmowy program wsomagający liczenie kursów bukmacherskich";
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      const QByteArray name = key == Qt::Key_Return ? "Return" : "Enter";
      const int plain = key == Qt::Key_Enter ? keypad : none;
      QTest::newRow(name + " on LICZ") << 1 << key << plain << 0 << 0 << ""
                                       << "2";
      QTest::newRow(name + " on CZYŚĆ") << 2 << key << plain << 0 << 0 << ""
                                        << "";
      QTest::newRow(name + " on o programie") << 3 << key << plain << 0 << 1 << about << "";
      QTest::newRow(name + " on o autorze") << 4 << key << plain << 0 << 1 << ""
                                            << "";
      QTest::newRow(name + " held on o programie") << 3 << key << plain << 5 << 1 << about << "";
      QTest::newRow(name + " held on o autorze") << 4 << key << plain << 5 << 1 << ""
                                                 << "";
      for (int modifier :
           {int(Qt::ControlModifier), int(Qt::ShiftModifier), int(Qt::AltModifier)}) {
        const QByteArray with = modifier == Qt::ControlModifier ? "Ctrl+"
                                : modifier == Qt::ShiftModifier ? "Shift+"
                                                                : "Alt+";
        QTest::newRow(with + name + " on LICZ") << 1 << key << (plain | modifier) << 0 << 0 << ""
                                                << "";
        QTest::newRow(with + name + " on o programie")
            << 3 << key << (plain | modifier) << 0 << 0 << ""
            << "";
      }
    }
  }

  void returnPressesFocusedButton() {
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(int, boxes);
    QFETCH(QString, message);
    QFETCH(QString, total);
    Enter({"2"}, "10");
    QPushButton* pressed = ui->Command(button);
    pressed->setFocus();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    const QString text = key == Qt::Key_Enter || key == Qt::Key_Return ? "\r" : "";
    QTest::keyPress(pressed, Qt::Key(key), mods);
    for (int i = 0; i < repeats; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, key, mods, text, true);
      QApplication::sendEvent(pressed, &repeat);
    }
    QTest::keyRelease(pressed, Qt::Key(key), mods);
    QCOMPARE(ui->Text(5)->text(), total);
    QCOMPARE(ui->Text(1)->text(), button == 2 ? QString() : QStringLiteral("2"));
    const QList<SeenBox> seen = ui->TakeBoxes();
    QCOMPARE(seen.size(), boxes);
    if (boxes) QCOMPARE(seen.front().Text.section(QLatin1Char('\n'), 0, 0), message);
  }

  // The keypad's decimal key types the user's separator, whatever the layout
  // sends; the main keyboard's period and comma stay as they are.
  void keypadSeparator_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<char>("sent");  // what the layout sends from the keypad key
    for (int box : {1, 13, 6})
      for (char sent : {'.', ','})
        QTest::newRow(qPrintable(QStringLiteral("Text%1 %2").arg(box).arg(sent))) << box << sent;
  }

  void keypadSeparator() {
    QFETCH(int, box);
    QFETCH(char, sent);
    QLineEdit* edit = ui->Text(box);
    ui->Click(edit);
    QTest::keyClick(edit, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(edit, sent, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(edit->text(), Ui::WithSeparator("1#5"));
    // The separator counts as one character of the four.
    QTest::keyClick(edit, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(edit, sent, Qt::KeypadModifier);
    QCOMPARE(edit->text(), Ui::WithSeparator(box == 6 ? "1#52#" : "1#52"));
    ui->Erase(edit);
    QTest::keyClick(edit, '1');
    QTest::keyClick(edit, sent);
    QCOMPARE(edit->text(), QStringLiteral("1") + QLatin1Char(sent));
  }

  void keypadBetCalculates() {
    auto keypad = [](QLineEdit* edit, const char* keys) {
      QTest::mouseClick(edit, Qt::LeftButton);
      for (const char* k = keys; *k; ++k) QTest::keyClick(edit, *k, Qt::KeypadModifier);
    };
    keypad(ui->Text(1), "1.5");
    keypad(ui->Text(2), "2.25");
    keypad(ui->Text(6), "10.5");
    ui->Click(ui->Command(1));
    QVERIFY(ui->TakeBoxes().isEmpty());
    QCOMPARE(ui->Text(5)->text(), Ui::WithSeparator("3#375"));
    QCOMPARE(ui->Text(7)->text(), Ui::WithSeparator("35#4375"));
  }

  // Qt's own texts are Polish, whatever the locale.
  void contextMenuPolish_data() {
    QTest::addColumn<int>("box");
    QTest::newRow("odds") << 1;
    QTest::newRow("stake") << 6;
  }

  void contextMenuPolish() {
    QFETCH(int, box);
    QLineEdit* edit = ui->Text(box);
    ui->Type(edit, QStringLiteral("12"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())),
                             2000);
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().remove('&').section('\t', 0, 0);
    menu->close();
    QCOMPARE(texts, (QStringList{"Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń",
                                 "Zaznacz wszystko"}));
    QCOMPARE(edit->text(), QStringLiteral("12"));
  }

  // Every box shows the same icon objects: Qt 6.4 would otherwise keep
  // memory for each box's icons for good.
  void boxIconsSteady() {
    ui->Click(ui->Command(1));
    ui->Click(ui->Command(1));
    ui->Click(ui->Command(3));
    const QList<SeenBox> boxes = ui->TakeBoxes();
    QCOMPARE(boxes.size(), 3);
    QVERIFY(boxes[0].IconKey != 0);
    QCOMPARE(boxes[1].IconKey, boxes[0].IconKey);
    // The buttons carry icons where the platform's theme asks for them (X11
    // does, the offscreen platform does not).
    if (!boxes[0].OkIconKey) QSKIP("no icons on dialog buttons here");
    QCOMPARE(boxes[1].OkIconKey, boxes[0].OkIconKey);
    QCOMPARE(boxes[2].OkIconKey, boxes[0].OkIconKey);
  }

  void aboutBoxes_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("o programie")
        << 3
        << QStringLiteral(
               "Darmowy program wsomagający liczenie kursów bukmacherskich\n\n"
               "Wersja 1.0\n10.12.2004\n\n");
    QTest::newRow("o autorze") << 4 << QString();
  }

  void aboutBoxes() {
    QFETCH(int, button);
    QFETCH(QString, text);
    ui->Click(ui->Command(button));
    const QList<SeenBox> boxes = ui->TakeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().Title, QStringLiteral("Rodid QTX"));
    QCOMPARE(boxes.front().Text, text);
    QCOMPARE(boxes.front().Icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.front().Buttons.size(), 1);
  }
};

RODID_TEST_MAIN(Form1Test)
#include "form1_test.moc"
