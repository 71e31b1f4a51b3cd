#pragma once
// The system clock as the program reads it (no window, no sound: the batch tool
// uses it too).

#include <ctime>

#include "calendar/date_time_lines.h"

namespace zl {

// The local and the UTC date-time of one second of the system clock.
ClockInstant ClockInstantFromTime(std::time_t seconds);
ClockInstant ReadSystemClock();

}  // namespace zl
