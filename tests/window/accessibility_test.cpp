// SPDX-License-Identifier: MIT
// What a screen reader or speech control meets in the window, seen through
// Qt's accessibility interfaces: names, descriptions, captions tied to their
// boxes, the window a window, and the results said after LICZ.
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
    // Visible and showing to assistive tools (AT-SPI's VISIBLE and SHOWING),
    // though nothing is drawn: some screen readers skip hidden objects.
    QVERIFY(!notification->state().invisible);
    QVERIFY(!notification->state().offscreen);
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
};

RODID_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
