#pragma once
// The report file as the observer's archive: the station pressure of the report made
// three hours before an observation, for the pressure tendency. Only reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time_lines.h"

namespace zl {

// The tendency compares with an observation 3 hours earlier, give or take 10 minutes.
inline constexpr std::int64_t kTendencyMinutes = 180;
inline constexpr std::int64_t kTendencyToleranceMinutes = 10;

// True when an observation at `earlierMinute` may serve the tendency of one at
// `minute` (minutes of UTC): 2 h 50 to 3 h 10 before it, both ends included.
constexpr bool IsTendencyPartner(std::int64_t earlierMinute, std::int64_t minute) {
  const std::int64_t gap = minute - earlierMinute;
  return gap >= kTendencyMinutes - kTendencyToleranceMinutes &&
         gap <= kTendencyMinutes + kTendencyToleranceMinutes;
}

// Minutes from 1970-01-01 00:00 UTC of a UTC clock reading, rounded to the minute as
// the report's time is.
std::int64_t UtcMinuteOf(const ClockReading& utc);

// One whole report's time and station pressure.
struct ArchivedPressure {
  std::int64_t utcMinute = 0;
  std::int32_t qfeTenths = 0;  // QFE in tenths of a hectopascal
};

// The 31 lines of one report (without their CR LF): its UTC time from the date and
// time lines and its QFE from the line the barometer mode writes it on; nothing when
// a line does not hold what a whole report holds there.
std::optional<ArchivedPressure> PressureOfReport(const std::string_view (&lines)[31]);

// The latest whole report of the file at `path` whose UTC time lies 3 h +- 10 min
// before `utcMinute`, read from the end of the file backwards in blocks, so memory
// stays a few kilobytes however long the file is. Pieces that are not whole reports
// (torn by a crash, typed by hand) are skipped. Reading stops at the start of the
// file, or at a whole report more than a day older than the 3 hours sought. Nothing
// when the file is missing or unreadable or holds no such report.
std::optional<ArchivedPressure> FindEarlierPressure(const std::string& path,
                                                    std::int64_t utcMinute);

}  // namespace zl
