// SPDX-License-Identifier: MIT
#include <QApplication>
#include <optional>

#include "window/display_guard.h"
#include "window/football_icon.h"
#include "window/form1.h"
#include "window/qt_polish.h"

int main(int argc, char* argv[]) {
  // Without a display: one clear line and exit code 1, not Qt's abort.
  std::optional<DisplayGuard> guard(std::in_place);
  QApplication application(argc, argv);
  guard.reset();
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
