// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// A held key repeats; Return, Enter, Shift+F10, and Space on a button or the
// check box, act once however long they are held, wherever the keyboard is
// (the window, a message box, a menu). Installed on the application, it
// stops their repeats where they enter a window: a press that Qt marks as a
// repeat, or a press of a key already down. On X11 the server is asked to
// send a held key's repeats as presses alone (XKB's detectable auto-repeat),
// not each as a release and a press, which Qt marks as a repeat only when it
// has read both by the time it handles the release.
class HeldKeys : public QObject {
  Q_OBJECT

 public:
  explicit HeldKeys(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSet<int> down_;
};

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
// the Menu key does, for keyboards without that key (many laptops'); held,
// its repeats stop at HeldKeys. On Windows, Windows itself turns Shift+F10
// into a context-menu request, and it never reaches here.
class ContextMenuKey : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
