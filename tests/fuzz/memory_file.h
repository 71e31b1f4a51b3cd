// For fuzz targets whose parser reads a file by its path: one in-memory file for all
// runs, reached through its /proc path, that holds the run's bytes.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace zl::fuzz {

// The path of the in-memory file, which now holds exactly `bytes`.
inline const std::string& MemoryFileHolding(const std::uint8_t* bytes, std::size_t size) {
  struct MemoryFile {
    int fd = ::memfd_create("fuzz-input", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);
  };
  static const MemoryFile file;
  if (file.fd < 0 || ::ftruncate(file.fd, 0) != 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(file.fd, bytes + done, size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  return file.path;
}

}  // namespace zl::fuzz
