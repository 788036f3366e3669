// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Says a short message to screen readers, politely, without showing
// anything. From Qt 6.8, with Qt's announcement event from the window,
// which AT-SPI passes on as an announcement and UI Automation as a
// notification event. Before, with an invisible object of the window, of
// role Notification, named by the message, shown anew for each message:
// Qt 6.4 has no announcement event, and its AT-SPI bridge sends a change of
// name or description without the new text, so neither would be spoken.
class Announcer : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window);
  void Say(const QString& message);
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// Accessible interfaces of our own: Form1 is a window (AT-SPI frame) with its
// title, not a filler, and Announcer is a notification. Safe to call often.
void InstallAccessibleInterfaces();
