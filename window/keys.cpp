// SPDX-License-Identifier: MIT
#include "keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "keys_x11.h"
#include "x11.h"

namespace {

// Return, Enter and F10 act once however long held; Space on a button or
// the check box (in a box, a held blank types blanks).
bool ActsOnce(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F10:
      return true;
    case Qt::Key_Space:
      return qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    default:
      return false;
  }
}

}  // namespace

HeldKeys::HeldKeys(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
#if RODID_X11
  // (The offscreen platform answers too, with no display.)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->display()) {
    server_ = std::make_unique<ServerKeys>(x11->display());
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
#endif
}

HeldKeys::~HeldKeys() = default;

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if RODID_X11
  if (!server_ || eventType != "xcb_generic_event_t") return false;
  switch (server_->Repeated(message)) {
    case ServerKeys::Key::Return:
      return ActsOnce(Qt::Key_Return);
    case ServerKeys::Key::Enter:
      return ActsOnce(Qt::Key_Enter);
    case ServerKeys::Key::F10:
      return ActsOnce(Qt::Key_F10);
    case ServerKeys::Key::Space:
      return ActsOnce(Qt::Key_Space);
    case ServerKeys::Key::Other:
      return false;
  }
#else
  (void)eventType;
  (void)message;
#endif
  return false;
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
  // Each key event once, where it enters a window, before any control.
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
    return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  return key->isAutoRepeat() && ActsOnce(key->key());
}

KeyFilter::KeyFilter(QString separator, QObject* parent)
    : QObject(parent), separator_(std::move(separator)) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    // Not with Ctrl, Shift or Alt, which belong to the desktop and the
    // screen reader. Held, its repeats stop at HeldKeys.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      button->click();
      return true;
    }
    return false;
  }
  // A key press of its own, so that the box's length limit holds.
  if ((key->modifiers() & Qt::KeypadModifier) &&
      (key->text() == QLatin1String(".") || key->text() == QLatin1String(","))) {
    QKeyEvent separator(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::KeypadModifier,
                        separator_, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(watched, &separator);
    return true;
  }
  return false;
}

bool ContextMenuKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
    return false;
  // Where the Menu key's menu opens: at the text cursor, or the middle.
  auto* widget = static_cast<QWidget*>(watched);
  const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at),
                         key->modifiers());
  QCoreApplication::sendEvent(widget, &menu);
  return true;
}
