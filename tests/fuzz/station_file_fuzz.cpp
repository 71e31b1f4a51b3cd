// The station file reader over arbitrary file contents. Besides crashes and
// undefined behaviour it checks that every accepted file gives a record within
// the station limits.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "shell/station_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string& path = zl::fuzz::MemoryFileHolding(bytes, size);
  const std::optional<zl::StationRecord> station = zl::ReadStationFile(path);
  if (!station) return 0;
  const bool inLimits =
      !station->name.Slice<1, 20>().IsBlank() && station->elevation > -100.0F &&
      station->elevation < 6000.0F && station->latitudeMinutes >= 0 &&
      station->latitudeMinutes < 60 && station->latitudeDdmm > 2503 &&
      station->latitudeDdmm < 3947 && station->longitudeMinutes >= 0 &&
      station->longitudeMinutes < 60 && station->longitudeDdmm > 4405 &&
      station->longitudeDdmm < 6318 &&
      station->latitudeDdmm == station->latitudeDegrees * 100 + station->latitudeMinutes &&
      station->longitudeDdmm == station->longitudeDegrees * 100 + station->longitudeMinutes;
  if (!inLimits) std::abort();
  return 0;
}
