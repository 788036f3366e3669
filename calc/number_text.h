// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Reads a decimal number: optional blanks, an optional sign, digits with at
// most one decimal separator (a digit on at least one side of it), an
// optional exponent (E or e, optional sign, digits), optional blanks.
// The value is the double nearest to the decimal value; values too small for
// a double read as a subnormal or zero. Anything else, and a value beyond the
// range of a double, gives no number.
// decimalSeparator is one Unicode character in UTF-8 (it may take several
// bytes); it must not be a digit, a sign, a blank or the letter E.
// Independent of the C and C++ global locale.
std::optional<double> TextToNumber(std::string_view text, std::string_view decimalSeparator);

// Writes a finite number rounded to 15 significant digits: plain notation
// for decimal exponents -4 to 14, otherwise d,dddE+XX. Trailing zeros are
// dropped; zero (of either sign) is "0". No grouping.
// Independent of the C and C++ global locale.
std::string NumberToText(double number, std::string_view decimalSeparator);

}  // namespace calc
