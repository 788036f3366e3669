// SPDX-License-Identifier: MIT
#include "display_guard.h"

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

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
    std::fputs(DisplayGuard::kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.append({type, QByteArray(context.category ? context.category : "default"), text});
  if (type == QtFatalMsg) Release();  // some other failure: say everything before Qt aborts
}

}  // namespace

DisplayGuard::DisplayGuard() { previous = qInstallMessageHandler(Hold); }

DisplayGuard::~DisplayGuard() {
  if (qInstallMessageHandler(nullptr) == Hold) Release();
}
