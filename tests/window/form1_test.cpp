// SPDX-License-Identifier: MIT
// Form1 as it opens and as it works: its frame, its controls and their
// places, the focus, the handlers, the message boxes.
#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QRandomGenerator>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "ui_fixture.h"
#include "window/qt_polish.h"

#ifdef Q_OS_WIN
#include <windows.h>  // the window's native frame; mingw's C++ library sets NOMINMAX
#endif

Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

constexpr int Px(int twips) { return twips / 15; }

// The family as the window asks for it, or its metric twin where missing.
QString Installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive)
             ? family
             : QStringLiteral("Liberation Sans");
}

}  // namespace

namespace {

// Keeps the window system's reports of a window's state (spontaneous
// events; the widget's own requests are not), while it lives.
class ReportedStates : public QObject {
 public:
  ReportedStates(QWindow* window, QList<Qt::WindowStates>* reports)
      : window_(window), reports_(reports) {
    window_->installEventFilter(this);
  }
  ~ReportedStates() override { window_->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && event->spontaneous())
      *reports_ << window_->windowStates();
    return false;
  }

 private:
  QWindow* window_;
  QList<Qt::WindowStates>* reports_;
};

QString Describe(const QList<Qt::WindowStates>& reports) {
  QStringList states;
  for (Qt::WindowStates s : reports) states << QString::number(int(s), 16);
  return QStringLiteral(
             "states the window system reported: [%1]; expected one with maximised or "
             "fullscreen, the last normal")
      .arg(states.join(QLatin1String(", ")));
}

}  // namespace

class Form1Test : public UiTest {
  Q_OBJECT

 private:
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
        // To a pixel on each axis: at 150 % both may round the same way.
        const QPoint offCentre = client.center() - available.center();
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable("not centred: " + where));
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

  // On Windows, the frame of a fixed dialog: thin, not the thick one that
  // looks resizable, with neither minimise nor maximise box.
  void nativeFrame() {
#ifdef Q_OS_WIN
    const auto style = GetWindowLongPtrW(reinterpret_cast<HWND>(ui->Form().winId()), GWL_STYLE);
    const QString bits = QString::number(qulonglong(style), 16);
    QVERIFY2(!(style & WS_THICKFRAME), qPrintable("a thick, resizable frame: style " + bits));
    QVERIFY2(style & WS_DLGFRAME, qPrintable("no dialog frame: style " + bits));
    QVERIFY2(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)),
             qPrintable("a minimise or maximise box: style " + bits));
    QVERIFY2(style & WS_SYSMENU, qPrintable("no close box: style " + bits));
#else
    QSKIP("a Windows frame");
