// SPDX-License-Identifier: MIT
#include <QApplication>

#include "window/football_icon.h"
#include "window/form1.h"
#include "window/qt_polish.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The display name follows the application name. Set explicitly, Qt would
  // add it to every window title ("BLAD — Rodid QTX").
  QApplication::setApplicationName(QStringLiteral("Rodid QTX"));
  QApplication::setDesktopFileName(QStringLiteral(RODID_APP_ID));
  QApplication::setWindowIcon(FootballIcon());
  InstallQtPolish();  // without it, the toolkit's own texts stay English

  Form1 form;
  form.show();
  return application.exec();
}
