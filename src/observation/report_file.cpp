// Appending a finished report to the report file.

#include "observation/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace zl {

// Appends `bytes` after the last byte of the file at `path`, creating it when
// missing. An existing last line without its line end gets CR LF first, so no
// earlier line changes. On any failure the file is cut back to its former size.
bool AppendToFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return false;
  }
  const bool regular = S_ISREG(info.st_mode);
  const off_t formerSize = regular ? info.st_size : 0;

  std::string_view lineEnd;
  if (formerSize > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, formerSize - 1) != 1) {
      ::close(fd);
      return false;
    }
    if (last == '\r') {
      lineEnd = "\n";
    } else if (last != '\n') {
      lineEnd = "\r\n";
    }
  }
  std::string out;
  out.reserve(lineEnd.size() + bytes.size());
  out.append(lineEnd);
  out.append(bytes);

  bool ok = true;
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pwrite(fd, out.data() + done, out.size() - done,
                               formerSize + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!ok && regular) {
    static_cast<void>(::ftruncate(fd, formerSize));
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (regular) {
      static_cast<void>(::truncate(path.c_str(), formerSize));
    }
  }
  return ok;
}

}  // namespace zl
