// SPDX-License-Identifier: MIT
// Writes PNGs of the window as it opens and after the worked example
// (odds 2 and 1,5, stake 10, the box ticked). Usage: rodid-screenshot DIR
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "window/football_icon.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Rodid QTX"));
  QApplication::setWindowIcon(FootballIcon());
  if (argc != 2) {
    qWarning("usage: rodid-screenshot DIR");
    return 2;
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
  QApplication::processEvents();
  if (!form.grab().save(out.filePath(QStringLiteral("screenshot.png")))) return 1;
  return 0;
}
