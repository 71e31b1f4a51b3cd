#pragma once
// The civil (proleptic Gregorian) calendar of the computer's clock, with the century
// rule: 2000 leap, 2100 common. Kept apart from the calendar conversion, whose own
// Gregorian rule serves only the years it converts.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zl {

constexpr bool CivilLeapYear(std::int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of a month; a month outside 1-12 counts as 31 days, so nothing is indexed out
// of range.
constexpr std::int32_t CivilMonthLength(std::int32_t year, std::int32_t month) {
  constexpr std::array<std::int32_t, 13> kLength{31, 31, 28, 31, 30, 31, 30,
                                                 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  if (month == 2 && CivilLeapYear(year)) return 29;
  return kLength[static_cast<std::size_t>(month)];
}

// Days from 1 January 1970 to a civil date, counting years from 1 March so that the
// leap day ends the year: era of 400 years = 146097 days, (153 * monthFromMarch + 2) / 5
// days before each month. 22 November 2004 -> 12744.
constexpr std::int64_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The civil date of a count of days from 1 January 1970 (the inverse of DaysFromCivil).
constexpr void CivilFromDays(std::int64_t days, std::int32_t& year, std::int32_t& month,
                             std::int32_t& day) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<std::int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  month = static_cast<std::int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

static_assert(DaysFromCivil(2004, 11, 22) == 12744);

}  // namespace zl
