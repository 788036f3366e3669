// SPDX-License-Identifier: MIT
#include "bet.h"

#include <cmath>

#include "double_ops.h"
#include "number_text.h"

namespace calc {
namespace {

// The result is taken by value, so a TotalOdds text already set survives in the copy returned. The
// selection stays 0 for failures that belong to no single box.
BetResult Fail(BetResult result, Failure at, int selection = 0) {
  result.Failed = true;
  result.FailedAt = at;
  result.FailedSelection = selection;
  return result;
}

}  // namespace

BetResult CalculateBet(const BetInput& input, std::string_view decimalSeparator) {
  BetResult result;
  double win = 0;  // counts as 0 when there is no stake

  // With no stake the odds texts are never read, so a bad odds text is not reported then.
  if (input.StakeText.empty()) {
    result.MissingStake = true;
  } else {
    double total = 1;
    for (int selection = 1; selection <= 10; ++selection) {
      const std::string& text = input.OddsTexts[selection - 1];
      if (text.empty()) continue;  // an empty box counts as odds of 1
      const std::optional<double> odds = TextToNumber(text, decimalSeparator);
      if (!odds) return Fail(result, Failure::OddsText, selection);
      total = Multiply(total, *odds);
      // Checked after each product, so later texts are not read. For example, 9E99 four times
      // leaves a double's range at the fourth selection.
      if (!std::isfinite(total)) return Fail(result, Failure::OutOfRange);
    }
    // Set before the stake is read, so a StakeText failure still returns the total odds.
    result.TotalOdds = NumberToText(total, decimalSeparator);

    const std::optional<double> stake = TextToNumber(input.StakeText, decimalSeparator);
    if (!stake) return Fail(result, Failure::StakeText);
    win = Multiply(total, *stake);
    if (!std::isfinite(win)) return Fail(result, Failure::OutOfRange);
    result.PotentialWin = NumberToText(win, decimalSeparator);
  }

  // With a missing stake the win stays 0, so a ticked box gets "0".
  if (input.TaxTicked) {
    const double tenth = Divide(10.0, 100.0);
    // For example, a win of 30 gives 30 − 3 = 27.
    result.TaxedWin = NumberToText(Subtract(win, Multiply(tenth, win)), decimalSeparator);
  } else {
    result.TaxedWin = std::string();
  }
  return result;
}

}  // namespace calc
