// The station file reader over arbitrary file contents. Besides crashes and
// undefined behaviour it checks that every accepted file gives a record within
// the station limits.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/station_file.h"

namespace {

// One in-memory file for all runs, reached through its /proc path.
struct MemoryFile {
  int fd = -1;
  std::string path;
  MemoryFile() {
    fd = ::memfd_create("station", 0);
    if (fd < 0) std::abort();
    path = "/proc/self/fd/" + std::to_string(fd);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const MemoryFile file;
  if (::ftruncate(file.fd, 0) != 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(file.fd, bytes + done, size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  const std::optional<zl::StationRecord> station = zl::ReadStationFile(file.path);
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
