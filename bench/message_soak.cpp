// SPDX-License-Identifier: MIT
// Memory soak: the program's window, set up as the program sets it up,
// shows the missing-stake box N times (LICZ with no stake, the box answered
// by its OK button); resident memory is printed after a warm-up and at the
// end. With --bare, a bare window shows the same kind of box instead, set up
// as Qt's defaults leave it, for comparison. Run it on a real display
// (bench/message_soak.sh: Xvfb).
// Usage: message_soak [--bare] [BOXES]
// Prints: <boxes> <RSS after warm-up, KiB> <RSS at the end, KiB>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "window/football_icon.h"
#include "window/form1.h"
#include "window/qt_polish.h"

namespace {

long ResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  return -1;
}

constexpr int kWarmUp = 200;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  bool bare = false;
  int boxes = 3000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--bare") == 0)
      bare = true;
    else
      boxes = std::atoi(argv[i]);
  }

  std::unique_ptr<QWidget> window;
  std::function<void()> press;
  if (bare) {
    window = std::make_unique<QWidget>();
    window->resize(648, 278);
    QWidget* parent = window.get();
    press = [parent] {
      QMessageBox box(QMessageBox::Critical, QStringLiteral("BLAD"),
                      QStringLiteral("Uzupelnij dane!!!(STAWKA)"), QMessageBox::Ok, parent);
      box.exec();
      parent->activateWindow();
    };
  } else {
    // As the program starts.
    QApplication::setApplicationName(QStringLiteral("Rodid QTX"));
    QApplication::setDesktopFileName(QStringLiteral("pl.zoq.RodidQTX"));
    QApplication::setWindowIcon(FootballIcon());
    InstallQtPolish();
    window = std::make_unique<Form1>();
    auto* licz = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    press = [licz] { licz->click(); };
  }
  window->show();

  // Each box is answered by its OK button once that has been painted, as a
  // user sees it before pressing it.
  struct Painted : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) seen = true;
      return false;
    }
  } painted;
  QTimer answer;
  answer.setInterval(1);
  QObject::connect(&answer, &QTimer::timeout, [&painted] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (!box->property("watched").toBool()) {
      box->setProperty("watched", true);
      painted.seen = false;
      ok->installEventFilter(&painted);
    } else if (painted.seen) {
      ok->click();
    }
  });
  answer.start();

  long warm = 0;
  int shown = 0;
  QTimer::singleShot(0, [&] {
    while (shown < kWarmUp + boxes) {
      if (shown == kWarmUp) warm = ResidentKiB();
      press();
      ++shown;
    }
    std::printf("%d %ld %ld\n", boxes, warm, ResidentKiB());
    QApplication::quit();
  });
  return application.exec();
}
