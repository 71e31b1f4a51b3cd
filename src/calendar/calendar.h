#pragma once
// Gregorian <-> solar Hijri conversion with the weekday (1 = Saturday).
// Years 1917-3833 are Gregorian input, 1295-1916 solar input; anything else,
// months outside 1-12, days below 1 or beyond the month give InvalidDate.

#include <cstdint>

namespace zl {

inline constexpr std::int32_t InvalidDate = 99999;

// The Gregorian years the conversion takes (and so the clock years whose solar date
// and weekday can be shown).
inline constexpr std::int32_t kFirstConvertibleYear = 1917;
inline constexpr std::int32_t kLastConvertibleYear = 3833;

struct CalendarDate {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::int32_t weekday;
};

CalendarDate ConvertCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace zl
