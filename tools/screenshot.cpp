// SPDX-License-Identifier: MIT
// Writes PNGs of the window as it opens and after the worked example
// (odds 2 and 1,5, stake 10, the box ticked), in the desktop's palette or a
// dark one. Usage: rodid-screenshot DIR [dark]
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "window/football_icon.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Rodid QTX"));
  QApplication::setWindowIcon(FootballIcon());
  if (argc < 2 || argc > 3 || (argc == 3 && qstrcmp(argv[2], "dark") != 0)) {
    qWarning("usage: rodid-screenshot DIR [dark]");
    return 2;
  }
  if (argc == 3) {
    QPalette dark(QColor(0x30, 0x30, 0x30));  // light text on dark buttons
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));

  Form1 form;
  form.show();
  QApplication::processEvents();
  if (!form.grab().save(out.filePath(QStringLiteral("window-open.png")))) return 1;

  const QString separator = QLocale::system().decimalPoint();
  form.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("2"));
  form.findChild<QLineEdit*>(QStringLiteral("Text2"))
      ->setText(QStringLiteral("1") + separator + QStringLiteral("5"));
  form.findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("10"));
  form.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
  form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  // The Windows styles fade the tick in.
  QEventLoop settle;
  QTimer::singleShot(800, &settle, &QEventLoop::quit);
  settle.exec();
  if (!form.grab().save(out.filePath(QStringLiteral("screenshot.png")))) return 1;
  return 0;
}
