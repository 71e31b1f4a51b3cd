// observed_at: ISO 8601 local date-time with its UTC offset into one clock instant.

#include "observed_at.h"

#include <gtest/gtest.h>

#include <string>

namespace zl::batch {
namespace {

bool Same(const ClockReading& a, const ClockReading& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

TEST(ObservedAt, LocalAndUtcOfTheSameInstant) {
  struct Case {
    const char* text;
    ClockReading local;
    ClockReading utc;
  };
  const Case cases[] = {
      {"2004-11-22T14:05:33+03:30", {2004, 11, 22, 14, 5, 33}, {2004, 11, 22, 10, 35, 33}},
      {"2004-11-22 14:05:33+0330", {2004, 11, 22, 14, 5, 33}, {2004, 11, 22, 10, 35, 33}},
      {"2004-06-10T02:15:58+04:30", {2004, 6, 10, 2, 15, 58}, {2004, 6, 9, 21, 45, 58}},
      {"2005-01-01T01:00:00+04", {2005, 1, 1, 1, 0, 0}, {2004, 12, 31, 21, 0, 0}},
      {"2004-02-28T22:30+00:00", {2004, 2, 28, 22, 30, 0}, {2004, 2, 28, 22, 30, 0}},
      {"2004-02-28T22:30:00-02:00", {2004, 2, 28, 22, 30, 0}, {2004, 2, 29, 0, 30, 0}},
      {"2003-02-28T22:30:00-02:00", {2003, 2, 28, 22, 30, 0}, {2003, 3, 1, 0, 30, 0}},
      {"2004-12-31T23:59:59.999Z", {2004, 12, 31, 23, 59, 59}, {2004, 12, 31, 23, 59, 59}},
      // The widest offsets of civil time, either way.
      {"2004-11-22T14:05:33+14:00", {2004, 11, 22, 14, 5, 33}, {2004, 11, 22, 0, 5, 33}},
      {"2004-11-22T14:05:33-14:00", {2004, 11, 22, 14, 5, 33}, {2004, 11, 23, 4, 5, 33}},
  };
  for (const Case& c : cases) {
    ClockInstant instant{};
    std::string why;
    ASSERT_TRUE(ParseObservedAt(c.text, instant, why)) << c.text << ": " << why;
    EXPECT_TRUE(Same(instant.local, c.local)) << c.text;
    EXPECT_TRUE(Same(instant.utc, c.utc)) << c.text;
  }
}

TEST(ObservedAt, RejectsWithAReason) {
  struct Case {
    const char* text;
    const char* reasonPart;
  };
  const Case cases[] = {
      {"2004-11-22T14:05:33", "no UTC offset"},
      {"2004-11-22", "ISO 8601"},
      {"22/11/2004 14:05", "ISO 8601"},
      {"2004-11-22T14:05:33+03:30 ", "ISO 8601"},
      {"2004-11-22T14:05:33+3:30", "ISO 8601"},
      {"2003-02-29T10:00:00Z", "no such date"},
      {"2004-13-01T10:00:00Z", "no such date"},
      {"2004-11-22T24:00:00Z", "no such time"},
      {"2004-11-22T14:60:00Z", "no such time"},
      {"2004-11-22T14:05:60Z", "no such time"},
      {"2004-11-22T14:05:33+18:00", "UTC offset +18:00 out of range (at most 14:00 either way)"},
      {"2004-11-22T14:05:33-1401", "UTC offset -1401 out of range"},
      {"2004-11-22T14:05:33+03:75", "offset"},
      {"1900-01-01T00:00:00Z", "1917 to 3833"},
      {"", "ISO 8601"},
  };
  for (const Case& c : cases) {
    ClockInstant instant{};
    std::string why;
    EXPECT_FALSE(ParseObservedAt(c.text, instant, why)) << c.text;
    EXPECT_NE(why.find(c.reasonPart), std::string::npos) << c.text << ": " << why;
  }
}

}  // namespace
}  // namespace zl::batch
