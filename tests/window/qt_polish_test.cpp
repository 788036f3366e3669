// SPDX-License-Identifier: MIT
// Qt's Polish texts laid out as in the Windows package: in translations/
// beside the program, where Qt's own translations folder (pointed by the
// qt.conf beside this test at an empty one) has none.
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
    const QDir qts(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QVERIFY2(!qts.exists(QStringLiteral("qtbase_pl.qm")), qPrintable(qts.path()));
    QVERIFY(QDir(QCoreApplication::applicationDirPath())
                .exists(QStringLiteral("translations/qtbase_pl.qm")));
    QVERIFY(InstallQtPolish());
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().remove('&').section('\t', 0, 0);
    QCOMPARE(texts, (QStringList{"Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń",
                                 "Zaznacz wszystko"}));
  }
};

QTEST_MAIN(QtPolishTest)
#include "qt_polish_test.moc"
