// SPDX-License-Identifier: MIT
// Seeded comparison of the conversions, and of whole bets, against the C
// library's strtod, snprintf and fma under the "C" locale, reached through a
// different route from the one the calculation takes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "c_locale.h"
#include "calc/bet.h"
#include "calc/number_text.h"
#include "separators.h"

namespace {

constexpr std::uint64_t kSeed = 20041210;
constexpr int kTexts = 200'000;
constexpr int kNumbers = 200'000;
constexpr int kBets = 50'000;

// A random text of the grammar, and the same number in strtod's own form.
struct Generated {
  std::string Text;
  std::string Plain;
};

class TextMaker {
 public:
  explicit TextMaker(std::uint64_t seed) : random_(seed) {}

  Generated Make(const std::string& separator) {
    Generated g;
    Blanks(g.Text);
    const int sign = Pick(3);
    if (sign == 1) g.Text += '-', g.Plain += '-';
    if (sign == 2) g.Text += '+', g.Plain += '+';

    const int shape = Pick(3);  // 0: d, 1: d#d, 2: d# or #d
    std::string whole = Digits(), fraction = Digits();
    if (shape == 2) (Pick(2) ? whole : fraction).clear();
    if (shape == 0) fraction.clear();
    if (whole.empty() && fraction.empty()) whole = "0";
    g.Text += whole;
    g.Plain += whole.empty() ? "0" : whole;
    if (shape != 0) {
      g.Text += separator;
      g.Plain += '.';
      g.Text += fraction;
      g.Plain += fraction;
    }
    if (Pick(2)) {
      std::string exponent = Pick(2) ? "e" : "E";
      const int exponentSign = Pick(3);
      if (exponentSign == 1) exponent += '-';
      if (exponentSign == 2) exponent += '+';
      exponent += ExponentDigits();
      g.Text += exponent;
      g.Plain += exponent;
    }
    Blanks(g.Text);
    return g;
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

 private:
  void Blanks(std::string& text) {
    if (Pick(4) == 0) text.append(static_cast<std::size_t>(1 + Pick(3)), ' ');
  }
  std::string Digits() {
    // Mostly short, sometimes far more digits than a double holds.
    const int length = Pick(10) == 0 ? 1 + Pick(60) : Pick(8);
    std::string digits;
    for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + Pick(10));
    if (Pick(8) == 0) digits.insert(0, static_cast<std::size_t>(Pick(30)), '0');
    return digits;
  }
  std::string ExponentDigits() {
    // Around the edges of the range as well as small ones.
    const int kind = Pick(4);
    const int magnitude = kind == 0 ? Pick(10) : kind == 1 ? Pick(400) : 280 + Pick(60);
    std::string digits = std::to_string(magnitude);
    if (Pick(10) == 0) digits.insert(0, "00");
    return digits;
  }
  std::mt19937_64 random_;
};

class DifferentialTest : public testing::TestWithParam<calc_test::Separator> {};

INSTANTIATE_TEST_SUITE_P(Separators, DifferentialTest, testing::ValuesIn(calc_test::Separators()),
                         [](const auto& info) { return info.param.Name; });

TEST_P(DifferentialTest, TextToNumberMatchesStrtod) {
  const std::string& separator = GetParam().Text;
  TextMaker maker(kSeed);
  int read = 0, outOfRange = 0, mismatches = 0;
  for (int i = 0; i < kTexts; ++i) {
    const Generated g = maker.Make(separator);
    char* end = nullptr;
    const double expected = calc_test::StrtodC(g.Plain.c_str(), &end);
    ASSERT_EQ(*end, '\0') << g.Plain;
    const std::optional<double> value = calc::TextToNumber(g.Text, separator);
    if (std::isinf(expected)) {
      ++outOfRange;
      EXPECT_FALSE(value.has_value()) << g.Text;
      continue;
    }
    ++read;
    if (!value || std::bit_cast<std::uint64_t>(*value) != std::bit_cast<std::uint64_t>(expected)) {
      if (++mismatches <= 20)
        ADD_FAILURE() << "'" << g.Text << "' read " << (value ? *value : NAN) << ", strtod "
                      << expected;
    }
  }
  std::printf(
      "TextToNumber: %d texts, %d read bit for bit as strtod, %d out of range, "
      "%d mismatches\n",
      kTexts, read - mismatches, outOfRange, mismatches);
}

TEST_P(DifferentialTest, MutatedTextsFail) {
  const std::string& separator = GetParam().Text;
  TextMaker maker(kSeed + 1);
  // Never part of a number, wherever they stand.
  const std::string strangers[] = {"x",        "\t",       "\n",           "_",           "'",
                                   "\xC2\xA0", "\xD9\xA1", "\xEF\xBC\x91", "\xE2\x88\x92"};
  const std::string words[] = {"inf", "-inf", "nan", "infinity", "0x1p3", "0x10",
                               "1e",  "--1",  "+-1", "- 1",      "1 e5"};
  int checked = 0, accepted = 0;
  for (int i = 0; i < kTexts; ++i) {
    std::string text = maker.Make(separator).Text;
    switch (maker.Pick(7)) {
      case 0: {  // a stranger anywhere
        const auto at = static_cast<std::size_t>(maker.Pick(static_cast<int>(text.size()) + 1));
        text.insert(at, strangers[maker.Pick(std::size(strangers))]);
        break;
      }
      case 1:  // an exponent without digits
        text += maker.Pick(2) ? "e" : "E-";
        break;
      case 2:  // a second separator
        text = "1" + separator + "2" + separator + text;
        break;
      case 3:  // digits after a blank
        text += " 1";
        break;
      case 4:  // no digits at all
        text = std::string(static_cast<std::size_t>(maker.Pick(3)), ' ') +
               (maker.Pick(2) ? "-" : "") + (maker.Pick(2) ? separator : "") +
               (maker.Pick(2) ? "e5" : "");
        break;
      case 5:  // a foreign separator between digits
        text = std::to_string(maker.Pick(100)) +
               GetParam().Foreign[maker.Pick(static_cast<int>(GetParam().Foreign.size()))] +
               std::to_string(maker.Pick(100));
        break;
      default:  // words and forms of other readers
        text = words[maker.Pick(std::size(words))];
        break;
    }
    ++checked;
    if (calc::TextToNumber(text, separator) && ++accepted <= 20)
      ADD_FAILURE() << "read '" << text << "'";
  }
  std::printf("TextToNumber: %d mutated texts, %d wrongly read\n", checked, accepted);
}

// The general format through printf's %G, which uses the same rule.
std::string ThroughPrintf(double number, const std::string& separator) {
  if (number == 0) return "0";
  char buffer[64];
  calc_test::PrintC(buffer, sizeof buffer, number);
  std::string text = buffer;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

TEST_P(DifferentialTest, NumberToTextMatchesPrintf) {
  const std::string& separator = GetParam().Text;
  std::mt19937_64 random(kSeed + 2);
  int subnormals = 0, mismatches = 0;
  for (int i = 0; i < kNumbers; ++i) {
    // Drawn by their bits, so the whole range is covered, subnormals included
    // (a tenth are made subnormal); a third lie near the notations' boundaries.
    std::uint64_t bits = random();
    if (i % 10 == 0) bits &= 0x800F'FFFF'FFFF'FFFFull;
    double number = std::bit_cast<double>(bits);
    if (i % 3 == 1) {
      // Near the notations' boundaries, often with few digits.
      const double scale = std::pow(10.0, static_cast<int>(random() % 26) - 9);
      const double mantissa =
          1 + static_cast<double>(random() % 9'000'000'000'000'000ull) / 1e18 * 10;
      number = (random() % 4 == 0 ? std::round(mantissa * 1000) / 1000 : mantissa) * scale;
      if (random() % 2) number = -number;
    }
    if (!std::isfinite(number)) continue;
    if (std::fpclassify(number) == FP_SUBNORMAL) ++subnormals;
    const std::string text = calc::NumberToText(number, separator);
    const std::string expected = ThroughPrintf(number, separator);
    if (text != expected && ++mismatches <= 20)
      ADD_FAILURE() << "number " << number << ": '" << text << "', printf '" << expected << "'";
  }
  std::printf("NumberToText: %d doubles (%d subnormal), %d mismatches with printf\n", kNumbers,
              subnormals, mismatches);
}

// Whole bets through another route: strtod for each text, fma for each
// product and for the taxed win (one rounding each: a*b+0, and 1*w-t),
// printf for each result.
TEST_P(DifferentialTest, CalculateBetMatchesReference) {
#ifdef _WIN32
  GTEST_SKIP() << "mingw-w64's fma is not known to round once";
#endif
  const std::string& separator = GetParam().Text;
  TextMaker maker(kSeed + 3);
  // Mostly odds as punters type them; some of any size, to reach the
  // subnormal range and the range's end.
  auto make = [&](std::string& plain) {
    if (maker.Pick(4) == 0) {
      const Generated g = maker.Make(separator);
      plain = g.Plain;
      return g.Text;
    }
    const std::string whole = std::to_string(1 + maker.Pick(40));
    const std::string fraction = std::to_string(10 + maker.Pick(90));
    plain = whole + "." + fraction;
    return whole + separator + fraction;
  };
  int compared = 0, failed = 0, mismatches = 0;
  for (int i = 0; i < kBets; ++i) {
    calc::BetInput input;
    double total = 1;
    bool finite = true;
    for (std::string& odds : input.OddsTexts) {
      if (maker.Pick(3) == 0) continue;
      std::string plain;
      odds = make(plain);
      const double value = calc_test::StrtodC(plain.c_str(), nullptr);
      total = std::fma(total, value, 0.0);
      finite = finite && std::isfinite(value) && std::isfinite(total);
    }
    std::string stakePlain;
    input.StakeText = make(stakePlain);
    input.TaxTicked = maker.Pick(2) == 1;
    const double stake = calc_test::StrtodC(stakePlain.c_str(), nullptr);
    const double win = std::fma(total, stake, 0.0);
    finite = finite && std::isfinite(stake) && std::isfinite(win);

    const calc::BetResult result = calc::CalculateBet(input, separator);
    if (!finite) {
      ++failed;
      EXPECT_TRUE(result.Failed) << input.StakeText;
      continue;
    }
    ++compared;
    const double taxed = std::fma(1.0, win, -std::fma(0.1, win, 0.0));
    const std::string expected[] = {ThroughPrintf(total, separator), ThroughPrintf(win, separator),
                                    input.TaxTicked ? ThroughPrintf(taxed, separator) : ""};
    const std::optional<std::string> got[] = {result.TotalOdds, result.PotentialWin,
                                              result.TaxedWin};
    for (int field = 0; field < 3; ++field) {
      if (got[field] == expected[field]) continue;
      if (++mismatches <= 20) {
        std::string odds;
        for (const std::string& text : input.OddsTexts) odds += "'" + text + "' ";
        ADD_FAILURE() << "odds " << odds << "stake '" << input.StakeText << "': field " << field
                      << " '" << got[field].value_or("(none)") << "', reference '"
                      << expected[field] << "'";
      }
    }
  }
  std::printf(
      "CalculateBet: %d bets, %d compared with the reference, %d out of range, "
      "%d mismatches\n",
      kBets, compared, failed, mismatches);
}

}  // namespace
