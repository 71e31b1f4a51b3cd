#pragma once
// The four fixed-width date and time texts, composed from one clock reading.

#include <cstdint>

#include "fields/fixed_text.h"

namespace zl {

struct ClockReading {
  std::int32_t year, month, day, hour, minute, second;
};

// One instant as the computer's clock gives it: the local date-time and the UTC
// date-time of the same instant. The shell's seam reads it from the system clock.
struct ClockInstant {
  ClockReading local;
  ClockReading utc;
};

struct DateTimeLines {
  FixedText<16> weekLine;
  FixedText<31> solarLine;
  FixedText<31> gregorianLine;
  FixedText<43> timeLine;
};

DateTimeLines BuildDateTimeLines(const ClockInstant& instant);

// "HH:MM:SS" of the clock's own local reading, as the run loop shows it.
FixedText<8> LocalTimeWithSeconds(const ClockInstant& instant);

}  // namespace zl
