// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "double_ops.h"

namespace calc {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond these decimal exponents a value is surely out of range of a double
// (overflow) or surely rounds to zero (underflow).
constexpr std::int64_t kMaxExponent = 400;
constexpr std::int64_t kMinExponent = -400;

// Exponents typed beyond this are saturated; they are out of range anyway.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

// Every power of ten up to 1e22 is exact in a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<double> TextToNumber(std::string_view text, std::string_view decimalSeparator) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  const std::size_t wholeBegin = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view whole = text.substr(wholeBegin, i - wholeBegin);
  std::string_view fraction;
  if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
    i += decimalSeparator.size();
    const std::size_t fractionBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    fraction = text.substr(fractionBegin, i - fractionBegin);
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i >= n || !IsDigit(text[i])) return std::nullopt;
    while (i < n && IsDigit(text[i])) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponentNegative) exponent = -exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  // The value is M times ten to the power q, M the digits read as a whole
  // number without their leading zeros.
  std::uint64_t m = 0;
  std::int64_t significant = 0;
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (significant == 0 && c == '0') continue;
      if (significant < 19) m = m * 10 + static_cast<std::uint64_t>(c - '0');
      ++significant;
    }
  }
  const double zero = negative ? -0.0 : 0.0;
  if (significant == 0) return zero;
  const std::int64_t q = exponent - static_cast<std::int64_t>(fraction.size());

  // Exact M and an exact power of ten: one correctly rounded operation.
  if (significant <= 15 && q >= -22 && q <= 22) {
    const double power = kPowersOfTen[q < 0 ? -q : q];
    const double magnitude =
        q < 0 ? Divide(static_cast<double>(m), power) : Multiply(static_cast<double>(m), power);
    return negative ? -magnitude : magnitude;
  }

  // Decimal exponent of the first significant digit.
  const std::int64_t scientific = q + significant - 1;
  if (scientific > kMaxExponent) return std::nullopt;
  if (scientific < kMinExponent) return zero;

  // Otherwise from_chars, on "d.ddde<scientific>".
  std::string normal;
  normal.reserve(static_cast<std::size_t>(significant) + 8);
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (normal.empty() && c == '0') continue;
      if (normal.size() == 1) normal.push_back('.');
      normal.push_back(c);
    }
  }
  normal.push_back('e');
  char exponentText[24];
  auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, scientific);
  normal.append(exponentText, written.ptr);

  double magnitude = 0;
  auto parsed = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
  if (parsed.ec == std::errc::result_out_of_range) {
    // from_chars reports underflow too; only overflow is no number.
    if (scientific < 0) return zero;
    return std::nullopt;
  }
  if (parsed.ec != std::errc() || parsed.ptr != normal.data() + normal.size()) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

std::string NumberToText(double number, std::string_view decimalSeparator) {
  if (number == 0) return "0";

  // "-d.ddddddddddddddde+XX": correctly rounded to 15 significant digits.
  char buffer[40];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, 14);
  if (ec != std::errc()) return {};
  const std::string_view raw(buffer, static_cast<std::size_t>(end - buffer));

  const bool negative = raw.front() == '-';
  const std::size_t ePos = raw.find('e');
  if (ePos == std::string_view::npos) return std::string(raw);  // inf or nan

  // The significant digits, trailing zeros dropped.
  char digits[16];
  std::size_t count = 0;
  for (char c : raw.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
    if (IsDigit(c)) digits[count++] = c;
  while (count > 1 && digits[count - 1] == '0') --count;

  int exponent = 0;
  const std::string_view exponentText = raw.substr(ePos + 1);
  const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
  std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

  std::string text;
  text.reserve(24);
  if (negative) text.push_back('-');

  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      text.push_back('0');
      text.append(decimalSeparator);
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text.append(digits, count);
    } else {
      const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (count <= integerDigits) {
        text.append(digits, count);
        text.append(integerDigits - count, '0');
      } else {
        text.append(digits, integerDigits);
        text.append(decimalSeparator);
        text.append(digits + integerDigits, count - integerDigits);
      }
    }
    return text;
  }

  text.push_back(digits[0]);
  if (count > 1) {
    text.append(decimalSeparator);
    text.append(digits + 1, count - 1);
  }
  text.push_back('E');
  text.push_back(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text.push_back('0');
  char magnitudeText[8];
  auto written = std::to_chars(magnitudeText, magnitudeText + sizeof magnitudeText, magnitude);
  text.append(magnitudeText, written.ptr);
  return text;
}

}  // namespace calc
