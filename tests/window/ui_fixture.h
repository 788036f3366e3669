// SPDX-License-Identifier: MIT
#pragma once

// A Form1 driven as a user drives it: real mouse clicks and key presses,
// and every message box answered by pressing its OK button. A watchdog
// timer answers boxes while their exec() runs, so no test can hang on one;
// what each box said is kept for the test to take, and a box nobody took,
// or one that does not belong to the window, fails the test in its cleanup.
// A test that answers boxes with keys of its own has them left open, for
// at most 20 s; one closed for it past that fails it too.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "window/form1.h"

struct SeenBox {
  QString Title, Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  // The result boxes Text5, Text7, Text14 while the box was open.
  QString Text5, Text7, Text14;
  // Which icon and OK-button icon it showed.
  qint64 IconKey = 0, OkIconKey = 0;
  // The style it was drawn in (under the program's own icon-keeping proxy).
  QString Style;
};

class Ui {
 public:
  Ui() {
    form_ = std::make_unique<Form1>();
    form_->show();
    // A Wayland client cannot activate its own window, and headless weston,
    // which has no seat, never does: the test makes it the application's
    // active window itself. Qt 6.5 deprecated that with no replacement for
    // this case. On X11 with no window manager, the window asks for the
    // focus once it is mapped.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland")) {
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      QApplication::setActiveWindow(form_.get());
      QT_WARNING_POP;
      (void)QTest::qWaitForWindowExposed(form_.get());
    } else {
      if (platform == QLatin1String("xcb")) (void)QTest::qWaitForWindowExposed(form_.get());
      form_->activateWindow();
      (void)QTest::qWaitForWindowActive(form_.get());
    }
    watchdog_.setInterval(2);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { Answer(); });
    watchdog_.start();
  }
  ~Ui() {
    watchdog_.stop();
    // Closed first, as a user closes it: on Wayland, Qt 6.4 takes a window
    // apart while its frame thread may still be delivering a frame of it,
    // unless the window has settled its frames (wayland_frames.h), which it
    // does as it closes.
    form_->close();
    form_.reset();
  }

  Form1& Form() { return *form_; }
  QLineEdit* Text(int n) const { return Find<QLineEdit>(QStringLiteral("Text%1").arg(n)); }
  QLabel* Label(int n) const { return Find<QLabel>(QStringLiteral("Label%1").arg(n)); }
  QPushButton* Command(int n) const {
    return Find<QPushButton>(QStringLiteral("Command%1").arg(n));
  }
  QCheckBox* Check1() const { return Find<QCheckBox>(QStringLiteral("Check1")); }

  static QString Separator() { return QLocale::system().decimalPoint(); }
  // '#' in a pattern stands for the user's decimal separator.
  static QString WithSeparator(QString pattern) {
    return pattern.replace(QLatin1Char('#'), Separator());
  }

  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

  // Clicks into the box and types, one key press per character.
  void Type(QLineEdit* box, const QString& text) {
    Click(box);
    box->end(false);
    TypeKeys(box, text);
  }
  void TypeKeys(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString character = text.mid(i, length);
      i += length;
      const char ascii = character.size() == 1 ? character.at(0).toLatin1() : 0;
      if (ascii >= 0x20 && ascii < 0x7f) {
        QTest::keyClick(widget, ascii);
      } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
      }
    }
  }
  // Empties a box by keys: select all, then delete.
  void Erase(QLineEdit* box) {
    Click(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
  }

  // Boxes are left open for the test's own keys, or answered with OK.
  void LeaveBoxesOpen(bool open) { leaveOpen_ = open; }

  // The boxes answered since the last call.
  QList<SeenBox> TakeBoxes() { return std::exchange(seen_, {}); }
  bool Unanswered() const { return !seen_.isEmpty(); }
  int Strays() const { return strays_; }
  // Boxes whose parent was not the window: a window manager would neither
  // keep them above it nor centre them on it.
  int Orphans() const { return orphans_; }
  // Boxes left open for the test's keys that were still open past 20 s.
  int Forced() const { return forced_; }

 private:
  template <typename T>
  T* Find(const QString& name) const {
    T* widget = form_->findChild<T*>(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget;
  }

  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      ++strays_;
      modal->close();
      return;
    }
    if (box == answering_) {
      // Pressed OK and still open: make sure no test hangs. Left open for
      // the test's keys, and still open past their time: counted.
      if (leaveOpen_ ? open_.hasExpired(20000) : ++attempts_ > 100) {
        forced_ += leaveOpen_;
        box->done(QMessageBox::Ok);
      }
      return;
    }
    answering_ = box;
    attempts_ = 0;
    open_.start();
    if (box->parentWidget() != form_.get()) ++orphans_;
    QObject::connect(box, &QDialog::finished, [this] { answering_ = nullptr; });
    SeenBox seen;
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.Buttons << button->text();
    seen.Text5 = Text(5)->text();
    seen.Text7 = Text(7)->text();
    seen.Text14 = Text(14)->text();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen.IconKey = box->iconPixmap().cacheKey();
    if (ok) seen.OkIconKey = ok->icon().cacheKey();
    auto* proxy = qobject_cast<QProxyStyle*>(box->style());
    seen.Style = (proxy ? proxy->baseStyle() : box->style())->name();
    seen_ << seen;
    if (leaveOpen_) return;
    if (ok)
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      box->done(0);
  }

  std::unique_ptr<Form1> form_;
  QTimer watchdog_;
  QList<SeenBox> seen_;
  QMessageBox* answering_ = nullptr;
  int attempts_ = 0;
  QElapsedTimer open_;
  bool leaveOpen_ = false;
  int strays_ = 0;
  int orphans_ = 0;
  int forced_ = 0;
};

