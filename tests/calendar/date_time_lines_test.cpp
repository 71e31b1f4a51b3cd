// The date and time texts composed from one clock reading.

#include "calendar/date_time_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace zl {
namespace {

ClockReading Reading(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                     std::int32_t minute, std::int32_t second) {
  return {year, month, day, hour, minute, second};
}

// The same wall-clock reading shifted by whole minutes, by the civil calendar.
ClockReading ShiftedByMinutes(const ClockReading& r, std::int32_t minutes) {
  using namespace std::chrono;
  const sys_days date{year{r.year} / static_cast<unsigned>(r.month) / static_cast<unsigned>(r.day)};
  const sys_seconds t = date + hours{r.hour} + std::chrono::minutes{r.minute + minutes} +
                        seconds{r.second};
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{t - day};
  return {static_cast<std::int32_t>(ymd.year()), static_cast<std::int32_t>(unsigned(ymd.month())),
          static_cast<std::int32_t>(unsigned(ymd.day())),
          static_cast<std::int32_t>(time.hours().count()),
          static_cast<std::int32_t>(time.minutes().count()),
          static_cast<std::int32_t>(time.seconds().count())};
}

// A clock whose local time is offsetMinutes ahead of UTC (negative: behind).
ClockInstant ClockAt(const ClockReading& local, std::int32_t offsetMinutes) {
  return {local, ShiftedByMinutes(local, -offsetMinutes)};
}

struct LinesCase {
  const char* what;
  ClockReading local;
  std::int32_t offsetMinutes;
  std::string_view weekLine, solarLine, gregorianLine, timeLine;
};

std::ostream& operator<<(std::ostream& out, const LinesCase& c) { return out << c.what; }

class LinesTable : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LinesTable, ComposesAllFourTexts) {
  const LinesCase& c = GetParam();
  const DateTimeLines lines = BuildDateTimeLines(ClockAt(c.local, c.offsetMinutes));
  EXPECT_EQ(lines.weekLine.view(), c.weekLine);
  EXPECT_EQ(lines.solarLine.view(), c.solarLine);
  EXPECT_EQ(lines.gregorianLine.view(), c.gregorianLine);
  EXPECT_EQ(lines.timeLine.view(), c.timeLine);
}

