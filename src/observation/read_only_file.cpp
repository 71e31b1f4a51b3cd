// Opening a file only to read it: the POSIX form. O_NONBLOCK makes the open of a FIFO
// with no writer return at once instead of waiting for one.

#include "observation/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zl {

bool OpenReadOnlyFile(const std::string& path, ReadOnlyFile& file, std::string* why) {
  file = ReadOnlyFile{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (why != nullptr) *why = errno == ENOENT ? "" : std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    if (why != nullptr) *why = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    if (why != nullptr) *why = kNotRegularFileReason;
    ::close(fd);
    return false;
  }
  file.handle = fd;
  file.size = static_cast<std::int64_t>(status.st_size);
  return true;
}

ReadOutcome ReadAt(const ReadOnlyFile& file, std::int64_t offset, char* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(static_cast<int>(file.handle), bytes + done, count - done,
                                static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return ReadOutcome::Failed;
    done += static_cast<std::size_t>(got);
  }
  return ReadOutcome::Done;
}

void CloseReadOnlyFile(ReadOnlyFile& file) {
  if (file.handle >= 0) ::close(static_cast<int>(file.handle));
  file.handle = -1;
}

}  // namespace zl
