// SPDX-License-Identifier: MIT
#pragma once

// strtod and snprintf("%.15G") in the "C" locale, whatever the process's
// locale: glibc's per-thread locales on Linux; on Windows, mingw-w64's own
// correctly rounded conversions (gdtoa), which the test's "C" locale feeds.
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32

namespace calc_test {
inline double StrtodC(const char* text, char** end) { return __mingw_strtod(text, end); }
inline void PrintC(char* buffer, std::size_t size, double number) {
  __mingw_snprintf(buffer, size, "%.15G", number);
}
}  // namespace calc_test

#else

#include <locale.h>

namespace calc_test {
inline locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}
inline double StrtodC(const char* text, char** end) { return strtod_l(text, end, CLocale()); }
inline void PrintC(char* buffer, std::size_t size, double number) {
  const locale_t previous = uselocale(CLocale());
  std::snprintf(buffer, size, "%.15G", number);
  uselocale(previous);
}
}  // namespace calc_test

#endif
