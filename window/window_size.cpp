// SPDX-License-Identifier: MIT
#include "window_size.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "x11.h"

#if RODID_X11
#include <xcb/xcb.h>
#endif

void ResizeInPlace(QWidget* window, QSize size) {
#if RODID_X11
  // (The offscreen platform answers too, with no connection.)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->connection() && window->windowHandle()) {
    // In the server's pixels; Qt takes the server's answer in as it comes.
    const qreal ratio = window->devicePixelRatioF();
    const quint32 values[] = {quint32(qRound(size.width() * ratio)),
                              quint32(qRound(size.height() * ratio))};
    xcb_configure_window(x11->connection(), xcb_window_t(window->windowHandle()->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(x11->connection());
    return;
  }
#endif
  window->resize(size);
}
