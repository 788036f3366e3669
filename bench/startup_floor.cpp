// SPDX-License-Identifier: MIT
// The least a Qt Widgets program with text does: one fixed window holding
// one label, one line edit and one button. The floor for startup.sh.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.setFixedSize(648, 278);
  QLabel label(QStringLiteral("Stawka:"), &window);
  label.setGeometry(200, 48, 81, 17);
  QLineEdit edit(&window);
  edit.setGeometry(288, 48, 81, 25);
  QPushButton button(QStringLiteral("LICZ"), &window);
  button.setGeometry(384, 16, 257, 89);
  window.show();
  return application.exec();
}
