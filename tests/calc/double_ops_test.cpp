// SPDX-License-Identifier: MIT
// Each operation rounded once, as a double's own arithmetic rounds it, on
// every architecture: the rows are results that the x87's 80-bit registers
// got one unit off, in a double's normal range and in its subnormal range.
#include "calc/double_ops.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <utility>

namespace {

using calc::Divide;
using calc::Multiply;
using calc::Subtract;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

enum class Op { Multiply, Divide, Subtract };

struct OpCase {
  const char* Name;
  Op Operation;
  double A, B, Expected;
};

double Apply(Op op, double a, double b) {
  switch (op) {
    case Op::Multiply:
      return Multiply(a, b);
    case Op::Divide:
      return Divide(a, b);
    case Op::Subtract:
      return Subtract(a, b);
  }
  return NAN;
}

void PrintTo(const OpCase& c, std::ostream* out) { *out << c.Name; }

std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// clang-format off
const OpCase kCases[] = {
    {"ProductBelowOne",       Op::Multiply, 0x1.5ff75c8ce2477p-52, 0x1.583376c54261fp+0,   0x1.d93b25eff968bp-52},
    {"ProductAboveOne",       Op::Multiply, 0x1.c32b315ff0105p+1,  0x1.9c7e51c6d45aap+97,  0x1.6b7c116be3ecbp+99},
    {"SubnormalProduct",      Op::Multiply, 0x1.66b76552468f1p-70, 0x1.a12bb61382a45p-955, 0x0.4911bf7f584ebp-1022},
    {"SubnormalProductEven",  Op::Multiply, 0x1.58df5f37b2509p-97, 0x1.3a116a6da93ffp-927, 0x0.69c65c3ff6fcfp-1022},
    {"HalfTheLeastIsZero",    Op::Multiply, kMinSubnormal,         0.5,                    0.0},
    {"ThreeQuartersRoundUp",  Op::Multiply, kMinSubnormal,         0.75,                   kMinSubnormal},
    {"NegativeZero",          Op::Multiply, -kMinSubnormal,        0.25,                   -0.0},
    {"OverflowIsInfinite",    Op::Multiply, kMax,                  0x1.0000000000001p+0,   kInf},
    {"ReadsTheSixHundreds",   Op::Divide,   6955788905.0,          1e7,                    0x1.5bca19157abb9p+9},
    {"ReadsTheFraction",      Op::Divide,   23859.0,               1e6,                    0x1.86e7e62dc6e2bp-6},
    {"ReadsTheThousands",     Op::Divide,   576707622378.0,        1e6,                    0x1.199873ea85447p+19},
    {"OneTenth",              Op::Divide,   10.0,                  100.0,                  0.1},
    {"SubnormalQuotient",     Op::Divide,   1e-300,                1e10,                   0x0.012688b70e62bp-1022},
    {"QuotientOverflows",     Op::Divide,   kMax,                  0.5,                    kInf},
    {"TaxOnTheWin",           Op::Subtract, 30.0,                  0x1.8000000000000p+1,   0x1.b000000000000p+4},
    {"SubnormalDifference",   Op::Subtract, 0x1.0000000000001p-1022, 0x1p-1022,            kMinSubnormal},
    {"DifferenceOverflows",   Op::Subtract, kMax,                  -0x1p+970,              kInf},
};
// clang-format on

class DoubleOpsTest : public testing::TestWithParam<OpCase> {};

INSTANTIATE_TEST_SUITE_P(Table, DoubleOpsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.Name; });

TEST_P(DoubleOpsTest, RoundsOnce) {
  const OpCase& c = GetParam();
  const double result = Apply(c.Operation, c.A, c.B);
  EXPECT_EQ(Bits(result), Bits(c.Expected))
      << std::hexfloat << c.A << ", " << c.B << ": " << result << ", expected " << c.Expected;
}

