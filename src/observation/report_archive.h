#pragma once
// The report file as the observer's archive: the station pressure of this station's
// report made three hours before an observation, for the pressure tendency. Only
// reads. The rule that chooses the earlier report is written here once; the window's
// reader and the batch tool's row history both follow it:
//
//   Among the whole reports of this station (its name, elevation, latitude and
//   longitude as the report writes them) with a measured station pressure whose UTC
//   time lies 3 h +- 10 min before the observation, the one nearest to 3 h; of two
//   as near, the one written last. Reports out of time order never end the search;
//   only the last kTendencyReportsRead reports of the file, within its last
//   kTendencyBytesRead bytes, are looked at (in the batch tool, whose rows stand for
//   the reports, every row of the input).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time_lines.h"
#include "observation/read_only_file.h"
#include "observation/report_append.h"
#include "observation/station_record.h"

namespace zl {

// The tendency compares with an observation 3 hours earlier, give or take 10 minutes.
inline constexpr std::int64_t kTendencyMinutes = 180;
inline constexpr std::int64_t kTendencyToleranceMinutes = 10;

// How far back the search goes. 2048 reports are 85 days of reports every 3 hours of
// one station, or 21 days of hourly reports of four stations writing to one file; at
// 1,789 bytes a report they take 3.5 MiB, within the 4 MiB read at most, which the
// reader goes through in a few milliseconds (bench/archive_bench.cpp) however large
// the file is.
inline constexpr std::size_t kTendencyReportsRead = 2048;
inline constexpr std::int64_t kTendencyBytesRead = std::int64_t{4} * 1024 * 1024;

// The earlier reports the coded groups look for, each at its offset before the
// observation, give or take kTendencyToleranceMinutes: the tendency's 3 hours, and
// the hourly reports between, whose pressures give the tendency's characteristic.
inline constexpr std::int64_t kHourlyMinutes = 60;
// The temperature 12 hours earlier comes from the report of 12 hours before, by the
// same rule.
inline constexpr std::int64_t kT12Minutes = 720;

// True when an observation at `earlierMinute` may stand for the one `offsetMinutes`
// before one at `minute` (minutes of UTC): within 10 minutes of it, both ends included.
constexpr bool IsPartnerAt(std::int64_t earlierMinute, std::int64_t minute,
                           std::int64_t offsetMinutes) {
  const std::int64_t gap = minute - earlierMinute;
  return gap >= offsetMinutes - kTendencyToleranceMinutes &&
         gap <= offsetMinutes + kTendencyToleranceMinutes;
}

// Of two partners at `offsetMinutes` before an observation at `minute`, whether
// `candidateMinute` is taken over `keptMinute`: it lies nearer to the offset, or as
// near and was written after the kept one (`candidateWrittenLater`).
constexpr bool TakesOverAt(std::int64_t candidateMinute, bool candidateWrittenLater,
                           std::int64_t keptMinute, std::int64_t minute,
                           std::int64_t offsetMinutes) {
  const auto away = [minute, offsetMinutes](std::int64_t earlier) {
    const std::int64_t off = minute - earlier - offsetMinutes;
    return off < 0 ? -off : off;
  };
  return away(candidateMinute) < away(keptMinute) ||
         (away(candidateMinute) == away(keptMinute) && candidateWrittenLater);
}

// The rule at 3 hours, for the tendency: 2 h 50 to 3 h 10 before.
constexpr bool IsTendencyPartner(std::int64_t earlierMinute, std::int64_t minute) {
  return IsPartnerAt(earlierMinute, minute, kTendencyMinutes);
}
constexpr bool TakesOverAsPartner(std::int64_t candidateMinute, bool candidateWrittenLater,
                                  std::int64_t keptMinute, std::int64_t minute) {
  return TakesOverAt(candidateMinute, candidateWrittenLater, keptMinute, minute,
                     kTendencyMinutes);
}

// Minutes from 1970-01-01 00:00 UTC of a UTC clock reading, rounded to the minute as
// the report's time is.
std::int64_t UtcMinuteOf(const ClockReading& utc);

// A station as its report writes it on lines 9 to 12: the name (24 characters), the
// elevation (6) and the degrees and minutes of latitude and longitude (2 each), each
// text as wide as its field.
struct ReportStation {
  std::array<char, 24 + 6 + 4 * 2> texts{};
  friend bool operator==(const ReportStation&, const ReportStation&) = default;
};

// The station of a report written for `station`.
ReportStation ReportStationOf(const StationRecord& station);

// One whole report's station, time and station pressure.
struct ArchivedReport {
  ReportStation station;
  std::int64_t utcMinute = 0;
  // QFE in tenths of a hectopascal; nothing when the report's QFE was computed
  // without a barometer (mode None, "Computed QFE"): it is no measured pressure.
  std::optional<std::int32_t> qfeTenths;
  // The dry bulb as line 14 shows it ("20.0", "-1.5"); empty when the line does not
  // hold a decimal there.
  std::string dryBulb;
};

// The 31 lines of one report (without their line ends): its station, its UTC time from
// the date and time lines and its QFE from the line the barometer mode writes it on;
// nothing when a line does not hold what a whole report holds there.
std::optional<ArchivedReport> ReadArchivedReport(const std::string_view (&lines)[31]);

// The station pressure chosen for a tendency.
struct ArchivedPressure {
  std::int64_t utcMinute = 0;
  std::int32_t qfeTenths = 0;  // QFE in tenths of a hectopascal
};

// The pressure the rule above chooses in the file at `path` for an observation of
// `station` at `utcMinute`, read from the end of the file backwards in blocks, so
// memory stays a few kilobytes however long the file is. Lines end in CR LF (as the
// program writes them) or LF alone. Pieces that are not whole reports (torn by a
// crash, typed by hand) are skipped. Only a regular file is read: the open never
// waits (a FIFO is refused at once). Nothing when the file is missing, unreadable or
// holds no such report; `why` (when given) then receives the reason a file that is
// there could not be read, and is left empty when it was read or is missing. A read
// that another program's lock keeps out (Windows) is made again as an append waits
// for its lock, through `wait` up to wait.lockLimit (ReadWhenUnlocked); then the
// reason is kLockHeldReason.
std::optional<ArchivedPressure> FindEarlierPressure(const std::string& path,
                                                    const ReportStation& station,
                                                    std::int64_t utcMinute,
                                                    std::string* why = nullptr,
                                                    const AppendWait& wait = {});

// Makes `read` until it gives the bytes or fails, while another program's lock keeps
// them out waiting for the turn through `wait` up to wait.lockLimit, with the lock's
// notice for `path`: Locked once the limit has passed.
ReadOutcome ReadWhenUnlocked(const std::function<ReadOutcome()>& read, const AppendWait& wait,
                             std::string_view path);

// The station pressures the same rule chooses, in one read of the file, at 3 hours
// (the tendency) and at 2 hours and 1 hour before (the tendency's characteristic):
// the one at 3 hours is always the one FindEarlierPressure gives; `why` and `wait` as
// there.
struct EarlierPressures {
  std::optional<ArchivedPressure> threeHours;
  std::optional<ArchivedPressure> twoHours;
  std::optional<ArchivedPressure> oneHour;
};
EarlierPressures FindEarlierPressures(const std::string& path, const ReportStation& station,
                                      std::int64_t utcMinute, std::string* why = nullptr,
                                      const AppendWait& wait = {});

// The dry bulb of the report the same rule chooses at 12 hours before an observation of
// `station` at `utcMinute` (any whole report, in any barometer mode), for the
// temperature 12 hours earlier; `why` and `wait` as for FindEarlierPressure.
struct ArchivedDryBulb {
  std::int64_t utcMinute = 0;
  std::string text;  // as the report shows it, without blanks
};
std::optional<ArchivedDryBulb> FindDryBulb12HoursBefore(const std::string& path,
                                                        const ReportStation& station,
                                                        std::int64_t utcMinute,
                                                        std::string* why = nullptr,
                                                        const AppendWait& wait = {});

}  // namespace zl
