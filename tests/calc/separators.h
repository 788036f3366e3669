// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace calc_test {

// The separators the tables run under: a comma, a dot and the two-byte
// ARABIC DECIMAL SEPARATOR (U+066B).
struct Separator {
  std::string Name;
  std::string Text;
  std::vector<std::string> Foreign;  // separators of other locales
};

inline void PrintTo(const Separator& separator, std::ostream* out) { *out << separator.Name; }

inline const std::vector<Separator>& Separators() {
  static const std::vector<Separator> all = {
      {"Comma", ",", {".", "\xD9\xAB"}},
      {"Dot", ".", {",", "\xD9\xAB"}},
      {"ArabicDecimal", "\xD9\xAB", {",", "."}},
  };
  return all;
}

// Table texts write the user's separator as '#' and a foreign one as '~'.
inline std::string WithSeparators(std::string_view pattern, std::string_view own,
                                  std::string_view foreign = ".") {
  std::string text;
  for (char c : pattern) {
    if (c == '#')
      text.append(own);
    else if (c == '~')
      text.append(foreign);
    else
      text.push_back(c);
  }
  return text;
}

}  // namespace calc_test
