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

// Our line, then what the platform plugins said of why they failed
// ("qt.qpa.xcb: could not connect to display :1"); Qt's closing advice to
// reinstall is left out.
[[noreturn]] void NoDisplay() {
  QByteArray said = DisplayGuard::kNoDisplay;
  for (const Held& message : std::as_const(held)) {
    if (message.category != "default") said += message.category + ": ";
    said += message.text.toLocal8Bit() + '\n';
  }
  std::fputs(said.constData(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) NoDisplay();
  held.append({type, QByteArray(context.category ? context.category : "default"), text});
  if (type == QtFatalMsg) Release();  // some other failure: say everything before Qt aborts
}

}  // namespace

DisplayGuard::DisplayGuard() { previous = qInstallMessageHandler(Hold); }

DisplayGuard::~DisplayGuard() {
  if (qInstallMessageHandler(nullptr) == Hold) Release();
}
