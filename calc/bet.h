// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

struct BetInput {
  std::array<std::string, 10> OddsTexts;  // selections 1 to 10, as typed
  std::string StakeText;
  bool TaxTicked = false;
};

// What stopped a calculation.
enum class Failure {
  None,
  OddsText,    // the odds text of selection FailedSelection is no number
  StakeText,   // the stake text is no number
  OutOfRange,  // a product went beyond the range of a double
};

struct BetResult {
  bool MissingStake = false;
  // A box keeps what it shows when its text is none.
  std::optional<std::string> TotalOdds, PotentialWin, TaxedWin;
  bool Failed = false;
  Failure FailedAt = Failure::None;
  int FailedSelection = 0;  // 1 to 10 when FailedAt is OddsText
};

// Total odds (the odds multiplied left to right, an empty text counting as
// 1), the win (total odds times the stake) and, when ticked, the win less
// one tenth of it. Stops at the first text that is no number and at the
// first product out of range.
BetResult CalculateBet(const BetInput& input, std::string_view decimalSeparator);

}  // namespace calc
