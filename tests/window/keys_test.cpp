// SPDX-License-Identifier: MIT
// The keys beyond the toolkit's own: Return and Enter on a button, the
// keypad's decimal key in a box that takes a number, Shift+F10 for the
// context menu; and no default button.
#include <QAbstractNativeEventFilter>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <functional>

#include "ui_fixture.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

// Counts one key's presses and releases where they enter a window, before
// the program's own filters see them (the filter installed last is asked
// first): what gets past the X server's connection.
class KeyCounter : public QObject {
 public:
  explicit KeyCounter(int key) : key_(key) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  int Presses = 0;
  bool Released = false;  // the last of them a release not marked as a repeat

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (!watched->isWindowType() || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != key_) return false;
    Presses += type == QEvent::KeyPress;
    Released = type == QEvent::KeyRelease && !key->isAutoRepeat();
    return false;
  }

 private:
  int key_;
};

#if QT_CONFIG(xcb)
// Counts the key presses and releases that come in from the X server, on
// the connection, before the program's own filter (installed before).
class ServerKeyCounter : public QAbstractNativeEventFilter {
 public:
  ServerKeyCounter() { QCoreApplication::instance()->installNativeEventFilter(this); }
  int Presses = 0, Releases = 0;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto kind = static_cast<xcb_generic_event_t*>(message)->response_type;
    Presses += kind == XCB_KEY_PRESS;
    Releases += kind == XCB_KEY_RELEASE;
    return false;
  }
};
#endif

class KeysTest : public UiTest {
  Q_OBJECT

