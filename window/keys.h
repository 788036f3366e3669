// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>
#include <memory>

class ServerKeys;

// A held key repeats; Return, Enter, Shift+F10, and Space on a button or the
// check box, act once however long they are held, wherever the keyboard is
// (the window, a message box, a menu). Installed on the application, it
// stops their repeats where they enter a window: the presses that Qt marks
// as repeats (on Wayland Qt makes them itself, on Windows the system marks
// them). On X11 the server makes them, and they come unmarked: there they
// are stopped as they come in on the connection, from the keys the server
// itself holds down (ServerKeys), before Qt sees them. A key is never
// taken as down from the events Qt delivers: Qt drops a key's release when
// it is for a window that a message box blocks, or one already gone (a
// quick tap that opens or closes a box), and the next press would be taken
// for a repeat.
class HeldKeys : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit HeldKeys(QObject* parent);
  ~HeldKeys() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<ServerKeys> server_;  // on X11 only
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
