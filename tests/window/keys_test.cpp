// SPDX-License-Identifier: MIT
// The keys beyond the toolkit's own: Return and Enter on a button, the
// keypad's decimal key in a box that takes a number, Shift+F10 for the
// context menu; and no default button.
#include <QMenu>
#include <QTest>

#include "ui_fixture.h"

class KeysTest : public UiTest {
  Q_OBJECT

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

  // Shift+F10 opens the focused box's context menu, as the Menu key does,
  // once however long it is held; it types nothing into the box. On a
  // button or the check box it opens nothing and presses nothing; F10
  // alone, or with Ctrl too, does nothing.
  void shiftF10OpensContextMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats");  // auto-repeated presses while held
    QTest::addColumn<bool>("menu");
    const int shift = Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("odds 1")               << "Text1"    << shift                          << 0 << true;
    QTest::newRow("odds 10")              << "Text13"   << shift                          << 0 << true;
    QTest::newRow("stake")                << "Text6"    << shift                          << 0 << true;
    QTest::newRow("Wygrana QTX, ticked")  << "Text14"   << shift                          << 0 << true;
    QTest::newRow("held on odds 1")       << "Text1"    << shift                          << 5 << true;
    QTest::newRow("LICZ")                 << "Command1" << shift                          << 0 << false;
    QTest::newRow("o programie")          << "Command3" << shift                          << 0 << false;
    QTest::newRow("check box")            << "Check1"   << shift                          << 0 << false;
    QTest::newRow("F10 alone")            << "Text1"    << int(Qt::NoModifier)            << 0 << false;
    QTest::newRow("Ctrl+Shift+F10")       << "Text1"    << int(shift | Qt::ControlModifier) << 0 << false;
    // clang-format on
  }

  void shiftF10OpensContextMenu() {
    QFETCH(QString, control);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(bool, menu);
    Enter({"2"}, "10");
    if (control == QLatin1String("Text14")) ui->Click(ui->Check1());
    const bool ticked = ui->Check1()->isChecked();
    auto* target = ui->Form().findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QStringList typed = InputTexts();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(target, Qt::Key_F10, mods);
    for (int i = 0; i < repeats; ++i) {
      // A held key repeats to whatever has the keyboard: the menu, once open.
      QWidget* receiver =
          QApplication::activePopupWidget() ? QApplication::activePopupWidget() : target;
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F10, mods, QString(), true);
      QApplication::sendEvent(receiver, &repeat);
    }
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyRelease(popup ? popup : target, Qt::Key_F10, mods);

    int menus = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      menus += qobject_cast<QMenu*>(w) && w->isVisible();
    QCOMPARE(menus, menu ? 1 : 0);
    if (menu) {
      auto* opened = qobject_cast<QMenu*>(popup);
      QVERIFY(opened);
      // The box's own menu: Undo, Redo, Cut, Copy, Paste... as its standard one.
      auto* edit = qobject_cast<QLineEdit*>(target);
      QVERIFY(edit);
      std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
      QCOMPARE(opened->actions().size(), standard->actions().size());
      QCOMPARE(opened->actions().front()->text(), standard->actions().front()->text());
      opened->close();
    }
    QCOMPARE(InputTexts(), typed);
    QCOMPARE(ui->Text(5)->text(), QString());  // LICZ not pressed
    QCOMPARE(ui->Check1()->isChecked(), ticked);
    QVERIFY(ui->TakeBoxes().isEmpty());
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
