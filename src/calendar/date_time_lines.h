#pragma once
// The four fixed-width date and time texts, composed from one clock reading.

#include <cstdint>
#include <string_view>

#include "fields/fixed_text.h"

namespace zl {

struct ClockReading {
  std::int32_t year, month, day, hour, minute, second;
  bool operator==(const ClockReading&) const = default;
};

// One instant as the computer's clock gives it: the local date-time and the UTC
// date-time of the same instant. The shell's seam reads it from the system clock,
// so every field is a valid civil date-time (second 60 for a leap second).
struct ClockInstant {
  ClockReading local;
  ClockReading utc;
  bool operator==(const ClockInstant&) const = default;
};

struct DateTimeLines {
  FixedText<16> weekLine;
  FixedText<31> solarLine;
  FixedText<31> gregorianLine;
  FixedText<43> timeLine;
};

// Weekday, solar and Gregorian date and the local and UTC time of one clock
// reading, both rounded to the minute (RoundToMinute). A local year outside
// 1917-3833 leaves the weekday name and the solar day, month and year blank.
DateTimeLines BuildDateTimeLines(const ClockInstant& instant);

// "HH:MM:SS" of the clock's own local reading, as the run loop shows it.
FixedText<8> LocalTimeWithSeconds(const ClockInstant& instant);

// A clock reading rounded to the minute: 5 seconds are added to the whole
// date-time and the seconds then dropped, carrying into hour, day, month and year
// by the civil calendar the clock keeps (23:59:57 on 31 December -> 00:00 on
// 1 January of the next year). The seconds of the result are 0.
ClockReading RoundToMinute(const ClockReading& reading);

// How far local time is ahead of UTC, in minutes: the rounded local reading minus
// the rounded UTC reading of the same instant (+210 for +3:30, -300 five hours west).
std::int64_t UtcOffsetMinutes(const ClockInstant& instant);

// The month (1 to 12) whose Gregorian name the date lines write in 11 columns,
// "December   " -> 12; 0 for any other text.
std::int32_t GregorianMonthOfName(std::string_view name);

}  // namespace zl
