// The report archive reader over arbitrary file contents. Besides crashes and
// undefined behaviour it checks that a report it finds lies 3 h +- 10 min before the
// observation and holds a positive station pressure.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/civil_calendar.h"
#include "observation/report_archive.h"

namespace {

// One in-memory file for all runs, reached through its /proc path.
struct MemoryFile {
  int fd = -1;
  std::string path;
  MemoryFile() {
    fd = ::memfd_create("report", 0);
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
  // 3 hours after the seed report's time, 13 December 2026 10:35 UTC.
  const std::int64_t now = zl::DaysFromCivil(2026, 12, 13) * 1440 + 13 * 60 + 35;
  const std::optional<zl::ArchivedPressure> found = zl::FindEarlierPressure(file.path, now);
  if (found && (!zl::IsTendencyPartner(found->utcMinute, now) || found->qfeTenths <= 0)) {
    std::abort();
  }
  return 0;
}
