// SPDX-License-Identifier: MIT
// What a screen reader or speech control meets in the window, seen through
// Qt's accessibility interfaces: names, descriptions, captions tied to their
// boxes, the window a window, and the results said after LICZ.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QSet>
#include <QTest>

#include "ui_fixture.h"

class AccessibilityTest : public UiTest {
  Q_OBJECT

 private slots:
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

  // After LICZ the results are said with their captions, once, politely,
  // however LICZ is pressed, and at a second press in the same window its
  // own results alone; after a message box nothing is. Seen as the
  // platform's bridge sees it: the accessibility events themselves.
  void resultsAnnounced_data() {
    QTest::addColumn<QStringList>("odds");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("press");      // a key, or 0 for a mouse click
    QTest::addColumn<QString>("again");  // the stake for a second press, if any
    QTest::addColumn<QStringList>("said");
    const QString worked = "Ogólny kurs 3, EW Wygrana 30, Wygrana QTX 27.";
    // clang-format off
    QTest::newRow("Space") << QStringList{"2", "1#5"} << "10" << true << int(Qt::Key_Space) << "" << QStringList{worked};
    QTest::newRow("Return") << QStringList{"2", "1#5"} << "10" << true << int(Qt::Key_Return) << "" << QStringList{worked};
    QTest::newRow("keypad Enter") << QStringList{"2", "1#5"} << "10" << true << int(Qt::Key_Enter) << "" << QStringList{worked};
    QTest::newRow("click") << QStringList{"2", "1#5"} << "10" << true << 0 << "" << QStringList{worked};
    QTest::newRow("unticked") << QStringList{"1#5", "2#5"} << "10" << false << int(Qt::Key_Space) << "" << QStringList{Ui::WithSeparator("Ogólny kurs 3#75, EW Wygrana 37#5.")};
    QTest::newRow("Return twice") << QStringList{"2", "1#5"} << "10" << true << int(Qt::Key_Return) << "20" << QStringList{worked, "Ogólny kurs 3, EW Wygrana 60, Wygrana QTX 54."};
    QTest::newRow("missing stake") << QStringList{"2"} << "" << true << int(Qt::Key_Space) << "" << QStringList{};
    QTest::newRow("no number") << QStringList{"x"} << "10" << false << int(Qt::Key_Return) << "" << QStringList{};
    // clang-format on
  }

  void resultsAnnounced() {
    QFETCH(QStringList, odds);
    QFETCH(QString, stake);
    QFETCH(bool, tick);
    QFETCH(int, press);
    QFETCH(QString, again);
    QFETCH(QStringList, said);
    if (tick) ui->Click(ui->Check1());
    Enter(odds, stake);
    {
      const Listening listening;
      for (const QString& typed : {QString(), again}) {
        if (!typed.isEmpty()) {
          ui->Erase(ui->Text(6));
          ui->Type(ui->Text(6), typed);
        }
        ui->Command(1)->setFocus();
        if (press)
          QTest::keyClick(ui->Command(1), Qt::Key(press));
        else
          ui->Click(ui->Command(1));
        if (again.isEmpty()) break;
      }
    }
    ui->TakeBoxes();
    QCOMPARE(heard, said);
    QCOMPARE(QApplication::focusWidget() == ui->Command(1), !said.isEmpty());
  }

  // Before Qt 6.8, the notification that says the results (from Qt 6.8
  // named the same, and never shown): invisible, nothing drawn, yet visible
  // and showing to assistive tools (AT-SPI's VISIBLE and SHOWING), as some
  // screen readers skip hidden objects; named by the results alone, so that
  // "where am I" does not read them twice.
  void announcer() {
    auto* announcer = ui->Form().findChild<QObject*>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QVERIFY(!announcer->isWidgetType());
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent(), QAccessible::queryAccessibleInterface(&ui->Form()));
    QVERIFY(!notification->state().invisible);
    QVERIFY(!notification->state().offscreen);
    Enter({"2"}, "10");
    QTest::keyClick(ui->Command(1), Qt::Key_Space);
    QCOMPARE(notification->text(QAccessible::Name),
             QStringLiteral("Ogólny kurs 2, EW Wygrana 20."));
    for (auto field : {QAccessible::Description, QAccessible::Help, QAccessible::Value})
      QCOMPARE(notification->text(field), QString());
  }

  // What UI Automation's provider reads, where Wine's client cannot: each
  // description also as the help text, on Windows alone; the results' boxes
  // read-only and disabled (Wygrana QTX while unticked); LICZ pressed
  // through its action (the Invoke pattern).
  void automationReads() {
    for (QWidget* widget :
         ui->Form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QLabel*>(widget)) continue;
      QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
#ifdef Q_OS_WIN
      QCOMPARE(control->text(QAccessible::Help), widget->accessibleDescription());
#else
      QCOMPARE(control->text(QAccessible::Help), QString());  // AT-SPI would repeat it
#endif
    }
    for (int box : {5, 7})
      QVERIFY(QAccessible::queryAccessibleInterface(ui->Text(box))->state().readOnly);
    for (int box : {1, 6, 14})
      QVERIFY(!QAccessible::queryAccessibleInterface(ui->Text(box))->state().readOnly);
    for (int box : {5, 7, 14})
      QVERIFY(QAccessible::queryAccessibleInterface(ui->Text(box))->state().disabled);
    Enter({"2"}, "10");
    QAccessibleActionInterface* action =
        QAccessible::queryAccessibleInterface(ui->Command(1))->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(ui->Text(7)->text(), QStringLiteral("20"));
  }

 private:
  static inline QStringList heard;

  // Accessibility switched on, as when a screen reader connects (Qt sends
  // no event before), and every event heard here, not by the platform.
  struct Listening {
    Listening() {
      heard.clear();
      Platform()->setActive(true);
      QAccessible::installUpdateHandler(Hear);
    }
    ~Listening() {
      QAccessible::installUpdateHandler(nullptr);
      Platform()->setActive(false);
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    static QPlatformAccessibility* Platform() {
      return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
  };

  // What a screen reader is told: from Qt 6.8 an announcement of the window,
  // polite; before, a notification shown.
  static void Hear(QAccessibleEvent* event) {
    QAccessibleInterface* source = event->accessibleInterface();
    const bool shown = event->type() == QAccessible::ObjectShow && source &&
                       source->role() == QAccessible::Notification;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The announcement itself, which UI Automation passes on too.
    if (event->type() == QAccessible::Announcement) {
      auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
      const bool polite = announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite;
      const bool fromWindow = event->object() && event->object()->objectName() == "Form1";
      heard << announcement->message() + (polite ? "" : " (not polite)") +
                   (fromWindow ? "" : " (not from the window)");
    }
    if (shown) heard << source->text(QAccessible::Name) + " (a notification, not announced)";
#else
    if (shown) heard << source->text(QAccessible::Name);
#endif
  }
};

RODID_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