// Operands drawn by their bits, with exponents that put half the results in
// or near a double's subnormal range.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}
  std::pair<double, double> Next(Op op) {
    const std::uint64_t a = random_(), b = random_();
    const std::int64_t exponentA = 1023 + static_cast<std::int64_t>(a >> 52 & 0xFF) - 128;
    std::int64_t exponentB = 1023 + static_cast<std::int64_t>(b >> 52 & 0xFF) - 128;
    if (random_() % 2) {
      // Aimed at the subnormal range: the exponents add (or, for a quotient,
      // subtract) to somewhat below -1022.
      const std::int64_t below = static_cast<std::int64_t>(random_() % 60);
      exponentB = op == Op::Divide ? 2 * 1023 + 1022 + below - exponentA
                                   : -(exponentA - 1023) - 1022 - below + 1023;
      if (exponentB < 1) exponentB = 1;
      if (exponentB > 2046) exponentB = 2046;
    }
    const std::uint64_t mantissa = 0xF'FFFF'FFFF'FFFFull;
    const std::uint64_t signs = random_();
    return {std::bit_cast<double>((signs & 1) << 63 | static_cast<std::uint64_t>(exponentA) << 52 |
                                  (a & mantissa)),
            std::bit_cast<double>((signs & 2) << 62 | static_cast<std::uint64_t>(exponentB) << 52 |
                                  (b & mantissa))};
  }

 private:
  std::mt19937_64 random_;
};

constexpr int kPairs = 300'000;

#ifdef _WIN32
#define SKIP_WITHOUT_FMA() GTEST_SKIP() << "mingw-w64's fma is not known to round once"
#else
#define SKIP_WITHOUT_FMA() (void)0
#endif

// fma rounds a*b+c once; with c zero that is the product, with a one the
// difference.
TEST(DoubleOps, ProductsMatchFma) {
  SKIP_WITHOUT_FMA();
  Operands operands(20261214);
  int subnormal = 0, mismatches = 0;
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = operands.Next(Op::Multiply);
    const double expected = std::fma(a, b, 0.0);
    if (std::fpclassify(expected) == FP_SUBNORMAL) ++subnormal;
    const double product = Multiply(a, b);
    // fma's exact zero is +0 whatever the product's sign.
    if (product == 0 && expected == 0) continue;
    if (Bits(product) != Bits(expected) && ++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << a << " * " << b << " = " << product << ", fma " << expected;
  }
  std::printf("Multiply: %d products (%d subnormal), %d mismatches with fma\n", kPairs, subnormal,
              mismatches);
}

TEST(DoubleOps, DifferencesMatchFma) {
  SKIP_WITHOUT_FMA();
  Operands operands(20261215);
  int mismatches = 0;
  for (int i = 0; i < kPairs; ++i) {
    auto [a, b] = operands.Next(Op::Subtract);
    if (i % 2) b = a * (1 + static_cast<double>(i % 1000) * 0x1p-40);  // near cancellation
    const double expected = std::fma(1.0, a, -b);
    const double difference = Subtract(a, b);
    if (difference == 0 && expected == 0) continue;
    if (Bits(difference) != Bits(expected) && ++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << a << " - " << b << " = " << difference << ", fma "
                    << expected;
  }
  std::printf("Subtract: %d differences, %d mismatches with fma\n", kPairs, mismatches);
}

// No library function divides with one rounding but division itself: the
// quotients' bits are folded into one number, pinned as a double's own
// division (SSE2 on amd64) gives it.
TEST(DoubleOps, QuotientsAsADoubleDivides) {
  Operands operands(20261216);
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  int subnormal = 0;
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = operands.Next(Op::Divide);
    const double quotient = Divide(a, b);
    if (std::fpclassify(quotient) == FP_SUBNORMAL) ++subnormal;
    std::uint64_t bits = Bits(quotient);
    for (int byte = 0; byte < 8; ++byte, bits >>= 8)
      hash = (hash ^ (bits & 0xFF)) * 1099511628211ull;
  }
  std::printf("Divide: %d quotients (%d subnormal), hash %016llx\n", kPairs, subnormal,
              static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, 0x8ca548fa7a4572acull);
}

#ifdef RODID_X87
// The caller's x87 precision (extended, as the C library starts it) is
// left as it was.
TEST(DoubleOps, LeavesTheCallersPrecision) {
  unsigned short before = 0, after = 0;
  asm volatile("fnstcw %0" : "=m"(before));
  volatile double sink = Multiply(3, 0.1) + Divide(1, 3) + Subtract(1, 0.1);
  (void)sink;
  asm volatile("fnstcw %0" : "=m"(after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(before & 0x300, 0x300) << "the C library's default precision is extended";
}
#endif

}  // namespace
