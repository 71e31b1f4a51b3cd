// Gregorian <-> solar Hijri conversion with the weekday, by this program's own
// arithmetic rules: every fourth Gregorian year is a leap year (no century rule),
// and a solar year s is a leap year when s + 622 - (s + 622) / 1996 is divisible
// by 4. All arithmetic is on 32-bit integers with division truncating toward zero.

#include "calendar/calendar.h"

#include <array>

namespace zl {
namespace {

constexpr CalendarDate kRejected{InvalidDate, InvalidDate, InvalidDate, InvalidDate};

// Inputs from kFirstGregorianYear to kLastGregorianYear are Gregorian dates,
// from kFirstSolarYear to kFirstGregorianYear - 1 solar dates.
constexpr std::int32_t kFirstSolarYear = 1295;
constexpr std::int32_t kFirstGregorianYear = kFirstConvertibleYear;
constexpr std::int32_t kLastGregorianYear = kLastConvertibleYear;

// Days of the Gregorian months of a common year, index 1 to 12.
constexpr std::array<std::int32_t, 13> kGregorianMonthLength{0,  31, 28, 31, 30, 31, 30,
                                                             31, 31, 30, 31, 30, 31};
// Days of a common year before the first of each month, index 1 to 12 (1 March is day 60).
constexpr std::array<std::int32_t, 13> kDaysBeforeGregorianMonth{0,   0,   31,  59,  90,  120, 151,
                                                                 181, 212, 243, 273, 304, 334};

// Every fourth year, 2100 included: 2004 and 2100 are leap years, 2003 is not.
constexpr bool GregorianLeapYear(std::int32_t year) { return year % 4 == 0; }

constexpr std::int32_t GregorianYearLength(std::int32_t year) {
  return GregorianLeapYear(year) ? 366 : 365;
}

constexpr std::int32_t GregorianMonthLength(std::int32_t year, std::int32_t month) {
  if (month == 2 && GregorianLeapYear(year)) return 29;
  return kGregorianMonthLength[static_cast<std::size_t>(month)];
}

// Days before the first of the month, February 29 counted in a leap year:
// (2004, 11) -> 305, so 22 November 2004 is day 327.
constexpr std::int32_t DaysBeforeGregorianMonth(std::int32_t year, std::int32_t month) {
  const std::int32_t leapDay = (month > 2 && GregorianLeapYear(year)) ? 1 : 0;
  return kDaysBeforeGregorianMonth[static_cast<std::size_t>(month)] + leapDay;
}

// t = s + 622 - (s + 622) div 1996; leap when t is divisible by 4.
// 1370: t = 1992 - 0 -> leap; 1375: t = 1997 - 1 = 1996 -> leap; 1374: t = 1995 -> common.
constexpr bool SolarLeapYear(std::int32_t solarYear) {
  const std::int32_t shifted = solarYear + 622;
  return (shifted - shifted / 1996) % 4 == 0;
}

constexpr std::int32_t SolarYearLength(std::int32_t solarYear) {
  return SolarLeapYear(solarYear) ? 366 : 365;
}

// Months 1-6 have 31 days, 7-11 have 30, Esfand 30 in a leap year and 29 otherwise.
constexpr std::int32_t SolarMonthLength(std::int32_t solarYear, std::int32_t month) {
  if (month <= 6) return 31;
  if (month <= 11) return 30;
  return SolarLeapYear(solarYear) ? 30 : 29;
}

// Day-of-year from 1 Farvardin = 1: 31(m - 1) + d for m <= 7, else 186 + 30(m - 7) + d.
// 2 Azar (9, 2) -> 248.
constexpr std::int32_t SolarDayOfYear(std::int32_t month, std::int32_t day) {
  return month <= 7 ? 31 * (month - 1) + day : 186 + 30 * (month - 7) + day;
}

// Weekday (1 = Saturday) of a Gregorian date from 1916 on: days since Saturday
// 1 January 1916, mod 7, plus 1. The whole years 1916 .. year-1 give 365 days each
// plus one for every multiple of 4 among them, that is (year - 1) div 4 - 1915 div 4
// (1915 div 4 = 478). 22 November 2004: 365*88 + 22 + 326 = 32468 -> 32468 mod 7 = 2 -> 3 (Monday).
constexpr std::int32_t GregorianWeekday(std::int32_t year, std::int32_t dayOfYear) {
  const std::int32_t days = 365 * (year - 1916) + ((year - 1) / 4 - 478) + (dayOfYear - 1);
  return days % 7 + 1;
}

CalendarDate GregorianToSolar(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (day > GregorianMonthLength(year, month)) return kRejected;
  const std::int32_t dayOfYear = DaysBeforeGregorianMonth(year, month) + day;
  // Day number counted from 1 Farvardin of year - 622: 1 January is day 287 of
  // that solar year, one later after a Gregorian leap year from 1996 on, so that
  // 1 Farvardin falls on 20 March in the leap years from 1996 and on 21 March otherwise.
  // 22 November 2004: 327 + 286 = 613.
  std::int32_t solarYear = year - 622;
  std::int32_t number = dayOfYear + 286;
  if (GregorianLeapYear(year - 1) && year >= 1996) number += 1;
  // The number is at most 366 + 287 = 653, so at most one whole solar year is
  // passed: 613 - 365 (1382 is common) = 248, day 248 of 1383.
  if (number > SolarYearLength(solarYear)) {
    number -= SolarYearLength(solarYear);
    solarYear += 1;
  }
  // Back from the day-of-year to month and day: 248 = 186 + 30*2 + 2 -> Azar (9), day 2.
  std::int32_t solarMonth = 0;
  std::int32_t solarDay = 0;
  if (number <= 186) {
    solarMonth = (number - 1) / 31 + 1;
    solarDay = (number - 1) % 31 + 1;
  } else {
    solarMonth = (number - 187) / 30 + 7;
    solarDay = (number - 187) % 30 + 1;
  }
  return {solarYear, solarMonth, solarDay, GregorianWeekday(year, dayOfYear)};
}

CalendarDate SolarToGregorian(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (day > SolarMonthLength(year, month)) return kRejected;
  // Day number counted from 1 January of year + 621: 1 Farvardin is day 80 of
  // that Gregorian year, day 81 in a leap year before 1996.
  // 1 Farvardin 1383: 1 + 79 = 80 -> 20 March 2004.
  std::int32_t gregorianYear = year + 621;
  std::int32_t number = SolarDayOfYear(month, day) + 79;
  if (GregorianLeapYear(gregorianYear) && gregorianYear < 1996) number += 1;
  // At most 366 + 80 = 446: at most one whole Gregorian year is passed.
  if (number > GregorianYearLength(gregorianYear)) {
    number -= GregorianYearLength(gregorianYear);
    gregorianYear += 1;
  }
  std::int32_t gregorianMonth = 12;
  while (number <= DaysBeforeGregorianMonth(gregorianYear, gregorianMonth)) gregorianMonth -= 1;
  const std::int32_t gregorianDay =
      number - DaysBeforeGregorianMonth(gregorianYear, gregorianMonth);
  return {gregorianYear, gregorianMonth, gregorianDay, GregorianWeekday(gregorianYear, number)};
}

}  // namespace

CalendarDate ConvertCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  // Years below 1295 (negative ones included) and from 3834 on have no defined
  // conversion; months outside 1-12 and days below 1 are no date at all.
  if (year < kFirstSolarYear || year > kLastGregorianYear) return kRejected;
  if (month < 1 || month > 12 || day < 1) return kRejected;
  if (year >= kFirstGregorianYear) return GregorianToSolar(year, month, day);
  return SolarToGregorian(year, month, day);
}

}  // namespace zl
