#pragma once
// The rule of a typed number: the blanks around it are not part of it, the rest is read
// whole or refused. A comma, a blank inside the number, or more characters than the
// field takes are refused with the reason and what to write instead; a number that fits
// goes on to its field's reading unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace zl {

struct TypedNumberCheck {
  bool ok = true;
  std::string_view number;  // the typed text without the blanks around it
  std::string reason;       // when refused: why, and what to write instead
  std::string suggestion;   // when refused: the number to write, if one can be told
};

// `width`: the characters the field takes; `decimals`: the digits after the point the
// field shows, to which a number with too many digits is rounded for the suggestion.
TypedNumberCheck CheckTypedNumber(std::string_view typed, std::size_t width, int decimals);

// A plain decimal number ([sign] digits [. digits], or digits after a point alone)
// rounded to `decimals` digits after the point, half away from zero, digit by digit on
// the text: "-12.35" -> "-12.4", "12.35" -> "12.4", "-0.04" -> "0.0". Empty when the text
// is not such a number.
std::string RoundedDecimalText(std::string_view number, int decimals);

}  // namespace zl
