// SPDX-License-Identifier: MIT
#pragma once

// Multiplication, division and subtraction of doubles, each rounded once to
// the nearest double, as IEEE 754 defines them, on every architecture.
//
// Where double arithmetic is a double's own (SSE2, arm64, s390x, ...), these
// are the plain operators. The calculation is built with -ffp-contract=off,
// so that no product is fused into a later sum where the machine has FMA.
//
// The x87 unit (i386 without SSE2 arithmetic, FLT_EVAL_METHOD 2) computes
// in 80-bit registers: a result is rounded to 64 bits, then again to 53 when
// stored, and can end one unit off. There each operation runs with the x87
// precision set to 53 bits, so it is rounded once, where a double rounds.
// The x87 exponent range stays wider than a double's, so a result in a
// double's subnormal range would still be rounded twice: the first operand
// is scaled by 2^-15360 first, which moves that range onto the x87's own
// subnormal range, where the unit rounds once, at a double's last place;
// the exact result is scaled back. A result beyond a double's range becomes
// infinite when stored, as it would in a double.

#if defined(__i386__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 2
#define RODID_X87 1
#endif

namespace calc {

#ifdef RODID_X87
namespace x87 {

// Sets the x87 precision to 53 bits for its lifetime; the caller's control
// word comes back whatever happens.
class DoublePrecision {
 public:
  DoublePrecision() {
    asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    const unsigned short precision53 = static_cast<unsigned short>((saved_ & ~0x300u) | 0x200u);
    asm volatile("fldcw %0" : : "m"(precision53) : "memory");
  }
  ~DoublePrecision() { asm volatile("fldcw %0" : : "m"(saved_) : "memory"); }
  DoublePrecision(const DoublePrecision&) = delete;
  DoublePrecision& operator=(const DoublePrecision&) = delete;

 private:
  unsigned short saved_;
};

// 2^(16382 - 1022): the distance between the x87's and a double's smallest
// normal numbers.
constexpr long double kDown = 0x1p-15360L;
constexpr long double kUp = 0x1p15360L;

// Volatile operands and results keep each operation between the control
// word's two changes and make the compiler store every result as a double.
template <typename Operation>
double Scaled(double a, double b, Operation operation) {
  DoublePrecision precision;
  volatile long double scaled = static_cast<long double>(a) * kDown;
  volatile long double rounded = operation(scaled, static_cast<long double>(b));
  volatile double result = static_cast<double>(rounded * kUp);
  return result;
}

}  // namespace x87

inline double Multiply(double a, double b) {
  return x87::Scaled(a, b, [](long double x, long double y) { return x * y; });
}

inline double Divide(double a, double b) {
  return x87::Scaled(a, b, [](long double x, long double y) { return x / y; });
}

// The exact difference of two doubles in a double's subnormal range is
// itself a double, so only its precision needs setting.
inline double Subtract(double a, double b) {
  x87::DoublePrecision precision;
  volatile double left = a, right = b;
  volatile double result = left - right;
  return result;
}

#else

inline double Multiply(double a, double b) { return a * b; }
inline double Divide(double a, double b) { return a / b; }
inline double Subtract(double a, double b) { return a - b; }

#endif

}  // namespace calc