// The odds boxes of selections 1 to 10, and every box the user types into.
inline constexpr int kOddsBoxes[] = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13};
inline constexpr int kInputBoxes[] = {1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13};

// A test of the window: a fresh Form1 for every test function, and in its
// cleanup no message box left unanswered, none stray and none orphaned.
class UiTest : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<Ui> ui;

  QStringList InputTexts() const {
    QStringList texts;
    for (int n : kInputBoxes) texts << ui->Text(n)->text();
    return texts;
  }
  // Fills the odds boxes (selections 1 to 10) and the stake by typing; '#'
  // stands for the user's decimal separator.
  void Enter(const QStringList& odds, const QString& stake) {
    for (qsizetype i = 0; i < odds.size(); ++i)
      if (!odds[i].isEmpty()) ui->Type(ui->Text(kOddsBoxes[i]), Ui::WithSeparator(odds[i]));
    if (!stake.isEmpty()) ui->Type(ui->Text(6), Ui::WithSeparator(stake));
  }

 private slots:
  void init() { ui = std::make_unique<Ui>(); }
  void cleanup() {
    const bool unanswered = ui->Unanswered();
    const int strays = ui->Strays();
    const int orphans = ui->Orphans();
    const int forced = ui->Forced();
    ui.reset();
    QVERIFY2(!unanswered, "a message box nobody expected");
    QCOMPARE(strays, 0);
    QCOMPARE(orphans, 0);
    QVERIFY2(!forced, "a message box stayed open 20 s after the test's keys");
  }
};

// On Windows, with no console window (as under Wine), Qt Test would send
// what it says to the debugger's output; it goes to the console instead, so
// that a failing test says why.
#ifdef Q_OS_WIN
#define RODID_TEST_OUTPUT_TO_CONSOLE qputenv("QT_FORCE_STDERR_LOGGING", "1");
#else
#define RODID_TEST_OUTPUT_TO_CONSOLE
#endif

// main() of a window test: as QTEST_MAIN, but on Wayland the process ends
// without taking the toolkit down. Qt 6.4's Wayland plugin can deadlock in
// its display's destructor: its event thread waits in
// wl_display_read_events() for a read the main thread prepared and never
// made. (So the sanitizers' leak check, made at exit, is left to the other
// platforms' runs.)
#define RODID_TEST_MAIN(TestObject)                                    \
  int main(int argc, char* argv[]) {                                   \
    RODID_TEST_OUTPUT_TO_CONSOLE                                       \
    QApplication application(argc, argv);                              \
    QTEST_SET_MAIN_SOURCE_PATH                                         \
    int failed = 0;                                                    \
    {                                                                  \
      TestObject test;                                                 \
      failed = QTest::qExec(&test, argc, argv);                        \
    }                                                                  \
    if (QGuiApplication::platformName() == QLatin1String("wayland")) { \
      std::fflush(nullptr);                                            \
      std::_Exit(failed);                                              \
    }                                                                  \
    return failed;                                                     \
  }
