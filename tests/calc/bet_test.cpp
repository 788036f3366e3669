// SPDX-License-Identifier: MIT
#include "calc/bet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "separators.h"

namespace {

using calc::BetInput;
using calc::BetResult;
using calc::CalculateBet;
using calc::Failure;
using calc_test::Separator;
using calc_test::WithSeparators;

// One row: the boxes as typed ('#' the user's separator) and what comes out.
struct BetCase {
  // Joined with the separator's name to form the test's name.
  const char* Name;
  // Text passes each text to WithSeparators with the row's separator and the first of its Foreign
  // entries.
  std::initializer_list<const char*> Odds;  // selections 1, 2, ...; the rest empty
  const char* Stake;
  bool Tick;
  bool MissingStake;
  // kNone expects the field left unset, so its box keeps what it shows. "" expects the field set
  // to an empty text.
  std::optional<const char*> TotalOdds, PotentialWin, TaxedWin;
  // Rows that succeed leave these two at their defaults.
  Failure FailedAt = Failure::None;
  int FailedSelection = 0;
};

constexpr std::nullopt_t kNone = std::nullopt;

// Each row runs once per separator, so expected result texts use '#' too. For example,
// TenSelections gives 2^10 = 1024, times 1.5 is 1536, less 153.6 is 1382.4.
const BetCase kCases[] = {
    {"WorkedExample", {"2", "1#5"}, "10", true, false, "3", "30", "27"},
    {"AllEmptyTicked", {}, "10", true, false, "1", "10", "9"},
    {"AllEmptyUnticked", {}, "10", false, false, "1", "10", ""},
    {"MissingStakeTicked", {"2"}, "", true, true, kNone, kNone, "0"},
    {"MissingStakeUnticked", {"2"}, "", false, true, kNone, kNone, ""},
    {"MissingStakeSkipsOdds", {"abc", "", "x"}, "", true, true, kNone, kNone, "0"},
    {"OddsNoNumber",
     {"2", "1#5", "abc"},
     "10",
     true,
     false,
     kNone,
     kNone,
     kNone,
     Failure::OddsText,
     3},
    {"FirstBadOddsWins",
     {"2", "x", "", "", "", "", "y"},
     "10",
     true,
     false,
     kNone,
     kNone,
     kNone,
     Failure::OddsText,
     2},
    {"TenthOddsNoNumber",
     {"2", "", "", "", "", "", "", "", "", "-"},
     "10",
     false,
     false,
     kNone,
     kNone,
     kNone,
     Failure::OddsText,
     10},
    {"OneBlankIsNotEmpty", {" "}, "10", true, false, kNone, kNone, kNone, Failure::OddsText, 1},
    {"ForeignSeparator", {"1~5"}, "10", true, false, kNone, kNone, kNone, Failure::OddsText, 1},
    {"StakeNoNumber", {"2", "1#5"}, "dużo", true, false, "3", kNone, kNone, Failure::StakeText},
    {"StakeOneBlank", {"2"}, " ", false, false, "2", kNone, kNone, Failure::StakeText},
    {"StakeWithBlanks", {"2"}, " 10 ", false, false, "2", "20", ""},
    {"ZeroOdds", {"2", "0"}, "10", true, false, "0", "0", "0"},
    {"NegativeStake", {"2"}, "-10", true, false, "2", "-20", "-18"},
    {"NegativeOdds", {"-2", "3"}, "5", true, false, "-6", "-30", "-27"},
    {"LastSelectionOnly",
     {"", "", "", "", "", "", "", "", "", "3"},
     "2",
     false,
     false,
     "3",
     "6",
     ""},
    {"TenSelections",
     {"2", "2", "2", "2", "2", "2", "2", "2", "2", "2"},
     "1#5",
     true,
     false,
     "1024",
     "1536",
     "1382#4"},
    {"Exponents", {"1E2", "#5"}, "2e-1", false, false, "50", "10", ""},
    // Left to right: 1E-200 times 1E-200 is already zero before 1E300 comes.
    {"LeftToRightUnderflow", {"1E-200", "1E-200", "1E300"}, "1", false, false, "0", "0", ""},
    // Left to right: 1E200 times 1E200 is already out of range.
    {"LeftToRightOverflow",
     {"1E200", "1E200", "1E-300"},
     "1",
     false,
     false,
     kNone,
     kNone,
     kNone,
     Failure::OutOfRange},
    {"TotalOutOfRange",
     {"9E99", "9E99", "9E99", "9E99"},
     "1",
     true,
     false,
     kNone,
     kNone,
     kNone,
     Failure::OutOfRange},
    // The range is checked at each product: the total leaves it at the
    // fourth selection, before the fifth text is read.
    {"OutOfRangeBeforeLaterOdds",
     {"9E99", "9E99", "9E99", "9E99", "x"},
     "1",
     true,
     false,
     kNone,
     kNone,
     kNone,
     Failure::OutOfRange},
    {"WinOutOfRange", {"1E300"}, "1E10", true, false, "1E+300", kNone, kNone, Failure::OutOfRange},
    {"StakeBeyondDouble", {"2"}, "1E400", true, false, "2", kNone, kNone, Failure::StakeText},
    // The win less one tenth of it, not the win times 0.9 (6,14715347395596).
    {"WinLessTenth",
     {},
     "6#8301705266177279",
     true,
     false,
     "1",
     "6#83017052661773",
     "6#14715347395595"},
    {"TaxedSubnormal",
     {"4#9E-324"},
     "1",
     true,
     false,
     "4#94065645841247E-324",
     "4#94065645841247E-324",
     "4#94065645841247E-324"},
};

struct BetRow {
  BetCase Case;
  Separator Sep;
};

// gtest finds this overload to print a row's name and separator in a failure message, instead of
// its bytes.
void PrintTo(const BetRow& row, std::ostream* out) {
  *out << row.Case.Name << " with " << row.Sep.Name;
}

// Every case is paired with every separator: the cross product of kCases and Separators().
std::vector<BetRow> Rows() {
  std::vector<BetRow> rows;
  for (const BetCase& c : kCases)
    for (const Separator& s : calc_test::Separators()) rows.push_back({c, s});
  return rows;
}

class BetTest : public testing::TestWithParam<BetRow> {
 protected:
  std::string Text(const char* pattern) const {
    return WithSeparators(pattern, GetParam().Sep.Text, GetParam().Sep.Foreign[0]);
  }
  // Keeps nullopt as nullopt, so an expected kNone compares with an unset result field.
  std::optional<std::string> Text(std::optional<const char*> pattern) const {
    if (!pattern) return std::nullopt;
    return Text(*pattern);
  }
};

// The generated name keeps each test of the cross product distinct, e.g. WorkedExample_ followed
// by the separator's name.
INSTANTIATE_TEST_SUITE_P(Table, BetTest, testing::ValuesIn(Rows()), [](const auto& info) {
  return std::string(info.param.Case.Name) + "_" + info.param.Sep.Name;
});

TEST_P(BetTest, GivesTheResultTexts) {
  const BetCase& c = GetParam().Case;
  BetInput input;
  std::size_t i = 0;
  // at() throws if a row lists more than ten odds. Selections after the ones listed stay empty,
  // which counts as odds of 1.
  for (const char* odds : c.Odds) input.OddsTexts.at(i++) = Text(odds);
  input.StakeText = Text(c.Stake);
  input.TaxTicked = c.Tick;

  // The separator is passed as its own text, not through WithSeparators, so that CalculateBet
  // reads what Text wrote into the boxes.
  const BetResult result = CalculateBet(input, GetParam().Sep.Text);

  EXPECT_EQ(result.MissingStake, c.MissingStake);
  EXPECT_EQ(result.TotalOdds, Text(c.TotalOdds));
  EXPECT_EQ(result.PotentialWin, Text(c.PotentialWin));
  EXPECT_EQ(result.TaxedWin, Text(c.TaxedWin));
  // Failed must be true exactly when FailedAt is not None, the same property the fuzzer checks.
  EXPECT_EQ(result.Failed, c.FailedAt != Failure::None);
  EXPECT_EQ(result.FailedAt, c.FailedAt);
  EXPECT_EQ(result.FailedSelection, c.FailedSelection);

  // Nothing is remembered between calls.
  const BetResult again = CalculateBet(input, GetParam().Sep.Text);
  EXPECT_EQ(again.TotalOdds, result.TotalOdds);
  EXPECT_EQ(again.PotentialWin, result.PotentialWin);
  EXPECT_EQ(again.TaxedWin, result.TaxedWin);
}

}  // namespace
