// SPDX-License-Identifier: MIT
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "separators.h"

namespace {

using calc::NumberToText;
using calc::TextToNumber;
using calc_test::Separator;
using calc_test::WithSeparators;

// Each test runs once per separator from calc_test::Separators(), with the separator's text as the
// parameter, so every expected string is written as a pattern rather than with a fixed separator.
class NumberTextTest : public testing::TestWithParam<Separator> {
 protected:
  // Turns a pattern into the text under test through WithSeparators, given the parameter's
  // separator and a foreign one. The default foreign "." matters only to patterns that ask for
  // one, as NeverTakesAnotherSeparator does with '~'.
  std::string Text(std::string_view pattern, std::string_view foreign = ".") const {
    return WithSeparators(pattern, GetParam().Text, foreign);
  }
};

// Test names take the separator's Name, so a failure shows which separator it came from.
INSTANTIATE_TEST_SUITE_P(Separators, NumberTextTest, testing::ValuesIn(calc_test::Separators()),
                         [](const auto& info) { return info.param.Name; });

// The smallest positive double and the largest finite one: the ends that reading must reach
// exactly and writing must print in full.
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

// Expected value for a pattern in which '#' stands for the separator; were the separator ',',
// "1#5" would be read from "1,5" and must give 1.5.
struct ReadCase {
  const char* Text;
  double Value;
};

TEST_P(NumberTextTest, ReadsTheGrammar) {
  const ReadCase cases[] = {
      {"2", 2},
      {" 2 ", 2},
      {"   2", 2},
      {"2   ", 2},
      {"1#5", 1.5},
      {"#5", 0.5},
      {"5#", 5},
      {"-3", -3},
      {"+3", 3},
      {" -2#5 ", -2.5},
      // Negative beyond one exact operation: more than 15 digits, or a power
      // of ten beyond 1e22 (read the longer way).
      {"-9007199254740993", -9007199254740992.0},
      {" -1#5e-300 ", -1.5e-300},
      {"007", 7},
      {"0#0001", 0.0001},
      {"1E2", 100},
      {"1e2", 100},
      {"1E+2", 100},
      {"1e-2", 0.01},
      {"1#5E1", 15},
      {"#5e-1", 0.05},
      {"5#e1", 50},
      {"1E0000000000000000000002", 100},
      {"0E999999999999999999999", 0},
      {"0#1", 0.1},
      {"0#1000000000000000055511151231257827021181583404541015625", 0.1},
      // 2^53 + 1 is a tie and rounds to even; one more digit far away breaks it.
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740993#00000000000000000000000000001", 9007199254740994.0},
      {"1797693134862315#7e293", kMax},
      {"1#7976931348623158e308", kMax},
      {"4#9e-324", kMinSubnormal},
      {"2#4703282292062328e-324", kMinSubnormal},
      {"1e-310", 1e-310},
      // Too small for a double: the nearest double, zero.
      {"2#4703282292062327e-324", 0},
      {"1e-400", 0},
      {"1e-99999999999999999999", 0},
      {"0#0000000000000000000000000000000000000001e-300", 0},
      {"1000000000000000000000000000000000000000e-339", 1e-300},
      // One rounding, not two (the x87's 80-bit registers read these one
      // unit off).
      {"695#5788905", 0x1.5bca19157abb9p+9},
      {"+#023859", 0x1.86e7e62dc6e2bp-6},
      {"576707#622378", 0x1.199873ea85447p+19},
  };
  // Every case goes through the same separator that built its text, so a pattern is accepted only
  // with its own separator.
  for (const ReadCase& c : cases) {
    const std::string text = Text(c.Text);
    const std::optional<double> value = TextToNumber(text, GetParam().Text);
    // ASSERT stops this test before the empty optional is dereferenced on the next line.
    ASSERT_TRUE(value.has_value()) << text;
    // EXPECT_EQ on doubles compares exactly, so a result one unit off fails; it cannot tell -0.0
    // from 0.0, hence the sign check after it.
    EXPECT_EQ(*value, c.Value) << text;
    EXPECT_EQ(std::signbit(*value), std::signbit(c.Value)) << text;
  }
}

TEST_P(NumberTextTest, KeepsTheSignOfZero) {
  // Each text is a zero or underflows to one, as "-1e-400" does, and the minus sign must survive
  // the rounding to zero.
  for (const char* text : {"-0", "-0#0", "-#0e5", "-1e-400", "-2#4703282292062327e-324"}) {
    const std::optional<double> value = TextToNumber(Text(text), GetParam().Text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(*value, 0.0) << text;
    EXPECT_TRUE(std::signbit(*value)) << text;
  }
}

TEST_P(NumberTextTest, RefusesWhatIsNoNumber) {
  // Every pattern here must give no value at all, not a partial read: "1a" fails rather than
  // yielding 1, and overflow fails rather than giving infinity.
  const char* const cases[] = {
      " ",
      "   ",
      "#",
      " # ",
      "-",
      "+",
      "-#",
      "e5",
      "#e5",
      "E",
      "1e",
      "1e+",
      "1E-",
      "1e 5",
      "1 e5",
      "1 2",
      "1#2#3",
      "##5",
      "--1",
      "+-1",
      "- 1",
      "1-",
      "1e5#",
      "1e5e5",
      "1e#5",
      "\t1",
      "1\t",
      "1\n",
      "inf",
      "-inf",
      "nan",
      "NaN",
      "infinity",
      "0x10",
      "0x1p3",
      "1 000",
      "1'000",
      "abc",
      "1a",
      "a1",
      "1#5x",
      "x",
      // Full-width and Arabic-Indic digits are not read.
      "\xEF\xBC\x91",
      "\xD9\xA1",
      // Beyond the range of a double.
      "1e400",
      "1#7976931348623159e308",
      "-1e309",
      "1e99999999999999999999",
      "100000000000000000000000000000000000000000e300",
  };
  for (const char* pattern : cases) {
    const std::string text = Text(pattern);
    // EXPECT rather than ASSERT, so one accepted pattern does not hide the rest.
    EXPECT_FALSE(TextToNumber(text, GetParam().Text).has_value()) << text;
  }
}

TEST_P(NumberTextTest, NeverTakesAnotherSeparator) {
  for (const std::string& foreign : GetParam().Foreign) {
    // '~' marks where the foreign separator goes; each shape must be refused for each foreign
    // separator of this parameter.
    for (const char* pattern : {"1~5", "~5", "5~", "1~000", "1~5e2"}) {
      const std::string text = Text(pattern, foreign);
      EXPECT_FALSE(TextToNumber(text, GetParam().Text).has_value()) << text;
    }
  }
}

// A double and the pattern it must print as, '#' again standing for the separator.
struct WriteCase {
  double Number;
  const char* Text;
};

TEST_P(NumberTextTest, WritesTheGeneralFormat) {
  const WriteCase cases[] = {
      {3, "3"},
      {27, "27"},
      {10, "10"},
      {9, "9"},
      {3.885, "3#885"},
      {1.85 * 2.1, "3#885"},
      {0.1 + 0.2, "0#3"},
      {1.0 / 3.0, "0#333333333333333"},
      {2.0 / 3.0, "0#666666666666667"},
      {0.5, "0#5"},
      {-2.5, "-2#5"},
      {0.0, "0"},
      {-0.0, "0"},
      {123.456, "123#456"},
      // The notations and their boundaries.
      {0.0001, "0#0001"},
      {-0.0001, "-0#0001"},
      {0.00012, "0#00012"},
      {0.00001, "1E-05"},
      {-0.00001, "-1E-05"},
      {0.000012345, "1#2345E-05"},
      {1e-10, "1E-10"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {12345678901234.5, "12345678901234#5"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1#23456789012346E+15"},
      {-1e15, "-1E+15"},
      {1e21, "1E+21"},
      {1e100, "1E+100"},
      {1.5e-300, "1#5E-300"},
      {kMax, "1#79769313486232E+308"},
      {-kMax, "-1#79769313486232E+308"},
      {kMinSubnormal, "4#94065645841247E-324"},
      {2.2250738585072014e-308, "2#2250738585072E-308"},
      // Rounding at the fifteenth digit carries into the next power of ten.
      {std::nextafter(1.0, 0.0), "1"},
      {-std::nextafter(1.0, 0.0), "-1"},
      {std::nextafter(10.0, 0.0), "10"},
      {std::nextafter(1e5, 0.0), "100000"},
      {std::nextafter(1e14, 0.0), "100000000000000"},
      {std::nextafter(1e15, 0.0), "1E+15"},
      {std::nextafter(0.0001, 0.0), "0#0001"},
      {std::nextafter(0.00001, 0.0), "1E-05"},
      // A sixteenth digit decides the rounding of the fifteenth.
      {0.1234567890123456, "0#123456789012346"},
      {0.1234567890123454, "0#123456789012345"},
  };
  for (const WriteCase& c : cases) {
    // The expected pattern goes through Text as well, so the comparison is text against text with
    // the same separator; -0.0 must print as plain "0".
    EXPECT_EQ(NumberToText(c.Number, GetParam().Text), Text(c.Text)) << "number " << c.Number;
  }
}

TEST_P(NumberTextTest, ReadsBackWhatItWrites) {
  for (double number :
       {3.885, -2.5, 1e-5, 1.0 / 3.0, 1e15, 4.94065645841247e-324, kMax / 2, 123456789012345.0}) {
    // Written with at most fifteen significant digits, so the text need not read back to the same
    // double: 1.0 / 3.0 writes "0#333333333333333", which reads as a slightly different double.
    const std::string text = NumberToText(number, GetParam().Text);
    const std::optional<double> back = TextToNumber(text, GetParam().Text);
    ASSERT_TRUE(back.has_value()) << text;
    // The texts are compared rather than the doubles, for that reason: reading the written text
    // and writing it again must give the same text.
    EXPECT_EQ(NumberToText(*back, GetParam().Text), text);
  }
}

}  // namespace