  // A key as the window system delivers it: into the window that has the
  // keyboard (an open menu, else the active window), then to its focused
  // control. A held key's repeats are presses marked as repeats, as Qt
  // makes them on Wayland and Windows marks them (on X11 the program stops
  // the server's own before Qt, below).
  void WindowKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                 bool marked = false) const {
    QWidget* top = QApplication::activePopupWidget();
    if (!top) top = QApplication::activeWindow();
    // The offscreen platform activates no window again when a box closes.
    if (!top) top = &ui->Form();
    QVERIFY(top && top->windowHandle());
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                         : key == Qt::Key_Space                        ? QStringLiteral(" ")
                                                                       : QString();
    qt_handleKeyEvent(top->windowHandle(), type, key, modifiers, text, marked);
  }

  // Once the next message box is open (and, where ACTIVE, has the keyboard),
  // WHAT is done with it, from inside its exec(); the fixture leaves it
  // open meanwhile.
  void OnNextBox(bool active, std::function<void(QMessageBox*)> what) {
    ui->LeaveBoxesOpen(true);
    auto* poll = new QTimer(&ui->Form());
    connect(poll, &QTimer::timeout, poll, [poll, active, what] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || (active && !box->isActiveWindow())) return;
      poll->stop();
      poll->deleteLater();
      what(box);
    });
    poll->start(2);
  }

  // Real key presses on the X server, with xte: each of COMMANDS ("keydown
  // Shift_L", "keyup F10") on the keycode the server maps the keysym to,
  // and nothing else. (xdotool adds a modifier of its own where a key's
  // levels do not keep Shift, as F10's do not in Debian's keyboard data
  // 2.48: it sends Shift+F10 as Shift+Alt+F10.)
  static bool Xte(const QStringList& commands) {
    const QString xte = QStandardPaths::findExecutable(QStringLiteral("xte"));
    if (xte.isEmpty()) qFatal("xte is not installed (scripts/deps.sh installs xautomation)");
    QProcess process;
    process.start(xte, commands);
    const bool done = process.waitForFinished(30000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!done)
      qWarning("xte %s: exit code %d, %s", qPrintable(commands.join(QLatin1String(", "))),
               process.exitCode(),
               qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
    return done;
  }
  // ACTION ("keydown" or "keyup") for each of KEYS, keysyms in turn.
  static bool Xte(const QString& action, const QString& keys) {
    QStringList commands;
    for (const QString& key : keys.split(QLatin1Char(' '))) commands << action + ' ' + key;
    return Xte(commands);
  }
  // A quick tap: the press and the release sent together, so that both
  // reach the server, and the window that has the keyboard, before the
  // program has read the press.
  static bool XTap(const QString& key) { return Xte({"keydown " + key, "keyup " + key}); }

  static int OpenMenus() {
    int menus = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      menus += qobject_cast<QMenu*>(w) && w->isVisible();
    return menus;
  }

 private slots:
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
  // held (the repeats press nothing), again at the next press, and not with
  // Ctrl, Shift or Alt, which belong to the desktop and the screen reader.
  void returnPressesFocusedButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");      // pressed and released, in one window
    QTest::addColumn<int>("repeats");      // repeated presses while held
    QTest::addColumn<int>("boxes");        // message boxes shown
    QTest::addColumn<QString>("message");  // the first line of the box, if any
    QTest::addColumn<QString>("total");    // Text5 afterwards
    const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
    const QString about = "Darmowy program wsomagający liczenie kursów bukmacherskich";
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      const QByteArray name = key == Qt::Key_Return ? "Return" : "Enter";
      const int plain = key == Qt::Key_Enter ? keypad : none;
      // clang-format off
      QTest::newRow(name + " on LICZ")                  << 1 << key << plain << 1 << 0 << 0 << "" << "2";
      QTest::newRow(name + " on CZYŚĆ")                 << 2 << key << plain << 1 << 0 << 0 << "" << "";
      QTest::newRow(name + " on o programie")           << 3 << key << plain << 1 << 0 << 1 << about << "";
      QTest::newRow(name + " on o autorze")             << 4 << key << plain << 1 << 0 << 1 << "" << "";
      QTest::newRow(name + " held on o programie")      << 3 << key << plain << 1 << 5 << 1 << about << "";
      QTest::newRow(name + " held on o autorze")        << 4 << key << plain << 1 << 5 << 1 << "" << "";
      QTest::newRow(name + " held on LICZ")             << 1 << key << plain << 1 << 5 << 0 << "" << "";
      QTest::newRow(name + " twice on LICZ")            << 1 << key << plain << 2 << 0 << 0 << "" << "2";
      QTest::newRow(name + " twice on o programie")     << 3 << key << plain << 2 << 0 << 2 << about << "";
      QTest::newRow(name + " held twice on o programie") << 3 << key << plain << 2 << 5 << 2 << about << "";
      // clang-format on
      for (int modifier :
           {int(Qt::ControlModifier), int(Qt::ShiftModifier), int(Qt::AltModifier)}) {
        const QByteArray with = modifier == Qt::ControlModifier ? "Ctrl+"
                                : modifier == Qt::ShiftModifier ? "Shift+"
                                                                : "Alt+";
        QTest::newRow(with + name + " on LICZ")
            << 1 << key << (plain | modifier) << 1 << 0 << 0 << ""
            << "";
        QTest::newRow(with + name + " on o programie")
            << 3 << key << (plain | modifier) << 1 << 0 << 0 << ""
            << "";
      }
    }
  }

  void returnPressesFocusedButton() {
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    QFETCH(int, repeats);
    QFETCH(int, boxes);
    QFETCH(QString, message);
    QFETCH(QString, total);
    Enter({"2"}, "10");
    QPushButton* pressed = ui->Command(button);
    pressed->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pressed);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    for (int press = 0; press < presses; ++press) {
      // LICZ's result emptied, so that a repeat's or the next press's shows.
      if (button == 1 && press) ui->Text(5)->clear();
      WindowKey(QEvent::KeyPress, key, mods);
      if (button == 1 && repeats) ui->Text(5)->clear();
      for (int i = 0; i < repeats; ++i) WindowKey(QEvent::KeyPress, key, mods, true);
      WindowKey(QEvent::KeyRelease, key, mods);
    }
    QCOMPARE(ui->Text(5)->text(), total);
    QCOMPARE(ui->Text(1)->text(), button == 2 ? QString() : QStringLiteral("2"));
    const QList<SeenBox> seen = ui->TakeBoxes();
    QCOMPARE(seen.size(), boxes);
    for (const SeenBox& box : seen) QCOMPARE(box.Text.section(QLatin1Char('\n'), 0, 0), message);
  }

  // A quick tap of Return on a button that opens a message box: its release
  // comes while the box is open, and goes to the window the box blocks
  // (where Qt drops it), or to none (the box it was pressed in is gone).
  // Return in the box then closes it, and Return on the button, pressed
  // again in the same window, opens the next.
  void releaseLost_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<bool>("toBlocked");  // the release sent to the blocked window
    QTest::addColumn<QString>("message");
    const QString about = "Darmowy program wsomagający liczenie kursów bukmacherskich";
    // clang-format off
    QTest::newRow("o programie, to the blocked window") << 3 << "10" << true  << about;
    QTest::newRow("o programie, to no window")          << 3 << "10" << false << about;
    QTest::newRow("LICZ, no stake, to the blocked window") << 1 << "" << true << "Uzupelnij dane!!!(STAWKA)";
    // clang-format on
  }

  void releaseLost() {
    QFETCH(int, button);
    QFETCH(QString, stake);
    QFETCH(bool, toBlocked);
    QFETCH(QString, message);
    Enter({"2"}, stake);
    QWindow* window = ui->Form().windowHandle();
    for (int round = 1; round <= 2; ++round) {
      ui->Command(button)->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), ui->Command(button));
      bool closed = false;
      OnNextBox(false, [&](QMessageBox* box) {
        if (toBlocked) qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Return, {});
        // Return in the box, its release lost too (the box is gone).
        qt_handleKeyEvent(box->windowHandle(), QEvent::KeyPress, Qt::Key_Return, {}, "\r");
        closed = !box->isVisible();
      });
      WindowKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QVERIFY2(closed,
               qPrintable(QStringLiteral("round %1: Return did not close the box").arg(round)));
      QCOMPARE(ui->Forced(), 0);
      const QList<SeenBox> seen = ui->TakeBoxes();
      QCOMPARE(seen.size(), 1);
      QCOMPARE(seen.front().Text.section(QLatin1Char('\n'), 0, 0), message);
    }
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

  // Shift+F10 opens the focused box's context menu, as the Menu key does
  // and where it does (at the text cursor), once however long it is held,
  // and again at the next press; it types nothing into the box. On a button
  // or the check box it opens nothing and presses nothing; F10 alone, or
  // with Ctrl too, does nothing.
  void shiftF10OpensContextMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");  // pressed and released, in one window
    QTest::addColumn<int>("repeats");  // repeated presses while held
    QTest::addColumn<bool>("menu");
    const int shift = Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("odds 1")              << "Text1"    << shift                            << 1 << 0 << true;
    QTest::newRow("odds 10")             << "Text13"   << shift                            << 1 << 0 << true;
    QTest::newRow("stake")               << "Text6"    << shift                            << 1 << 0 << true;
    QTest::newRow("Wygrana QTX, ticked") << "Text14"   << shift                            << 1 << 0 << true;
    QTest::newRow("held on odds 1")      << "Text1"    << shift                            << 1 << 5 << true;
    QTest::newRow("twice on odds 1")     << "Text1"    << shift                            << 2 << 0 << true;
    QTest::newRow("LICZ")                << "Command1" << shift                            << 1 << 0 << false;
    QTest::newRow("o programie")         << "Command3" << shift                            << 1 << 0 << false;
    QTest::newRow("check box")           << "Check1"   << shift                            << 1 << 0 << false;
    QTest::newRow("F10 alone")           << "Text1"    << int(Qt::NoModifier)              << 1 << 0 << false;
    QTest::newRow("Ctrl+Shift+F10")      << "Text1"    << int(shift | Qt::ControlModifier) << 1 << 0 << false;
    // clang-format on
  }

  void shiftF10OpensContextMenu() {
    QFETCH(QString, control);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    QFETCH(int, repeats);
    QFETCH(bool, menu);
    Enter({"2"}, "10");
    if (control == QLatin1String("Text14")) ui->Click(ui->Check1());
    const bool ticked = ui->Check1()->isChecked();
    auto* target = ui->Form().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (edit) edit->setCursorPosition(1);
    const QStringList typed = InputTexts();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QPoint at;
    for (int press = 1; press <= presses; ++press) {
      // Held, the repeats go to whatever has the keyboard: the menu, once open.
      WindowKey(QEvent::KeyPress, Qt::Key_F10, mods);
      for (int i = 0; i < repeats; ++i) WindowKey(QEvent::KeyPress, Qt::Key_F10, mods, true);
      auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      WindowKey(QEvent::KeyRelease, Qt::Key_F10, mods);
      QCOMPARE(OpenMenus(), menu ? 1 : 0);
      if (!menu) continue;
      QVERIFY2(opened, qPrintable(QStringLiteral("press %1 opened no menu").arg(press)));
      // The box's own menu: Undo, Redo, Cut, Copy, Paste... as its standard one.
      QVERIFY(edit);
      std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
      QCOMPARE(opened->actions().size(), standard->actions().size());
      QCOMPARE(opened->actions().front()->text(), standard->actions().front()->text());
      at = opened->pos();
      opened->close();
      QTRY_COMPARE(OpenMenus(), 0);
    }
    if (menu) {
      // Where the Menu key's own menu opens: each platform turns the key
      // into a keyboard context-menu event for the window, which Qt hands
      // to the focused control at its text cursor.
      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
      QApplication::sendEvent(ui->Form().windowHandle(), &menuKey);
      auto* byMenuKey = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY2(byMenuKey, "the Menu key opened no menu");
      QCOMPARE(at, byMenuKey->pos());
      byMenuKey->close();
    }
    QCOMPARE(InputTexts(), typed);
    QCOMPARE(ui->Text(5)->text(), QString());  // LICZ not pressed
    QCOMPARE(ui->Check1()->isChecked(), ticked);
    QVERIFY(ui->TakeBoxes().isEmpty());
  }

  // Held on a real X server, whose own repeat makes the repeats (as a real
  // keyboard's reach a program), pressed with xte: the key acts once,
  // however many repeats come, and none of them reaches a window. The server
  // sends them as presses alone, as the program asks on its connection
  // (XKB's detectable auto-repeat): else each would come after a release,
  // and Qt marks such a repeat only when it has read both. On Wayland the
  // program makes the repeats itself, marked as such, as the rows above
  // send them.
  void heldOnTheServer_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");  // keysyms, pressed in turn
    QTest::addColumn<int>("key");       // the one that repeats
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("menus");
    const QString about = QStringLiteral("Command3");
    // clang-format off
    QTest::newRow("Return on o programie") << about   << "Return"    << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Space on o programie")  << about   << "space"     << int(Qt::Key_Space)  << 1 << 0;
    QTest::newRow("Return on LICZ")        << "Command1" << "Return" << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("Shift+F10 on odds 1")   << "Text1" << "Shift_L F10" << int(Qt::Key_F10)    << 0 << 1;
    // clang-format on
  }

  void heldOnTheServer() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("the server's own key repeat is X11's; the rows above hold keys everywhere");
