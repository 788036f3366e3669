// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The keys punters expect beyond the toolkit's own, on the controls it is
// installed on: on a button, Return and Enter press it, as Space does; in a
// box that takes a number, the keypad's decimal key types the user's
// separator, whatever the keyboard layout sends.
class KeyFilter : public QObject {
  Q_OBJECT

 public:
  KeyFilter(QString separator, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString separator_;
};

// Shift+F10 opens the context menu of the control it is installed on, as
// the Menu key does, for keyboards without that key (many laptops'). On
// Windows, Windows itself turns Shift+F10 into a context-menu request,
// and it never reaches here.
class ContextMenuKey : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
