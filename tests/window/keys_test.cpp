// SPDX-License-Identifier: MIT
// The keys beyond the toolkit's own: Return and Enter on a button, the
// keypad's decimal key in a box that takes a number, Shift+F10 for the
// context menu; and no default button.
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "ui_fixture.h"

// Counts one key's presses and releases where they enter a window, before
// the program's own filters see them (the filter installed last is asked
// first).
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

class KeysTest : public UiTest {
  Q_OBJECT

  // A key as the window system delivers it: into the window that has the
  // keyboard (an open menu, else the active window), then to its focused
  // control. A held key's repeats are presses, marked as repeats or (as X11
  // sends them to a program that asks) not.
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
  // held (the repeats press nothing, marked as repeats or not), and not with
  // Ctrl, Shift or Alt, which belong to the desktop and the screen reader.
  void returnPressesFocusedButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats");      // repeated presses while held
    QTest::addColumn<bool>("marked");      // the repeats marked as such
    QTest::addColumn<int>("boxes");        // message boxes shown
    QTest::addColumn<QString>("message");  // the first line of the box, if any
    QTest::addColumn<QString>("total");    // Text5 afterwards
    const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
    const QString about = "Darmowy program wsomagający liczenie kursów bukmacherskich";
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      const QByteArray name = key == Qt::Key_Return ? "Return" : "Enter";
      const int plain = key == Qt::Key_Enter ? keypad : none;
      QTest::newRow(name + " on LICZ") << 1 << key << plain << 0 << true << 0 << ""
                                       << "2";
      QTest::newRow(name + " on CZYŚĆ") << 2 << key << plain << 0 << true << 0 << ""
                                        << "";
      QTest::newRow(name + " on o programie") << 3 << key << plain << 0 << true << 1 << about << "";
      QTest::newRow(name + " on o autorze") << 4 << key << plain << 0 << true << 1 << ""
                                            << "";
      QTest::newRow(name + " held on o programie")
          << 3 << key << plain << 5 << true << 1 << about << "";
      QTest::newRow(name + " held on o autorze") << 4 << key << plain << 5 << true << 1 << ""
                                                 << "";
      QTest::newRow(name + " held on o programie, repeats unmarked")
          << 3 << key << plain << 5 << false << 1 << about << "";
      QTest::newRow(name + " held on LICZ, repeats unmarked")
          << 1 << key << plain << 5 << false << 0 << ""
          << "";
      for (int modifier :
           {int(Qt::ControlModifier), int(Qt::ShiftModifier), int(Qt::AltModifier)}) {
        const QByteArray with = modifier == Qt::ControlModifier ? "Ctrl+"
                                : modifier == Qt::ShiftModifier ? "Shift+"
                                                                : "Alt+";
        QTest::newRow(with + name + " on LICZ")
            << 1 << key << (plain | modifier) << 0 << true << 0 << ""
            << "";
        QTest::newRow(with + name + " on o programie")
            << 3 << key << (plain | modifier) << 0 << true << 0 << ""
            << "";
      }
    }
  }

  void returnPressesFocusedButton() {
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(bool, marked);
    QFETCH(int, boxes);
    QFETCH(QString, message);
    QFETCH(QString, total);
    Enter({"2"}, "10");
    QPushButton* pressed = ui->Command(button);
    pressed->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pressed);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    WindowKey(QEvent::KeyPress, key, mods);
    // LICZ's result emptied, so that a second press would show.
    if (button == 1 && repeats) ui->Text(5)->clear();
    for (int i = 0; i < repeats; ++i) WindowKey(QEvent::KeyPress, key, mods, marked);
    WindowKey(QEvent::KeyRelease, key, mods);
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

  // Shift+F10 opens the focused box's context menu, as the Menu key does
  // and where it does (at the text cursor), once however long it is held; it
  // types nothing into the box. On a button or the check box it opens
  // nothing and presses nothing; F10 alone, or with Ctrl too, does nothing.
  void shiftF10OpensContextMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats");  // repeated presses while held
    QTest::addColumn<bool>("marked");  // the repeats marked as such
    QTest::addColumn<bool>("menu");
    const int shift = Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("odds 1")                  << "Text1"    << shift                            << 0 << true  << true;
    QTest::newRow("odds 10")                 << "Text13"   << shift                            << 0 << true  << true;
    QTest::newRow("stake")                   << "Text6"    << shift                            << 0 << true  << true;
    QTest::newRow("Wygrana QTX, ticked")     << "Text14"   << shift                            << 0 << true  << true;
    QTest::newRow("held on odds 1")          << "Text1"    << shift                            << 5 << true  << true;
    QTest::newRow("held on odds 1, unmarked") << "Text1"   << shift                            << 5 << false << true;
    QTest::newRow("LICZ")                    << "Command1" << shift                            << 0 << true  << false;
    QTest::newRow("o programie")             << "Command3" << shift                            << 0 << true  << false;
    QTest::newRow("check box")               << "Check1"   << shift                            << 0 << true  << false;
    QTest::newRow("F10 alone")               << "Text1"    << int(Qt::NoModifier)              << 0 << true  << false;
    QTest::newRow("Ctrl+Shift+F10")          << "Text1"    << int(shift | Qt::ControlModifier) << 0 << true  << false;
    // clang-format on
  }

  void shiftF10OpensContextMenu() {
    QFETCH(QString, control);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(bool, marked);
    QFETCH(bool, menu);
    Enter({"2"}, "10");
    if (control == QLatin1String("Text14")) ui->Click(ui->Check1());
    const bool ticked = ui->Check1()->isChecked();
    auto* target = ui->Form().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->setCursorPosition(1);
    const QStringList typed = InputTexts();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Held, the repeats go to whatever has the keyboard: the menu, once open.
    WindowKey(QEvent::KeyPress, Qt::Key_F10, mods);
    for (int i = 0; i < repeats; ++i) WindowKey(QEvent::KeyPress, Qt::Key_F10, mods, marked);
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    WindowKey(QEvent::KeyRelease, Qt::Key_F10, mods);

    QCOMPARE(OpenMenus(), menu ? 1 : 0);
    if (menu) {
      QVERIFY(opened);
      // The box's own menu: Undo, Redo, Cut, Copy, Paste... as its standard one.
      auto* edit = qobject_cast<QLineEdit*>(target);
      QVERIFY(edit);
      std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
      QCOMPARE(opened->actions().size(), standard->actions().size());
      QCOMPARE(opened->actions().front()->text(), standard->actions().front()->text());
      const QPoint at = opened->pos();
      opened->close();
      QTRY_COMPARE(OpenMenus(), 0);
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
  // keyboard's reach a program), pressed with xdotool: the key acts once,
  // however many repeats come. On Wayland the program makes the repeats
  // itself, marked as such, as the rows above send them.
  void heldOnTheServer_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");  // xdotool's names
    QTest::addColumn<int>("key");       // the one that repeats
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("menus");
    const QString about = QStringLiteral("Command3");
    // clang-format off
    QTest::newRow("Return on o programie") << about   << "Return"    << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Space on o programie")  << about   << "space"     << int(Qt::Key_Space)  << 1 << 0;
    QTest::newRow("Return on LICZ")        << "Command1" << "Return" << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("Shift+F10 on odds 1")   << "Text1" << "shift+F10" << int(Qt::Key_F10)    << 0 << 1;
    // clang-format on
  }

  void heldOnTheServer() {
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(int, boxes);
    QFETCH(int, menus);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("the server's own key repeat is X11's; the rows above hold keys everywhere");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xdotool.isEmpty(), "xdotool is not installed");
    Enter({"2"}, "10");
    auto* target = ui->Form().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QStringList typed = InputTexts();
    auto run = [&](const char* action) {
      QProcess process;
      process.start(xdotool, {QString::fromLatin1(action), keys});
      QVERIFY2(process.waitForFinished(30000) && process.exitCode() == 0,
               qPrintable(QStringLiteral("xdotool %1 %2: exit code %3, %4")
                              .arg(QLatin1String(action), keys)
                              .arg(process.exitCode())
                              .arg(QString::fromLocal8Bit(process.readAllStandardError()))));
    };
    KeyCounter counter(key);
    run("keydown");
    // The press and the server's repeats, at least eight in all.
    QTRY_VERIFY2_WITH_TIMEOUT(counter.Presses >= 9,
                              qPrintable(QStringLiteral("%1 presses").arg(counter.Presses)), 30000);
    if (control == QLatin1String("Command1")) ui->Text(5)->clear();  // a second press would show
    const int held = counter.Presses;
    QTRY_VERIFY_WITH_TIMEOUT(counter.Presses >= held + 4, 30000);
    run("keyup");
    QTRY_VERIFY_WITH_TIMEOUT(counter.Released, 30000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    qInfo("%d presses while held", counter.Presses);

    QCOMPARE(ui->TakeBoxes().size(), boxes);
    QCOMPARE(OpenMenus(), menus);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCOMPARE(InputTexts(), typed);
    if (control == QLatin1String("Command1")) QCOMPARE(ui->Text(5)->text(), QString());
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
