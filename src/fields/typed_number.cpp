// The rule of a typed number, and the rounding of its suggestion.

#include "fields/typed_number.h"

#include <algorithm>

namespace zl {

namespace {

std::string_view WithoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] digits [. digits], at least one digit.
bool IsPlainDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool digit = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      digit = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::string Without(std::string_view text, char dropped) {
  std::string kept;
  for (const char c : text) {
    if (c != dropped) kept.push_back(c);
  }
  return kept;
}

// What a text with a comma was most likely meant to be: one comma and no point is a
// decimal comma ("31,8"); commas before a single point group thousands ("1,013.2");
// a single comma after points is a decimal comma after thousands points ("1.013,2").
// `meant` is left empty when the marks do not tell ("1,013,2"). Returns what is wrong.
std::string_view MeantWithoutCommas(std::string_view text, std::string& meant) {
  const auto commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
  const auto points = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
  if (points == 1 && text.find('.') > text.rfind(',')) {
    meant = Without(text, ',');
    return "a thousands comma";
  }
  if (commas == 1 && (points == 0 || text.find(',') > text.rfind('.'))) {
    meant = Without(text, '.');
    std::replace(meant.begin(), meant.end(), ',', '.');
    return "a decimal comma";
  }
  meant.clear();
  return "commas in the number";
}

}  // namespace

std::string RoundedDecimalText(std::string_view number, int decimals) {
  if (!IsPlainDecimal(number) || decimals < 0) return {};
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  const std::size_t point = std::min(number.find('.'), number.size());
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction = point < number.size() ? number.substr(point + 1) : "";
  const auto kept = static_cast<std::size_t>(decimals);
  // The digits kept, with a leading 0 to take a carry, then rounded up when the first
  // digit dropped is 5 or more.
  std::string digits = "0";
  digits += whole;
  digits += fraction.substr(0, std::min(kept, fraction.size()));
  digits.append(kept - std::min(kept, fraction.size()), '0');
  if (fraction.size() > kept && fraction[kept] >= '5') {
    std::size_t at = digits.size();
    while (at-- > 0) {
      if (digits[at] != '9') {
        ++digits[at];
        break;
      }
      digits[at] = '0';
    }
  }
  const std::size_t wholeDigits = digits.size() - kept;
  const std::size_t firstKept = std::min(digits.find_first_not_of('0'), wholeDigits - 1);
  std::string text;
  if (negative && digits.find_first_not_of('0') != std::string::npos) text.push_back('-');
  text.append(digits, firstKept, wholeDigits - firstKept);
  if (kept > 0) {
    text.push_back('.');
    text.append(digits, wholeDigits, kept);
  }
  return text;
}

TypedNumberCheck CheckTypedNumber(std::string_view typed, std::size_t width, int decimals) {
  TypedNumberCheck check;
  // The common case, a number typed as the field takes it, in one look at each character.
  if (typed.size() <= width &&
      std::none_of(typed.begin(), typed.end(), [](char c) { return c == ',' || c == ' '; })) {
    check.number = typed;
    return check;
  }
  check.number = WithoutBlanksAround(typed);
  const std::string_view number = check.number;
  const bool comma = number.find(',') != std::string_view::npos;
  const bool blankInside = number.find(' ') != std::string_view::npos;
  if (!comma && !blankInside && number.size() <= width) return check;
  check.ok = false;

  // What was meant, and what is wrong with what was typed.
  std::string meant;
  std::string what;
  std::string otherwise;  // what to write when no number can be suggested
  if (comma) {
    what = MeantWithoutCommas(Without(number, ' '), meant);
    otherwise = "write it with one decimal point and no comma";
  } else if (blankInside) {
    meant = Without(number, ' ');
    what = "a blank inside the number";
    otherwise = "write it without blanks";
  } else {
    meant = std::string(number);
    otherwise = "write at most " + std::to_string(width) + " characters";
  }
  std::string suggestion = IsPlainDecimal(meant) ? meant : std::string();
  if (suggestion.size() > width) suggestion = RoundedDecimalText(suggestion, decimals);
  if (suggestion.size() > width) suggestion.clear();
  if (what.empty()) {
    what = std::string(number) + (suggestion.empty() ? " has more characters than the field takes"
                                                     : " has more digits than the field takes");
  }
  check.reason = what + ": " + (suggestion.empty() ? otherwise : "write " + suggestion);
  check.suggestion = std::move(suggestion);
  return check;
}

}  // namespace zl