#endif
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
      // The drawing itself, pixel for pixel: make_icon's images as they
      // stand (football-32.png, football-64.png; a new drawing replaces
      // them).
      const QImage drawn(QStringLiteral(":/football-%1.png").arg(size));
      QCOMPARE(drawn.size(), image.size());
      int differ = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) differ += image.pixel(x, y) != drawn.pixel(x, y);
      QVERIFY2(!differ, qPrintable(QStringLiteral("%1 of the %2 pixels at %3 px differ from "
                                                  "the drawing")
                                       .arg(differ)
                                       .arg(size * size)
                                       .arg(size)));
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
    QTest::addColumn<int>("align");  // labels: left or right, at the top of their room

    const QString edit = "QLineEdit", label = "QLabel", button = "QPushButton";
    const QString sans = "MS Sans Serif", arial = "Arial", black = "Arial Black";
    const int r = Qt::AlignRight | Qt::AlignTop, l = Qt::AlignLeft | Qt::AlignTop;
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
      QCOMPARE(int(label->alignment()), align);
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
    QTest::addColumn<int>("focus");    // the box focused after the message, or 0
    QTest::addColumn<bool>("untick");  // "wygrana QTX" unticked between the presses

    const QString stake = "Uzupelnij dane!!!(STAWKA)";
    QTest::newRow("worked example") << QStringList{"2", "1#5"} << "10" << true << ""
                                    << QStringList{} << QStringList{"3", "30", "27"} << 0 << false;
    QTest::newRow("all empty unticked") << QStringList{} << "10" << false << "" << QStringList{}
                                        << QStringList{"1", "10", ""} << 0 << false;
    QTest::newRow("stake empty unticked")
        << QStringList{"3"} << "" << false << stake << QStringList{"2", "10", ""}
        << QStringList{"2", "10", ""} << 6 << false;
    QTest::newRow("stake empty ticked")
        << QStringList{"3"} << "" << true << stake << QStringList{"2", "10", "9"}
        << QStringList{"2", "10", "0"} << 6 << false;
    QTest::newRow("stake empty, odds no number")
        << QStringList{"abc"} << "" << true << stake << QStringList{"2", "10", "9"}
        << QStringList{"2", "10", "0"} << 6 << false;
    QTest::newRow("odds 3 no number")
        << QStringList{"2", "1#5", "x"} << "10" << true << "Niepoprawna liczba!!!(KURS 3)"
        << QStringList{"2", "10", "9"} << QStringList{"2", "10", "9"} << 3 << false;
    QTest::newRow("odds 7 no number")
        << QStringList{"", "", "", "", "", "", "1e"} << "10" << false
        << "Niepoprawna liczba!!!(KURS 7)" << QStringList{"2", "10", ""}
        << QStringList{"2", "10", ""} << 10 << false;
    QTest::newRow("odds one blank")
        << QStringList{" "} << "10" << true << "Niepoprawna liczba!!!(KURS 1)"
        << QStringList{"2", "10", "9"} << QStringList{"2", "10", "9"} << 1 << false;
    QTest::newRow("stake no number")
        << QStringList{"2", "1#5"} << "dużo" << true << "Niepoprawna liczba!!!(STAWKA)"
        << QStringList{"3", "10", "9"} << QStringList{"3", "10", "9"} << 6 << false;
    QTest::newRow("total out of range")
        << QStringList{"9E99", "9E99", "9E99", "9E99"} << "1" << true << "Wynik poza zakresem!!!"
        << QStringList{"2", "10", "9"} << QStringList{"2", "10", "9"} << 0 << false;
    QTest::newRow("out of range before odds 5 is read")
        << QStringList{"9E99", "9E99", "9E99", "9E99", "x"} << "1" << false
        << "Wynik poza zakresem!!!" << QStringList{"2", "10", ""} << QStringList{"2", "10", ""} << 0
        << false;
    QTest::newRow("win out of range")
        << QStringList{"1E99"} << "1E300" << true << "Wynik poza zakresem!!!"
        << QStringList{"1E+99", "10", "9"} << QStringList{"1E+99", "10", "9"} << 0 << false;
    QTest::newRow("negative stake") << QStringList{"2"} << "-10" << true << "" << QStringList{}
                                    << QStringList{"2", "-20", "-18"} << 0 << false;
    QTest::newRow("zero odds") << QStringList{"2", "0"} << "10" << true << "" << QStringList{}
                               << QStringList{"0", "0", "0"} << 0 << false;
    QTest::newRow("tenth selection")
        << QStringList{"", "", "", "", "", "", "", "", "", "1#25"} << "8" << false << ""
        << QStringList{} << QStringList{"1" + Ui::Separator() + "25", "10", ""} << 0 << false;
    QTest::newRow("unticked between presses")
        << QStringList{"2", "1#5"} << "10" << true << "" << QStringList{}
        << QStringList{"3", "30", ""} << 0 << true;
  }

  void calculate() {
    QFETCH(QStringList, odds);
    QFETCH(QString, stake);
    QFETCH(bool, tick);
    QFETCH(QString, message);
    QFETCH(QStringList, whileOpen);
    QFETCH(QStringList, after);
    QFETCH(int, focus);
    QFETCH(bool, untick);

    if (tick) ui->Click(ui->Check1());
    Enter({"2"}, "5");
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(7)->text(), QStringLiteral("10"));
    ui->Erase(ui->Text(1));
    ui->Erase(ui->Text(6));

    Enter(odds, stake);
    if (untick) ui->Click(ui->Check1());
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
      QCOMPARE(box.Style, QApplication::style()->name());
      QCOMPARE((QStringList{box.Text5, box.Text7, box.Text14}), whileOpen);
    }
    QCOMPARE((QStringList{ui->Text(5)->text(), ui->Text(7)->text(), ui->Text(14)->text()}), after);
    QCOMPARE(InputTexts(), typed);
    QCOMPARE(ui->Check1()->isChecked(), tick && !untick);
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

  // However the box is ticked and unticked, Text14 follows it: by the
  // mouse, the space bar, or the Toggle action of a screen reader or speech
  // control, which ticks without a click.
  void tickEnablesTaxedWin_data() {
    QTest::addColumn<QString>("tick");
    QTest::addColumn<QString>("untick");
    QTest::newRow("mouse, space bar") << "mouse"
                                      << "space bar";
    QTest::newRow("space bar, mouse") << "space bar"
                                      << "mouse";
    QTest::newRow("accessibility action") << "Toggle"
                                          << "Toggle";
  }

  void tickEnablesTaxedWin() {
    QFETCH(QString, tick);
    QFETCH(QString, untick);
    auto toggle = [this](const QString& how) {
      QCheckBox* box = ui->Check1();
      if (how == QLatin1String("mouse")) {
        ui->Click(box);
      } else if (how == QLatin1String("space bar")) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
      } else {
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(box)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(how));
        actions->doAction(how);
      }
    };
    Enter({"2"}, "10");
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(14)->text(), QString());
    toggle(tick);
    QVERIFY(ui->Check1()->isChecked());
    QVERIFY(ui->Text(14)->isEnabled());
    QCOMPARE(ui->Text(14)->text(), QString());  // nothing recalculated
    // The user may type there; the next LICZ replaces it.
    ui->Type(ui->Text(14), QStringLiteral("abc"));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("abc"));
    ui->Click(ui->Command(1));
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("18"));
    // Unticked: disabled, still showing its text.
    toggle(untick);
    QVERIFY(!ui->Check1()->isChecked());
    QVERIFY(!ui->Text(14)->isEnabled());
    QCOMPARE(ui->Text(14)->text(), QStringLiteral("18"));
  }

  // The window keeps its size whatever the window system asks, as a window
  // manager's fullscreen (Xfce's Alt+F11) or a title bar's maximise would:
  // it returns to normal, at its size and place. Where the window system
  // answers such requests itself (a Wayland compositor, the offscreen
  // platform), the row waits for its answers: the resized state, then the
  // normal one after the window's own request. (weston ends a client that
  // draws a maximised window at a size other than the one it gave.) On
  // Wayland under Qt 6.4, where only the widget holds the size, a resize of
  // the window itself, as a drag of its frame, changes only its height: the
  // window comes back to its size.
  void keepsItsSize_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("byItsWindow");  // as Qt's own Wayland title bar asks
    QTest::addColumn<QSize>("resized");     // a resize of the window itself instead
    const int both = Qt::WindowMaximized | Qt::WindowFullScreen;
    // clang-format off
    QTest::newRow("maximised")                   << int(Qt::WindowMaximized)  << false << QSize();
    QTest::newRow("fullscreen")                  << int(Qt::WindowFullScreen) << false << QSize();
    QTest::newRow("maximised and fullscreen")    << both                      << false << QSize();
    QTest::newRow("title bar's maximise button") << int(Qt::WindowMaximized)  << true  << QSize();
    QTest::newRow("only its height, Wayland")    << 0                         << true  << QSize(648, 400);
    // clang-format on
  }

  void keepsItsSize() {
    QFETCH(int, state);
    QFETCH(bool, byItsWindow);
    QFETCH(QSize, resized);
    Form1& form = ui->Form();
    QWindow* window = form.windowHandle();
    const QString platform = QGuiApplication::platformName();
    const bool wayland = platform == QLatin1String("wayland");
    if (resized.isValid() && !wayland) QSKIP("a window resizes itself only on Wayland");
    // Where the window system holds the window to its size (Qt 6.8), a drag
    // of its frame is bounded by it; only a resize of the window by the
    // program itself would pass, which the program never makes.
    if (resized.isValid() && window->maximumSize() == form.maximumSize())
      QSKIP("the window system holds the window to its size here");
    const bool answers = wayland || platform == QLatin1String("offscreen");
    // The window system's own reports of the window's state.
    QList<Qt::WindowStates> reports;
    ReportedStates reported(window, &reports);
    const QRect before = form.geometry();
    if (resized.isValid())
      window->resize(resized);
    else if (byItsWindow)
      window->setWindowStates(Qt::WindowStates(state));
    else
      form.setWindowState(Qt::WindowStates(state));
    if (answers && state) {
      const auto answered = [&reports] {
        const auto resizedAt = std::find_if(reports.cbegin(), reports.cend(), [](auto s) {
          return bool(s & (Qt::WindowMaximized | Qt::WindowFullScreen));
        });
        return resizedAt != reports.cend() && reports.back() == Qt::WindowNoState;
      };
      QTRY_VERIFY2_WITH_TIMEOUT(answered(), qPrintable(Describe(reports)), 10000);
    }
    QTRY_COMPARE(form.windowState(), Qt::WindowNoState);
    QTRY_COMPARE(form.geometry(), before);
    QCOMPARE(form.size(), QSize(648, 278));
    QTRY_COMPARE(window->size(), QSize(648, 278));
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

  // Message boxes closed at any moment, also as the compositor answers a
  // frame of theirs: the program outlives every one. On Wayland,
  // form1_test_wayland_frames holds Qt's frame thread up at that point each
  // time (frame_delay.cpp), where Qt 6.4 would destroy the box under it.
  void boxesClosedAsFramesArrive() {
    ui->LeaveBoxesOpen(true);
    QRandomGenerator random(2004);
    int wait = 0;  // milliseconds, once the box is on the screen
    int answered = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->windowHandle() || !box->windowHandle()->isExposed() || wait-- > 0) return;
      wait = int(random.bounded(20));
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      ++answered;
    });
    answer.start(1);
    for (int i = 0; i < 200; ++i) ui->Click(ui->Command(1));  // no stake
    QCOMPARE(answered, 200);
    ui->TakeBoxes();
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
    // In the program's style, whichever the desktop gives it.
    QCOMPARE(boxes.front().Style, QApplication::style()->name());
  }
};

RODID_TEST_MAIN(Form1Test)
#include "form1_test.moc"
