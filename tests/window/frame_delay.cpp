// SPDX-License-Identifier: MIT
// Preloaded into a window test on Wayland (LD_PRELOAD): Qt's frame thread
// is held up for 2 ms inside each frame callback, as it destroys the
// callback, so that a window closed as the compositor answers its frame
// meets the thread there every time, as it does by chance on a busy
// machine. Everything else passes straight through to libwayland-client
// (linked, so that it is loaded with this library, ahead of Qt's plugin).
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <cstring>

extern "C" __attribute__((visibility("default"))) void wl_proxy_destroy(wl_proxy* proxy) {
  using Destroy = void (*)(wl_proxy*);
  static const auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "wl_proxy_destroy"));
  // Qt names both its Wayland threads so (cut to 15 characters); only the
  // frame thread destroys callbacks.
  char thread[16] = "";
  pthread_getname_np(pthread_self(), thread, sizeof thread);
  if (std::strcmp(thread, "WaylandEventThr") == 0 &&
      std::strcmp(wl_proxy_get_class(proxy), "wl_callback") == 0)
    usleep(2000);
  destroy(proxy);
}
