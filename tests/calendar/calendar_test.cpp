// Gregorian <-> solar conversion and weekday.

#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <ostream>

namespace zl {
namespace {

struct ConversionCase {
  std::int32_t year, month, day;
  CalendarDate expected;
};

constexpr CalendarDate kInvalid{InvalidDate, InvalidDate, InvalidDate, InvalidDate};

std::ostream& operator<<(std::ostream& out, const ConversionCase& c) {
  return out << c.year << "-" << c.month << "-" << c.day;
}

class ConversionTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTable, GivesDateAndWeekday) {
  const ConversionCase& c = GetParam();
  const CalendarDate got = ConvertCalendarDate(c.year, c.month, c.day);
  EXPECT_EQ(got.year, c.expected.year);
  EXPECT_EQ(got.month, c.expected.month);
  EXPECT_EQ(got.day, c.expected.day);
  EXPECT_EQ(got.weekday, c.expected.weekday);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, ConversionTable,
    ::testing::Values(
        // Worked example: 2 Azar 1383, Monday.
        ConversionCase{2004, 11, 22, {1383, 9, 2, 3}},
        ConversionCase{2004, 3, 19, {1382, 12, 29, 7}},
        ConversionCase{2004, 3, 20, {1383, 1, 1, 1}},
        ConversionCase{2004, 2, 29, {1382, 12, 10, 2}},
        ConversionCase{2004, 12, 31, {1383, 10, 11, 7}},
        ConversionCase{2005, 1, 1, {1383, 10, 12, 1}},
        ConversionCase{2005, 3, 20, {1383, 12, 30, 2}},
        ConversionCase{2005, 3, 21, {1384, 1, 1, 3}},
        ConversionCase{1995, 3, 21, {1374, 1, 1, 4}},
        ConversionCase{1996, 3, 19, {1374, 12, 29, 4}},
        ConversionCase{1996, 3, 20, {1375, 1, 1, 5}},
        ConversionCase{1917, 1, 1, {1295, 10, 11, 3}},
        ConversionCase{2100, 2, 29, {1478, 12, 10, 3}},
        ConversionCase{2001, 2, 29, kInvalid},
        ConversionCase{3833, 12, 31, {3212, 10, 10, 4}},
        ConversionCase{1383, 1, 1, {2004, 3, 20, 1}},
        ConversionCase{1383, 12, 30, {2005, 3, 20, 2}},
        ConversionCase{1375, 12, 30, {1997, 3, 20, 6}},
        ConversionCase{1384, 12, 30, kInvalid},
        ConversionCase{1374, 12, 30, kInvalid},
        ConversionCase{1383, 6, 31, {2004, 9, 21, 4}},
        ConversionCase{1383, 7, 31, kInvalid},
        ConversionCase{1295, 1, 1, {1916, 3, 21, 4}},
        ConversionCase{1294, 12, 29, kInvalid},
        // A year below 1917 is always a solar year.
        ConversionCase{1916, 1, 1, {2537, 3, 21, 3}},
        // 1370 is the last leap year before the five-year gap; 1992 is a leap year
        // before 1996, so its 1 Farvardin is 21 March and 30 Esfand 20 March.
        ConversionCase{1370, 12, 30, {1992, 3, 20, 7}},
        ConversionCase{1373, 12, 30, kInvalid},
        // The every-fourth-year rule past 2100 and on 29 February itself.
        ConversionCase{2100, 3, 1, {1478, 12, 11, 4}},
        ConversionCase{1996, 2, 29, {1374, 12, 10, 6}},
        ConversionCase{2026, 3, 21, {1405, 1, 1, 1}},
        // Rejected: years outside 1295-3833, months outside 1-12, days below 1.
        ConversionCase{3834, 1, 1, kInvalid}, ConversionCase{0, 1, 1, kInvalid},
        ConversionCase{-1, 1, 1, kInvalid}, ConversionCase{INT32_MIN, 1, 1, kInvalid},
        ConversionCase{INT32_MAX, 12, 31, kInvalid}, ConversionCase{2004, 0, 1, kInvalid},
        ConversionCase{2004, 13, 1, kInvalid}, ConversionCase{1383, -1, 1, kInvalid},
        ConversionCase{2004, 1, 0, kInvalid}, ConversionCase{1383, 1, INT32_MIN, kInvalid},
        ConversionCase{2004, 4, 31, kInvalid}, ConversionCase{2004, 1, INT32_MAX, kInvalid}));

// The day after (y, m, d) by the every-fourth-year rule the conversion keeps.
void NextGregorianDay(std::int32_t& y, std::int32_t& m, std::int32_t& d) {
  constexpr std::int32_t kLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::int32_t length = (m == 2 && y % 4 == 0) ? 29 : kLength[m];
  if (++d <= length) return;
  d = 1;
  if (++m <= 12) return;
  m = 1;
  ++y;
}

// Every Gregorian day from 1 January 1917 to 20 March 2538: the solar date goes back
// to the same Gregorian date with the same weekday; consecutive days give consecutive
// solar days and weekdays; and up to 28 February 2100, where the every-fourth-year
// rule still agrees with the civil calendar, the weekday is the civil one.
TEST(Calendar, RoundTripEveryDayAndConsecutiveSolarDates) {
  std::int32_t y = 1917, m = 1, d = 1;
  CalendarDate previous = ConvertCalendarDate(1917, 1, 1);
  ASSERT_EQ(previous.weekday, 3);
  std::int64_t days = 0;
  bool first = true;
  while (!(y == 2538 && m == 3 && d == 21)) {
    const CalendarDate solar = ConvertCalendarDate(y, m, d);
    const CalendarDate back = ConvertCalendarDate(solar.year, solar.month, solar.day);
    if (back.year != y || back.month != m || back.day != d || back.weekday != solar.weekday) {
      FAIL() << y << "-" << m << "-" << d << " -> " << solar.year << "-" << solar.month << "-"
             << solar.day << " -> " << back.year << "-" << back.month << "-" << back.day;
    }
    if (!first) {
      // Solar successor: next day, or day 1 of the next month when the month ended
      // (its last day is 31, 30, or 29/30 in Esfand), or 1 Farvardin of the next year.
      const bool sameMonth = solar.year == previous.year && solar.month == previous.month &&
                             solar.day == previous.day + 1;
      const bool nextMonth = solar.year == previous.year && solar.month == previous.month + 1 &&
                             solar.day == 1 && previous.day >= 30;
      const bool nextYear = solar.year == previous.year + 1 && solar.month == 1 &&
                            solar.day == 1 && previous.month == 12 && previous.day >= 29;
      if (!(sameMonth || nextMonth || nextYear) ||
          solar.weekday != previous.weekday % 7 + 1) {
        FAIL() << "not consecutive at " << y << "-" << m << "-" << d;
      }
    }
    if (y < 2100 || (y == 2100 && m <= 2)) {
      // Civil weekday: 0 Sunday .. 6 Saturday; ours is 1 Saturday .. 7 Friday.
      const std::chrono::weekday civil{std::chrono::sys_days{
          std::chrono::year{y} / static_cast<unsigned>(m) / static_cast<unsigned>(d)}};
      if (static_cast<std::int32_t>((civil.c_encoding() + 1) % 7 + 1) != solar.weekday) {
        FAIL() << "weekday differs from civil at " << y << "-" << m << "-" << d;
      }
    }
    previous = solar;
    first = false;
    ++days;
    NextGregorianDay(y, m, d);
  }
  EXPECT_EQ(days, 226899);
  // The next day lies in solar year 1917, which reads as a Gregorian year.
  const CalendarDate solar = ConvertCalendarDate(2538, 3, 21);
  EXPECT_EQ(solar.year, 1917);
  EXPECT_EQ(ConvertCalendarDate(solar.year, solar.month, solar.day).year, 1295);
}

// 30 Esfand exists exactly in the solar leap years: up to 1373 those with s + 622
// divisible by 4, from 1374 those with s + 621 divisible by 4.
TEST(Calendar, EsfandThirtyOnlyInSolarLeapYears) {
  for (std::int32_t s = 1295; s <= 1916; ++s) {
    const bool leap = s <= 1373 ? (s + 622) % 4 == 0 : (s + 621) % 4 == 0;
    const CalendarDate last = ConvertCalendarDate(s, 12, 30);
    EXPECT_EQ(last.year != InvalidDate, leap) << s;
    // The day after the last day of the year is 1 Farvardin of the next year.
    const CalendarDate end = ConvertCalendarDate(s, 12, leap ? 30 : 29);
    ASSERT_NE(end.year, InvalidDate) << s;
    if (s < 1916) {
      const CalendarDate next = ConvertCalendarDate(s + 1, 1, 1);
      EXPECT_EQ(next.weekday, end.weekday % 7 + 1) << s;
    }
  }
}

}  // namespace
}  // namespace zl
