// SPDX-License-Identifier: MIT
// Qt's Polish texts laid out as in the Windows package: in translations/
// beside the program, where Qt's own translations folder (pointed by the
// qt.conf beside this test at an empty one) has none; and a layout without
// them anywhere.
#include "window/qt_polish.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

class QtPolishTest : public QObject {
  Q_OBJECT

 private slots:
  void foundBesideTheProgram() {
    QVERIFY(NotInQtsOwnPlace());
    QVERIFY(QDir(QCoreApplication::applicationDirPath())
                .exists(QStringLiteral("translations/qtbase_pl.qm")));
    QVERIFY(InstallQtPolish());
    QCOMPARE(MenuTexts(), (QStringList{"Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń",
                                       "Zaznacz wszystko"}));
  }

  // Run from a layout that has them nowhere.
  void missingSaysSo() {
    QVERIFY(NotInQtsOwnPlace());
    QVERIFY(!QDir(QCoreApplication::applicationDirPath()).exists(QStringLiteral("translations")));
    QVERIFY(!InstallQtPolish());
    QCOMPARE(MenuTexts().value(0), QStringLiteral("Undo"));
  }

 private:
  static bool NotInQtsOwnPlace() {
    const QDir qts(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!qts.exists(QStringLiteral("qtbase_pl.qm"))) return true;
    qWarning("Qt's own translations folder has them: %s", qPrintable(qts.path()));
    return false;
  }
  static QStringList MenuTexts() {
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().remove('&').section('\t', 0, 0);
    return texts;
  }
};

QTEST_MAIN(QtPolishTest)
#include "qt_polish_test.moc"
