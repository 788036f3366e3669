// SPDX-License-Identifier: MIT
// Starts a program and times it from exec to its first top-level window of
// some size (64 x 64 or more: helpers are smaller) being mapped on the X
// display, and to the first frame drawn into that window (its first damage,
// XDamage); then lets it settle, ends it and reports its peak resident
// memory. Override-redirect windows count: Wine's unmanaged windows are.
// Usage: startup_probe PROGRAM [ARGS...]
// Prints: <microseconds to map> <microseconds to first frame> <peak RSS in KiB>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

long long NowMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1'000;
}

// A window may be gone, or input-only (Wine makes such), by the time its
// damage is asked for: that window is simply not watched.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

constexpr int kTimeoutMs = 20'000;
constexpr int kSettleMs = 300;  // whatever follows the first frame

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_probe: no X display\n");
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const long long start = NowMicroseconds();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  // Damage is watched on every top-level window from its creation, so that
  // no drawing after the map can slip by.
  std::map<Window, Damage> watched;
  Window window = 0;
  long long mapped = -1, drawn = -1;
  pollfd watch{ConnectionNumber(display), POLLIN, 0};
  while (drawn < 0 && NowMicroseconds() - start < kTimeoutMs * 1000LL) {
    while (XPending(display) && drawn < 0) {
      XEvent event;
      XNextEvent(display, &event);
      XWindowAttributes attributes;
      if (event.type == CreateNotify &&
          XGetWindowAttributes(display, event.xcreatewindow.window, &attributes) &&
          attributes.c_class == InputOutput) {
        watched[event.xcreatewindow.window] =
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify && mapped < 0 && watched.count(event.xmap.window) &&
                 XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                 attributes.width >= 64 && attributes.height >= 64) {
        mapped = NowMicroseconds();
        window = event.xmap.window;
      } else if (event.type == damageEvent + XDamageNotify && mapped >= 0 &&
                 reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == window) {
        drawn = NowMicroseconds();
      }
    }
    if (drawn < 0) poll(&watch, 1, 100);
  }

  usleep(kSettleMs * 1000);
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  if (mapped < 0 || drawn < 0) {
    std::fprintf(stderr, "startup_probe: %s %s\n", argv[1],
                 mapped < 0 ? "mapped no window" : "drew nothing into its window");
    return 1;
  }
  std::printf("%lld %lld %ld\n", mapped - start, drawn - start, usage.ru_maxrss);
  return 0;
}