const LinesCase kLinesCases[] = {
    // The two-season clock of 2004/2005: +4:30 from 1 Farvardin to 30 Shahrivar, +3:30 after.
    {"22 November 2004 in the +3:30 season", {2004, 11, 22, 14, 5, 33}, 210,
     "Week : Monday   ", "Solar     : 02 Azar        1383",
     "Gregorian : 22 November    2004", "Time (Local) 14:05   -3:30 , UTC : (10:35) "},
    {"10 June 2004, UTC back across midnight", {2004, 6, 10, 2, 15, 58}, 270,
     "Week : Thursday ", "Solar     : 21 Khordad     1383",
     "Gregorian : 10 June        2004", "Time (Local) 02:16   -4:30 , UTC : (21:46) "},
    {"30 Shahrivar 23:59, last minute of +4:30", {2004, 9, 20, 23, 59, 0}, 270,
     "Week : Monday   ", "Solar     : 30 Shahrivar   1383",
     "Gregorian : 20 September   2004", "Time (Local) 23:59   -4:30 , UTC : (19:29) "},
    {"31 Shahrivar 00:00, first minute of +3:30", {2004, 9, 21, 0, 0, 0}, 210,
     "Week : Tuesday  ", "Solar     : 31 Shahrivar   1383",
     "Gregorian : 21 September   2004", "Time (Local) 00:00   -3:30 , UTC : (20:30) "},
    {"1 Farvardin 1384 00:00", {2005, 3, 21, 0, 0, 0}, 270,
     "Week : Monday   ", "Solar     : 01 Farvardin   1384",
     "Gregorian : 21 March       2005", "Time (Local) 00:00   -4:30 , UTC : (19:30) "},
    {"54 seconds are dropped", {2004, 3, 20, 3, 29, 54}, 270,
     "Week : Saturday ", "Solar     : 01 Farvardin   1383",
     "Gregorian : 20 March       2004", "Time (Local) 03:29   -4:30 , UTC : (22:59) "},
    {"55 seconds round up", {2004, 3, 20, 3, 29, 55}, 270,
     "Week : Saturday ", "Solar     : 01 Farvardin   1383",
     "Gregorian : 20 March       2004", "Time (Local) 03:30   -4:30 , UTC : (23:00) "},
    // Rounding to the minute: 5 seconds added to the whole date-time before it is split.
    {"23:59:57 carries into the next day, clock at +4:30", {2004, 9, 20, 23, 59, 57}, 270,
     "Week : Tuesday  ", "Solar     : 31 Shahrivar   1383",
     "Gregorian : 21 September   2004", "Time (Local) 00:00   -4:30 , UTC : (19:30) "},
    {"23:59:57 carries into the next day, clock at +3:30", {2004, 9, 20, 23, 59, 57}, 210,
     "Week : Tuesday  ", "Solar     : 31 Shahrivar   1383",
     "Gregorian : 21 September   2004", "Time (Local) 00:00   -3:30 , UTC : (20:30) "},
    {"55 seconds without carry into the hour", {2004, 11, 22, 14, 5, 55}, 210,
     "Week : Monday   ", "Solar     : 02 Azar        1383",
     "Gregorian : 22 November    2004", "Time (Local) 14:06   -3:30 , UTC : (10:36) "},
    {"55 seconds carry into the hour (never minute 60)", {2004, 11, 22, 14, 59, 55}, 210,
     "Week : Monday   ", "Solar     : 02 Azar        1383",
     "Gregorian : 22 November    2004", "Time (Local) 15:00   -3:30 , UTC : (11:30) "},
    {"carry into the next year", {2025, 12, 31, 23, 59, 55}, 210,
     "Week : Thursday ", "Solar     : 11 Dey         1404",
     "Gregorian : 01 January     2026", "Time (Local) 00:00   -3:30 , UTC : (20:30) "},
    {"carry into 29 February", {2024, 2, 28, 23, 59, 59}, 210,
     "Week : Thursday ", "Solar     : 10 Esfand      1402",
     "Gregorian : 29 February    2024", "Time (Local) 00:00   -3:30 , UTC : (20:30) "},
    {"local and UTC both carry into the next year", {2026, 12, 31, 23, 59, 57}, 0,
     "Week : Friday   ", "Solar     : 11 Dey         1405",
     "Gregorian : 01 January     2027", "Time (Local) 00:00    0:00 , UTC : (00:00) "},
    {"UTC reading rounded like the local one", {2026, 7, 15, 12, 0, 57}, 210,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:01   -3:30 , UTC : (08:31) "},
    // Offsets of other clocks, 15 July 2026 12:00 local.
    {"+3:30 all year, summer", {2026, 7, 15, 12, 0, 0}, 210,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00   -3:30 , UTC : (08:30) "},
    {"UTC itself", {2026, 7, 15, 12, 0, 0}, 0,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00    0:00 , UTC : (12:00) "},
    {"five hours west", {2026, 7, 15, 12, 0, 0}, -300,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00    5:00 , UTC : (17:00) "},
    {"half an hour ahead", {2026, 7, 15, 12, 0, 0}, 30,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00   -0:30 , UTC : (11:30) "},
    {"half an hour behind", {2026, 7, 15, 12, 0, 0}, -30,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00    0:30 , UTC : (12:30) "},
    {"+5:45", {2026, 7, 15, 12, 0, 0}, 345,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00   -5:45 , UTC : (06:15) "},
    {"ten hours ahead: too wide", {2026, 7, 15, 12, 0, 0}, 600,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00   **:00 , UTC : (02:00) "},
    {"ten hours behind", {2026, 7, 15, 12, 0, 0}, -600,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00   10:00 , UTC : (22:00) "},
    {"fourteen hours ahead, UTC on the day before", {2026, 7, 15, 12, 0, 0}, 840,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00   **:00 , UTC : (22:00) "},
    {"three and a half hours behind", {2026, 7, 15, 12, 0, 0}, -210,
     "Week : Wednesday", "Solar     : 24 Tir         1405",
     "Gregorian : 15 July        2026", "Time (Local) 12:00    3:30 , UTC : (15:30) "},
    // Clock years inside and outside 1917-3833.
    {"year 1916: no solar date", {1916, 12, 31, 12, 0, 0}, 0,
     "Week :          ", "Solar     :                    ",
     "Gregorian : 31 December    1916", "Time (Local) 12:00    0:00 , UTC : (12:00) "},
    {"rounding into 1917 gives the solar date", {1916, 12, 31, 23, 59, 55}, 0,
     "Week : Monday   ", "Solar     : 11 Dey         1295",
     "Gregorian : 01 January     1917", "Time (Local) 00:00    0:00 , UTC : (00:00) "},
    {"last convertible day", {3833, 12, 31, 23, 59, 0}, 0,
     "Week : Tuesday  ", "Solar     : 10 Dey         3212",
     "Gregorian : 31 December    3833", "Time (Local) 23:59    0:00 , UTC : (23:59) "},
    {"rounding into 3834 leaves the solar date blank", {3833, 12, 31, 23, 59, 57}, 0,
     "Week :          ", "Solar     :                    ",
     "Gregorian : 01 January     3834", "Time (Local) 00:00    0:00 , UTC : (00:00) "},
    {"year 1900: no solar date", {1900, 3, 1, 8, 0, 0}, 0,
     "Week :          ", "Solar     :                    ",
     "Gregorian : 01 March       1900", "Time (Local) 08:00    0:00 , UTC : (08:00) "}};

INSTANTIATE_TEST_SUITE_P(DateTimeLines, LinesTable, ::testing::ValuesIn(kLinesCases));

// The pieces the main window and the report cut out of the texts.
TEST(DateTimeLines, PiecesOfTheTexts) {
  const DateTimeLines lines = BuildDateTimeLines(ClockAt(Reading(2004, 11, 22, 14, 5, 33), 210));
  EXPECT_EQ((lines.weekLine.Slice<1, 16>().view()), "Week : Monday   ");
  EXPECT_EQ((lines.solarLine.Slice<13, 27>().view()), "02 Azar        ");
  EXPECT_EQ((lines.solarLine.Slice<28, 31>().view()), "1383");
  EXPECT_EQ((lines.gregorianLine.Slice<13, 27>().view()), "22 November    ");
  EXPECT_EQ((lines.gregorianLine.Slice<28, 31>().view()), "2004");
  EXPECT_EQ((lines.timeLine.Slice<1, 21>().view()), "Time (Local) 14:05   ");
  EXPECT_EQ((lines.timeLine.Slice<22, 26>().view()), "-3:30");
  EXPECT_EQ((lines.timeLine.Slice<27, 42>().view()), " , UTC : (10:35)");
  EXPECT_EQ((lines.weekLine.Slice<7, 16>().view()), " Monday   ");
  EXPECT_EQ((lines.timeLine.Slice<21, 43>().view()), " -3:30 , UTC : (10:35) ");
}

// A year too wide for its field shows asterisks; the month name of a reading
// outside 1-12 is blank rather than read from outside the table.
TEST(DateTimeLines, ReadingsOutsideTheFields) {
  const ClockReading wide = Reading(12345, 6, 1, 8, 0, 0);
  const DateTimeLines lines = BuildDateTimeLines({wide, wide});
  EXPECT_EQ(lines.weekLine.view(), "Week :          ");
  EXPECT_EQ(lines.solarLine.view(), "Solar     :                    ");
  EXPECT_EQ(lines.gregorianLine.view(), "Gregorian : 01 June        ****");
  const ClockReading noMonth = Reading(2026, 13, 1, 8, 0, 0);
  EXPECT_EQ(BuildDateTimeLines({noMonth, noMonth}).gregorianLine.view(),
            "Gregorian : 01             2026");
}

// The run loop's seconds display: the clock's own local reading, not rounded.
TEST(DateTimeLines, LocalTimeWithSeconds) {
  EXPECT_EQ(LocalTimeWithSeconds(ClockAt(Reading(2004, 11, 22, 9, 5, 7), 210)).view(), "09:05:07");
  EXPECT_EQ(LocalTimeWithSeconds(ClockAt(Reading(2004, 9, 20, 23, 59, 57), 270)).view(),
            "23:59:57");
  EXPECT_EQ(LocalTimeWithSeconds(ClockAt(Reading(2026, 7, 15, 0, 0, 0), -300)).view(),
            "00:00:00");
}

struct RoundCase {
  ClockReading reading, rounded;
};

// The clock keeps the civil calendar: 2000 and 2024 have 29 February, 2023 and 2100 do not.
TEST(DateTimeLines, RoundToMinuteCarriesByTheCivilCalendar) {
  const RoundCase cases[] = {
      {Reading(2026, 7, 15, 14, 5, 54), Reading(2026, 7, 15, 14, 5, 0)},
      {Reading(2026, 7, 15, 14, 5, 55), Reading(2026, 7, 15, 14, 6, 0)},
      {Reading(2026, 4, 30, 23, 59, 56), Reading(2026, 5, 1, 0, 0, 0)},
      {Reading(2023, 2, 28, 23, 59, 55), Reading(2023, 3, 1, 0, 0, 0)},
      {Reading(2024, 2, 28, 23, 59, 55), Reading(2024, 2, 29, 0, 0, 0)},
      {Reading(2000, 2, 28, 23, 59, 55), Reading(2000, 2, 29, 0, 0, 0)},
      {Reading(2100, 2, 28, 23, 59, 55), Reading(2100, 3, 1, 0, 0, 0)},
      {Reading(2026, 12, 31, 23, 59, 59), Reading(2027, 1, 1, 0, 0, 0)},
      // A leap second rounds up like any second from 55 on.
      {Reading(2016, 12, 31, 23, 59, 60), Reading(2017, 1, 1, 0, 0, 0)},
  };
  for (const RoundCase& c : cases) {
    const ClockReading got = RoundToMinute(c.reading);
    EXPECT_EQ(got.year, c.rounded.year);
    EXPECT_EQ(got.month, c.rounded.month);
    EXPECT_EQ(got.day, c.rounded.day);
    EXPECT_EQ(got.hour, c.rounded.hour);
    EXPECT_EQ(got.minute, c.rounded.minute);
    EXPECT_EQ(got.second, 0);
  }
}

// The offset is local minus UTC of the rounded readings, also across a year end.
TEST(DateTimeLines, UtcOffsetMinutes) {
  EXPECT_EQ(UtcOffsetMinutes(ClockAt(Reading(2026, 1, 1, 3, 0, 56), 210)), 210);
  EXPECT_EQ(UtcOffsetMinutes(ClockAt(Reading(2026, 12, 31, 20, 0, 0), -300)), -300);
  EXPECT_EQ(UtcOffsetMinutes(ClockAt(Reading(2024, 3, 1, 0, 10, 0), 840)), 840);
  EXPECT_EQ(UtcOffsetMinutes(ClockAt(Reading(2026, 7, 15, 12, 0, 0), 0)), 0);
}

}  // namespace
}  // namespace zl
