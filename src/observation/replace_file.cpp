// Replacing a whole file, POSIX form: mkstemp beside it, write, fsync, rename.

#include "observation/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zl {

namespace {

void SetError(std::string* error, std::string_view text) {
  if (error != nullptr) error->assign(text);
}

void SetSystemError(std::string* error, int number) {
  if (error != nullptr) error->assign(std::strerror(number));
}

// Only a regular file that someone may write (or nothing yet) may be replaced.
bool MayReplace(const std::string& path, mode_t& mode, std::string* error) {
  struct stat info {};
  mode = 0644;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    SetSystemError(error, errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    SetError(error, "a folder of that name is in the way");
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, "not a regular file");
    return false;
  }
  // A file that no one may write was made read-only on purpose: it is kept.
  if ((info.st_mode & 0222) == 0) {
    SetError(error, "the file is read-only");
    return false;
  }
  mode = info.st_mode & 07777;
  return true;
}

}  // namespace

bool WriteBesideFile(const std::string& path, std::string_view bytes,
                     PendingReplacement& pending, std::string* error) {
  pending = PendingReplacement{path, {}};
  mode_t mode = 0644;
  if (!MayReplace(path, mode, error)) return false;

  std::vector<char> name(path.begin(), path.end());
  for (const char c : std::string_view(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    SetSystemError(error, errno);
    return false;
  }
  pending.temporaryPath = name.data();

  int number = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      number = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (number == 0 && ::fchmod(fd, mode) != 0) number = errno;
  if (number == 0 && ::fsync(fd) != 0) number = errno;
  if (::close(fd) != 0 && number == 0) number = errno;
  if (number != 0) {
    SetSystemError(error, number);
    DiscardReplacement(pending);
    return false;
  }
  return true;
}

bool CommitReplacement(PendingReplacement& pending, std::string* error) {
  if (pending.temporaryPath.empty()) {
    SetError(error, "nothing was written");
    return false;
  }
  mode_t mode = 0;
  if (!MayReplace(pending.path, mode, error)) {
    DiscardReplacement(pending);
    return false;
  }
  if (::rename(pending.temporaryPath.c_str(), pending.path.c_str()) != 0) {
    SetSystemError(error, errno);
    DiscardReplacement(pending);
    return false;
  }
  pending.temporaryPath.clear();
  return true;
}

void DiscardReplacement(PendingReplacement& pending) {
  if (!pending.temporaryPath.empty()) {
    ::unlink(pending.temporaryPath.c_str());
    pending.temporaryPath.clear();
  }
}

}  // namespace zl
