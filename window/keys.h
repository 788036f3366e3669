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
