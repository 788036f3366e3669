// SPDX-License-Identifier: MIT
#include "wayland_frames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// One wait for the window's next update request, which Qt delivers once
// the compositor has answered the frame outstanding, if any; and whether
// the window painted meanwhile (a new frame, outstanding in its turn).
// Where the compositor is slower than Qt's 100 ms for a frame, Qt takes the
// window as hidden and delivers no update request; the answer, when it
// comes, shows the window again (an expose event), and ends the wait too.
class NextUpdate : public QObject {
 public:
  explicit NextUpdate(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  QEventLoop Loop;
  bool Painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Ours alone: the window would repaint itself for it, a frame more.
    if (event->type() == QEvent::UpdateRequest && watched == window_->windowHandle()) {
      Loop.quit();
      return true;
    }
    if (event->type() == QEvent::Expose && watched == window_->windowHandle() &&
        window_->windowHandle()->isExposed())
      Loop.quit();
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
      Painted = true;
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void SettleFrames(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (QGuiApplication::platformName() != QLatin1String("wayland") || !handle ||
      !handle->isExposed())
    return;
  // A few frames at most: a window that keeps painting is hidden anyway.
  for (int frame = 0; frame < 3; ++frame) {
    NextUpdate next(window);
    handle->requestUpdate();
    // A compositor that answers no frame, or a busy one.
    QTimer::singleShot(1000, &next.Loop, &QEventLoop::quit);
    next.Loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!next.Painted) break;
  }
  // Qt's frame thread hands the update over from inside the window's frame
  // lock; asking for one more takes that lock, so the thread is done with
  // the window before it goes (Qt 6.4 destroys a closed window at once).
  handle->requestUpdate();
}
#else
void SettleFrames(QWidget*) {}
#endif