#if QT_CONFIG(xcb)
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(int, boxes);
    QFETCH(int, menus);
    Enter({"2"}, "10");
    auto* target = ui->Form().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QStringList typed = InputTexts();
    ServerKeyCounter server;
    KeyCounter counter(key);
    QVERIFY(Xte(QStringLiteral("keydown"), keys));
    // The press and the server's repeats, at least eight in all.
    QTRY_VERIFY2_WITH_TIMEOUT(server.Presses >= 9,
                              qPrintable(QStringLiteral("%1 presses").arg(server.Presses)), 30000);
    if (control == QLatin1String("Command1")) ui->Text(5)->clear();  // a second press would show
    const int held = server.Presses;
    QTRY_VERIFY_WITH_TIMEOUT(server.Presses >= held + 4, 30000);
    QVERIFY2(!server.Releases,
             qPrintable(QStringLiteral("the server sent %1 releases among the repeats: "
                                       "detectable auto-repeat is off")
                            .arg(server.Releases)));
    QVERIFY(Xte(QStringLiteral("keyup"), keys));
    const int released = int(keys.count(QLatin1Char(' '))) + 1;
    QTRY_VERIFY_WITH_TIMEOUT(server.Releases >= released, 30000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    qInfo("%d presses from the server while held", server.Presses);

    QCOMPARE(counter.Presses, 1);  // the rest stopped before Qt
    QCOMPARE(ui->TakeBoxes().size(), boxes);
    QCOMPARE(OpenMenus(), menus);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCOMPARE(InputTexts(), typed);
    if (control == QLatin1String("Command1")) QCOMPARE(ui->Text(5)->text(), QString());
#endif
  }

  // Quick taps on a real X server, as a keyboard user makes them: each key
  // pressed and released before the program has read the press, so that
  // the release goes to the window that had the keyboard, which a message
  // box opened by the press then blocks (Qt drops the release there). The
  // next Return, in the box, closes it; and once more, in the same window.
  void tappedOnTheServer_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("key");  // a keysym
    QTest::addColumn<QString>("stake");
    QTest::addColumn<QString>("message");
    const QString about = "Darmowy program wsomagający liczenie kursów bukmacherskich";
    // clang-format off
    QTest::newRow("Return on o programie")       << 3 << "Return" << "10" << about;
    QTest::newRow("Space on o programie")        << 3 << "space"  << "10" << about;
    QTest::newRow("Return on LICZ with no stake") << 1 << "Return" << ""  << "Uzupelnij dane!!!(STAWKA)";
    // clang-format on
  }

  void tappedOnTheServer() {
    QFETCH(int, button);
    QFETCH(QString, key);
    QFETCH(QString, stake);
    QFETCH(QString, message);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("real key presses on an X server; releaseLost sends the same everywhere");
    Enter({"2"}, stake);
    for (int round = 1; round <= 2; ++round) {
      ui->Command(button)->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), ui->Command(button));
      bool tapped = false;
      OnNextBox(true, [&](QMessageBox*) { tapped = XTap(QStringLiteral("Return")); });
      QVERIFY(XTap(key));
      QTRY_VERIFY_WITH_TIMEOUT(tapped && !QApplication::activeModalWidget(), 40000);
      QVERIFY2(
          !ui->Forced(),
          qPrintable(QStringLiteral("round %1: Return in the box did not close it").arg(round)));
      const QList<SeenBox> seen = ui->TakeBoxes();
      QCOMPARE(seen.size(), 1);
      QCOMPARE(seen.front().Text.section(QLatin1Char('\n'), 0, 0), message);
    }
  }

  // A key released while another program had the keyboard (here: none had
  // it, and the server dropped the release) is not down when the window
  // gets the keyboard back: Return on LICZ then calculates.
  void releasedElsewhere() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("real key presses on an X server");
#if QT_CONFIG(xcb)
    Enter({"2"}, "10");
    ui->Click(ui->Text(1));
    ServerKeyCounter server;
    QVERIFY(Xte(QStringLiteral("keydown"), QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(server.Presses >= 1, 30000);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::focusWindow(), 30000);
    QVERIFY(Xte(QStringLiteral("keyup"), QStringLiteral("Return")));
    // The keyboard given back, as a window manager gives it (Qt's own
    // request would carry an older time than the change above, which the
    // server then ignores).
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_NONE, ui->Form().winId(),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
    QTRY_VERIFY_WITH_TIMEOUT(ui->Form().isActiveWindow(), 30000);
    QCOMPARE(server.Releases, 0);  // the release went to no window of ours
    ui->Command(1)->setFocus();
    QVERIFY(XTap(QStringLiteral("Return")));
    QTRY_COMPARE_WITH_TIMEOUT(ui->Text(5)->text(), QStringLiteral("2"), 30000);
#endif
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
};

RODID_TEST_MAIN(KeysTest)
#include "keys_test.moc"
