// SPDX-License-Identifier: MIT
// CalculateBet and the conversions, beside a floor of the same number of
// bare std::from_chars and std::to_chars calls.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>

#include "calc/bet.h"
#include "calc/number_text.h"

namespace {

// The input is built once, on the first call, and every iteration reads that same object, so
// filling the strings stays outside the timed loop.
const calc::BetInput& FullBet() {
  static const calc::BetInput input = [] {
    calc::BetInput in;
    // All ten selections are filled, so CalculateBet reads and multiplies every box. With the
    // comma separator these are the floor's texts below, written with a comma instead of a point.
    in.OddsTexts = {"1,85", "2,1", "1,5", "3", "1,25", "2,05", "1,7", "4,5", "1,1", "2,3"};
    in.StakeText = "25,50";
    // Ticked, so three result texts are written, as the floor writes three.
    in.TaxTicked = true;
    return in;
  }();
  return input;
}

void BM_CalculateBet(benchmark::State& state) {
  const calc::BetInput& input = FullBet();
  for (auto _ : state) benchmark::DoNotOptimize(calc::CalculateBet(input, ","));
}
BENCHMARK(BM_CalculateBet);

// What CalculateBet converts, done with the bare library calls: eleven texts
// read (ten odds, the stake) and three results written.
void BM_FloorForCalculateBet(benchmark::State& state) {
  const std::array<std::string, 11> texts = {"1.85", "2.1", "1.5", "3",   "1.25", "2.05",
                                             "1.7",  "4.5", "1.1", "2.3", "25.50"};
  for (auto _ : state) {
    double product = 1, stake = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      double value = 0;
      std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), value);
      // Indices 0 to 9 are the odds, multiplied from a product that starts at 1; index 10 is the
      // stake.
      if (i < 10)
        product *= value;
      else
        stake = value;
    }
    const double win = product * stake;
    // These values match TotalOdds, PotentialWin and TaxedWin, the last being the win less one
    // tenth of it.
    for (double value : {product, win, win - 0.1 * win}) {
      char buffer[40];
      // Scientific notation with 14 digits after the point gives 15 significant digits.
      // NumberToText starts from the same call and then rearranges the digits.
      auto r =
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
  }
}
BENCHMARK(BM_FloorForCalculateBet);

void BM_TextToNumber(benchmark::State& state) {
  const std::string text = "1,85";
  for (auto _ : state) benchmark::DoNotOptimize(calc::TextToNumber(text, ","));
}
BENCHMARK(BM_TextToNumber);

void BM_FloorFromChars(benchmark::State& state) {
  const std::string text = "1.85";
  for (auto _ : state) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_FloorFromChars);

void BM_NumberToText(benchmark::State& state) {
  // 1.85 × 2.1 × 25.5 comes to about 99.0675, which NumberToText writes in plain notation because
  // its decimal exponent is 1.
  const double number = 1.85 * 2.1 * 25.5;
  for (auto _ : state) benchmark::DoNotOptimize(calc::NumberToText(number, ","));
}
BENCHMARK(BM_NumberToText);

void BM_FloorToChars(benchmark::State& state) {
  const double number = 1.85 * 2.1 * 25.5;
  for (auto _ : state) {
    char buffer[40];
    auto r =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, 14);
    benchmark::DoNotOptimize(std::string(buffer, r.ptr));
  }
}
BENCHMARK(BM_FloorToChars);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
