// SPDX-License-Identifier: MIT
// Starts a program and times it from exec to its first top-level window
// being mapped on the X display; then lets it settle, ends it and reports
// its peak resident memory.
// Usage: startup_probe PROGRAM [ARGS...]
// Prints: <microseconds to map> <peak RSS in KiB>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

long long NowMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1'000;
}

constexpr int kTimeoutMs = 20'000;
constexpr int kSettleMs = 300;  // the first paint and whatever follows it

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
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const long long start = NowMicroseconds();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  long long mapped = -1;
  pollfd watch{ConnectionNumber(display), POLLIN, 0};
  while (mapped < 0) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        mapped = NowMicroseconds();
        break;
      }
    }
    if (mapped >= 0) break;
    if (NowMicroseconds() - start > kTimeoutMs * 1000LL) break;
    poll(&watch, 1, 100);
  }

  usleep(kSettleMs * 1000);
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  if (mapped < 0) {
    std::fprintf(stderr, "startup_probe: %s mapped no window\n", argv[1]);
    return 1;
  }
  std::printf("%lld %ld\n", mapped - start, usage.ru_maxrss);
  return 0;
}
