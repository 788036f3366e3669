// SPDX-License-Identifier: MIT
// libFuzzer target over TextToNumber and CalculateBet, checking properties:
// a number read is finite, written and read back it is its value rounded to
// 15 digits, and a bet's result is consistent with its input.
//
// Input: the first byte picks the separator (bits 0-1) and the tick (bit 2);
// the rest is one text for TextToNumber and, split at '\n', the ten odds
// texts and the stake text of a bet.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/bet.h"
#include "calc/number_text.h"

namespace {

#define CHECK(condition)                                                             \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "property failed: %s (line %d)\n", #condition, __LINE__); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)

constexpr std::string_view kSeparators[] = {",", ".", "\xD9\xAB", ","};

// The value rounded to 15 significant digits, by printf and strtod (the
// fuzzer never changes the C locale).
double RoundedTo15(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  return std::strtod(buffer, nullptr);
}

bool HasAsciiDigit(std::string_view text) {
  for (char c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// A result text reads back as a finite number.
void CheckResultText(const std::string& text, std::string_view separator) {
  CHECK(!text.empty());
  const auto value = calc::TextToNumber(text, separator);
  CHECK(value.has_value());
  CHECK(std::isfinite(*value));
  CHECK(calc::NumberToText(*value, separator) == text);
}

void CheckNumber(std::string_view text, std::string_view separator) {
  const auto value = calc::TextToNumber(text, separator);
  if (!value) return;
  CHECK(HasAsciiDigit(text));
  CHECK(std::isfinite(*value));
  const std::string written = calc::NumberToText(*value, separator);
  const auto back = calc::TextToNumber(written, separator);
  CHECK(back.has_value());
  CHECK(*back == RoundedTo15(*value));
  CHECK(calc::NumberToText(*back, separator) == written);
}

void CheckBet(std::string_view rest, std::string_view separator, bool tick) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() < 11) {
    const std::size_t end = rest.find('\n', start);
    parts.emplace_back(
        rest.substr(start, end == std::string_view::npos ? rest.size() - start : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  calc::BetInput input;
  for (std::size_t i = 0; i < parts.size() && i < 10; ++i) input.OddsTexts[i] = parts[i];
  if (parts.size() == 11) input.StakeText = parts[10];
  input.TaxTicked = tick;

  const calc::BetResult result = calc::CalculateBet(input, separator);

  CHECK(result.MissingStake == input.StakeText.empty());
  CHECK(result.Failed == (result.FailedAt != calc::Failure::None));
  if (result.MissingStake) {
    CHECK(!result.Failed && !result.TotalOdds && !result.PotentialWin);
    CHECK(result.TaxedWin == std::string(tick ? "0" : ""));
    return;
  }
  switch (result.FailedAt) {
    case calc::Failure::None:
      CheckResultText(*result.TotalOdds, separator);
      CheckResultText(*result.PotentialWin, separator);
      CHECK(result.TaxedWin.has_value());
      if (tick)
        CheckResultText(*result.TaxedWin, separator);
      else
        CHECK(result.TaxedWin->empty());
      return;
    case calc::Failure::OddsText: {
      CHECK(result.FailedSelection >= 1 && result.FailedSelection <= 10);
      const std::string& text = input.OddsTexts[result.FailedSelection - 1];
      CHECK(!text.empty() && !calc::TextToNumber(text, separator));
      CHECK(!result.TotalOdds && !result.PotentialWin && !result.TaxedWin);
      return;
    }
    case calc::Failure::StakeText:
      CheckResultText(*result.TotalOdds, separator);
      CHECK(!calc::TextToNumber(input.StakeText, separator));
      CHECK(!result.PotentialWin && !result.TaxedWin);
      return;
    case calc::Failure::OutOfRange:
      CHECK(!result.PotentialWin && !result.TaxedWin);
      if (result.TotalOdds) CheckResultText(*result.TotalOdds, separator);
      return;
  }
  CHECK(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view separator = kSeparators[data[0] & 3];
  const bool tick = (data[0] & 4) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckNumber(rest, separator);
  CheckBet(rest, separator, tick);
  return 0;
}
