// The report archive reader over arbitrary file contents. Besides crashes and
// undefined behaviour it checks that a report it finds lies 3 h +- 10 min before the
// observation and holds a positive station pressure.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/civil_calendar.h"
#include "memory_file.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string& path = zl::fuzz::MemoryFileHolding(bytes, size);
  // 3 hours after the seed report's time, 13 December 2026 10:35 UTC.
  const std::int64_t now = zl::DaysFromCivil(2026, 12, 13) * 1440 + 13 * 60 + 35;
  const std::optional<zl::ArchivedPressure> found = zl::FindEarlierPressure(path, Station(), now);
  if (found && (!zl::IsTendencyPartner(found->utcMinute, now) || found->qfeTenths <= 0)) {
    std::abort();
  }
  return 0;
}
