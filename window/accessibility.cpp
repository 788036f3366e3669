// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

class AnnouncerInterface : public QAccessibleObject {
 public:
  explicit AnnouncerInterface(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const Announcer*>(object())->Message() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QRect rect() const override { return {}; }
};

// Qt's accessibility factory, asked for each object by its class name: Form1 gets a generic widget
// interface with the Window role, and any other class gets nullptr so Qt's own interfaces are
// used.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (className == QLatin1String("Announcer"))
    return new AnnouncerInterface(static_cast<Announcer*>(object));
  if (className == QLatin1String("Form1"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QObject(window) {
  setObjectName(QStringLiteral("Announcer"));
}

// The message is stored before the event is sent, so a screen reader that asks for the Name while
// handling it gets the new text.
void Announcer::Say(const QString& message) {
  message_ = message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Qt's Windows bridge drops an object being shown, so that only the
  // announcement reaches UI Automation; AT-SPI gets it too. Not both: Orca
  // would say the message twice.
  QAccessibleAnnouncementEvent said(parent(), message);
  said.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&said);
#else
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}

void InstallAccessibleInterfaces() {
  // A function-local static is initialised once, so the factory is installed a single time however
  // often this is called.
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    return true;
  }();
  (void)installed;
}
