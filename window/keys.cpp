// SPDX-License-Identifier: MIT
#include "keys.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

KeyFilter::KeyFilter(QString separator, QObject* parent)
    : QObject(parent), separator_(std::move(separator)) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    // Once however long it is held, and not with Ctrl, Shift or Alt, which
    // belong to the desktop and the screen reader.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() &&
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
  if (key->isAutoRepeat()) return true;  // once however long it is held
  // Where the Menu key's menu opens: at the text cursor, or the middle.
  auto* widget = static_cast<QWidget*>(watched);
  const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at),
                         key->modifiers());
  QCoreApplication::sendEvent(widget, &menu);
  return true;
}
