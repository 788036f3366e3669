// SPDX-License-Identifier: MIT
#include "keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && QT_CONFIG(xcb)
#include "keys_x11.h"
#endif

HeldKeys::HeldKeys(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && QT_CONFIG(xcb)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    DetectableAutoRepeat(x11->display());
#endif
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
  // Each key event once, where it enters a window, before any control. A
  // key is down until its release reaches a window of ours, wherever the
  // keyboard has moved meanwhile (a message box opened or closed). (Not
  // cleared when the program loses the keyboard: a box closing does that
  // for a moment too, and a held key's next repeat would press again. A key
  // released in another program is seen as held at its next press here.)
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
    return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F10:
      break;
    case Qt::Key_Space:
      // In a box, a held blank types blanks.
      if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return false;
      break;
    default:
      return false;
  }
  if (type == QEvent::KeyRelease) {
    if (key->isAutoRepeat()) return true;
    down_.remove(key->key());
    return false;
  }
  const bool repeat = key->isAutoRepeat() || down_.contains(key->key());
  down_.insert(key->key());
  return repeat;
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
