// The system clock: one second read as local and as UTC date-time, with the computer's
// own time zone.

#include "shell/system_clock.h"

namespace zl {
namespace {

ClockReading ReadingOf(const std::tm& t) {
  return ClockReading{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

ClockInstant ClockInstantFromTime(std::time_t seconds) {
  std::tm local{};
  std::tm utc{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
  gmtime_s(&utc, &seconds);
#else
  localtime_r(&seconds, &local);
  gmtime_r(&seconds, &utc);
#endif
  return ClockInstant{ReadingOf(local), ReadingOf(utc)};
}

ClockInstant ReadSystemClock() { return ClockInstantFromTime(std::time(nullptr)); }

}  // namespace zl
