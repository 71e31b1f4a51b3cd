// The report archive reader over arbitrary file contents. Besides crashes and
// undefined behaviour it checks that a report it finds is of this station, lies
// 3 h +- 10 min before the observation and holds a positive station pressure.
//
// The input is a small recipe for a larger file, so that one input holds several
// reports and puts the reader's 64 KiB block boundary anywhere in them:
//   byte 0:    bits 0-2 the text's copies less one (1 to 8); bits 3-7 the
//              observation's minute, 40 minutes before to 115 after the seed
//              report's time plus 3 hours, in steps of 5
//   bytes 1-2: the number of empty lines (CR LF) after the copies, 0 to 65535
//   byte 3:    minutes (-128 to 127) by which each copy's UTC time ("UTC : (HH:MM)",
//              its first) lies after the copy before it, so that copies are reports
//              of different times: nearer, farther, tied, out of order
//   the rest:  the text, written that many times one after the other.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/civil_calendar.h"
#include "memory_file.h"
#include "observation/coded_groups.h"
#include "observation/report_archive.h"

namespace {

// The station of the seed reports.
const zl::ReportStation& Station() {
  static const zl::ReportStation station = [] {
    zl::StationRecord record;
    record.nameText = "Tessavar Synoptic";
    record.elevationText = "   0.0";
    record.latitudeDegreesText = "35";
    record.latitudeMinutesText = "41";
    record.longitudeDegreesText = "51";
    record.longitudeMinutesText = "19";
    return zl::ReportStationOf(record);
  }();
  return station;
}

// Moves the first "UTC : (HH:MM)" of `text` by `minutes`, within the day.
void MoveUtcTime(std::string& text, int minutes) {
  constexpr std::string_view kMark = "UTC : (";
  const std::size_t at = text.find(kMark);
  if (at == std::string::npos || at + kMark.size() + 5 > text.size()) return;
  char* time = text.data() + at + kMark.size();
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(time[0]) || !digit(time[1]) || time[2] != ':' || !digit(time[3]) || !digit(time[4])) {
    return;
  }
  const int now = ((time[0] - '0') * 10 + (time[1] - '0')) * 60 + (time[3] - '0') * 10 +
                  (time[4] - '0');
  const int moved = ((now + minutes) % 1440 + 1440) % 1440;
  time[0] = static_cast<char>('0' + moved / 600);
  time[1] = static_cast<char>('0' + moved / 60 % 10);
  time[3] = static_cast<char>('0' + moved % 60 / 10);
  time[4] = static_cast<char>('0' + moved % 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t copies = 1U + (bytes[0] & 7U);
  const std::size_t emptyLines = (std::size_t{bytes[1]} << 8U) | bytes[2];
  const int step = static_cast<std::int8_t>(bytes[3]);
  std::string text(reinterpret_cast<const char*>(bytes) + 4, size - 4);
  static std::string file;
  file.clear();
  for (std::size_t copy = 0; copy < copies; ++copy) {
    if (copy > 0) MoveUtcTime(text, step);
    file += text;
  }
  for (std::size_t line = 0; line < emptyLines; ++line) file += "\r\n";
  const std::string& path =
      zl::fuzz::MemoryFileHolding(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  // Around 3 hours after the seed report's time, 13 December 2026 10:35 UTC.
  const std::int64_t now =
      zl::DaysFromCivil(2026, 12, 13) * 1440 + 13 * 60 + 35 - 40 + 5 * (bytes[0] >> 3U);
  std::string why;
  const std::optional<zl::ArchivedPressure> found =
      zl::FindEarlierPressure(path, Station(), now, &why);
  if (found && (!zl::IsTendencyPartner(found->utcMinute, now) || found->qfeTenths <= 0)) {
    std::abort();
  }
  if (!why.empty()) std::abort();  // a regular file in memory is always read
  // The hourly reports and the one 12 hours before, by the same reading.
  const zl::EarlierPressures hourly = zl::FindEarlierPressures(path, Station(), now, &why);
  if (hourly.threeHours.has_value() != found.has_value() ||
      (hourly.oneHour && !zl::IsPartnerAt(hourly.oneHour->utcMinute, now, zl::kHourlyMinutes)) ||
      (hourly.twoHours &&
       !zl::IsPartnerAt(hourly.twoHours->utcMinute, now, 2 * zl::kHourlyMinutes))) {
    std::abort();
  }
  const std::optional<zl::ArchivedDryBulb> dryBulb =
      zl::FindDryBulb12HoursBefore(path, Station(), now + 9 * 60, &why);
  if (dryBulb && (!zl::IsPartnerAt(dryBulb->utcMinute, now + 9 * 60, zl::kT12Minutes) ||
                  !zl::TenThousandths(dryBulb->text))) {
    std::abort();
  }
  if (!why.empty()) std::abort();
  return 0;
}
