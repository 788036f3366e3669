// SPDX-License-Identifier: MIT
#include "display_guard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Held {
  QtMsgType type;
  QByteArray category;
  QString text;
};

QList<Held> held;
QtMessageHandler previous = nullptr;

// Restores the handler and passes on what was held.
void Release() {
  qInstallMessageHandler(previous);
  for (const Held& message : std::exchange(held, {})) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
}

// What was held, as Qt's default pattern writes it: "category: text".
QByteArray Written() {
  QByteArray written;
  for (const Held& message : std::exchange(held, {})) {
    if (message.category != "default") written += message.category + ": ";
    written += message.text.toLocal8Bit() + '\n';
  }
  return written;
}

// Our line, then what the platform plugins said of why they failed
// ("qt.qpa.xcb: could not connect to display :1"); Qt's closing advice to
// reinstall is left out.
[[noreturn]] void NoDisplay() {
  const QByteArray said = DisplayGuard::kNoDisplay + Written();
  std::fputs(said.constData(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) NoDisplay();
  held.append({type, QByteArray(context.category ? context.category : "default"), text});
  if (type == QtFatalMsg) {
    // Some other failure: everything said, the fatal text last, before Qt
    // aborts. Written here, as Qt writes a message passed on from inside a
    // handler without its category.
    qInstallMessageHandler(previous);
    std::fputs(Written().constData(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace

DisplayGuard::DisplayGuard() { previous = qInstallMessageHandler(Hold); }

DisplayGuard::~DisplayGuard() {
  if (qInstallMessageHandler(nullptr) == Hold) Release();
}
