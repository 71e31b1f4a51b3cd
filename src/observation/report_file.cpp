// Appending a finished report to the report file: append mode, an exclusive
// advisory lock around the whole append (waited for only so long), and a cut-back that touches only this
// append's own bytes. The guarantees are listed in report_file.h.

#include "observation/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
  if (error == nullptr) return;
  error->assign(number == EPIPE ? std::string(kReaderClosedReason) : std::strerror(number));
  if (number == EACCES) error->append(" (the report file must be readable and writable)");
}

struct OpenedReport {
  int fd = -1;
  bool regular = false;
  struct stat info {};
};

// Opens `path` for appending. A FIFO without a reader fails with ENXIO at once on
// each try, so it is tried again until a reader comes or wait.readerLimit passes. A
// regular file is opened for reading as well, for the check of its last byte. Writes
// made through the descriptor block as usual.
bool OpenForAppend(const std::string& path, OpenedReport& opened, std::string* error,
                   const AppendWait& wait) {
  constexpr int kCommon = O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  struct stat before {};
  const bool exists = ::stat(path.c_str(), &before) == 0;
  // A FIFO opened for reading too would be its own reader: never refused, and
  // writes would fill it and wait for ever. Anything not regular is opened for
  // writing only.
  const int mode = exists && !S_ISREG(before.st_mode) ? O_WRONLY : O_RDWR | O_CREAT;
  int fd = -1;
  int number = 0;
  const auto tryOpen = [&] {
    fd = ::open(path.c_str(), mode | kCommon, 0644);
    number = fd < 0 ? errno : 0;
    if (fd >= 0) return Attempt::Done;
    return number == ENXIO || number == EINTR ? Attempt::Again : Attempt::Failed;
  };
  const bool fifo = exists && S_ISFIFO(before.st_mode);
  const Waited waited =
      WaitForTurn(tryOpen, fifo ? wait.readerLimit : std::chrono::milliseconds{0}, wait,
                  ReaderNotice(path));
  if (waited != Waited::Done) {
    if (number == ENXIO && fifo) {
      SetError(error, kNoReaderReason);
    } else {
      SetSystemError(error, number);
    }
    return false;
  }
  if (::fstat(fd, &opened.info) != 0) {
    SetSystemError(error, errno);
    ::close(fd);
    return false;
  }
  opened.regular = S_ISREG(opened.info.st_mode);
  if (mode != O_WRONLY && !opened.regular) {
    // Replaced by something else between the look and the open.
    ::close(fd);
    SetError(error, "the report file changed while it was being opened");
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    SetSystemError(error, errno);
    ::close(fd);
    return false;
  }
  opened.fd = fd;
  return true;
}

// Writes the pieces one after the other with as few write calls as the system
// allows: one gathered write, unless it writes less than asked. Returns the bytes
// written; `number` gets the errno of a failure (0 when all were written).
std::size_t WriteAll(int fd, std::span<const std::string_view> pieces, int& number) {
  number = 0;
  std::vector<iovec> parts;
  parts.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    if (!piece.empty()) parts.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  // More pieces than one gathered write takes are put together first.
  std::string joined;
  if (parts.size() > static_cast<std::size_t>(IOV_MAX)) {
    const std::string_view whole = JoinedForOneWrite({}, pieces, joined);
    parts.assign(1, {const_cast<char*>(whole.data()), whole.size()});
  }
  std::size_t done = 0;
  std::size_t first = 0;  // the first part not yet written whole
  while (first < parts.size()) {
    const ssize_t n =
        ::writev(fd, parts.data() + first, static_cast<int>(parts.size() - first));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      number = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
    // Past the parts written whole, and into the one written in part.
    for (auto rest = static_cast<std::size_t>(n); rest > 0;) {
      iovec& part = parts[first];
      const std::size_t taken = std::min(rest, part.iov_len);
      part.iov_base = static_cast<char*>(part.iov_base) + taken;
      part.iov_len -= taken;
      rest -= taken;
      if (part.iov_len == 0) ++first;
    }
  }
  return done;
}

std::size_t SizeOf(std::span<const std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  return size;
}

// Takes the exclusive lock, waiting up to wait.lockLimit for another holder.
bool LockExclusive(int fd, const std::string& path, const AppendWait& wait, std::string* error) {
  int number = 0;
  const auto tryLock = [&] {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::Done;
    number = errno;
    return number == EWOULDBLOCK || number == EINTR ? Attempt::Again : Attempt::Failed;
  };
  switch (WaitForTurn(tryLock, wait.lockLimit, wait, LockNotice(path))) {
    case Waited::Done:
      return true;
    case Waited::Failed:
      SetSystemError(error, number);
      return false;
    case Waited::TimedOut:
      SetError(error, kLockHeldReason);
      return false;
  }
  return false;
}

// The lock taken again after a failed close, for the cut-back: waited for as long
// as it is held, since the bytes are already in the file and must be taken out.
bool LockExclusiveAgain(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Cuts the file back to `start` when its end is still the end of this append's
// bytes, which began at `start` and are `written` long. Called with the lock held.
void CutBackOwnBytes(int fd, off_t start, std::size_t written) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return;
  const off_t ownEnd = start + static_cast<off_t>(written);
  // In append mode the offset stands just after this process's last byte.
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (now.st_size == ownEnd && offset == ownEnd) {
    static_cast<void>(::ftruncate(fd, start));
  }
}

// A regular file: under the lock, the last byte is checked, the bytes are written
// at the end and, on failure, cut back.
bool AppendToRegular(const std::string& path, OpenedReport& opened,
                     std::span<const std::string_view> pieces, std::string* error,
                     const AppendWait& wait) {
  const int fd = opened.fd;
  if (!LockExclusive(fd, path, wait, error)) {
    ::close(fd);
    return false;
  }
  struct stat locked {};
  if (::fstat(fd, &locked) != 0) {
    SetSystemError(error, errno);
    ::close(fd);
    return false;
  }
  const off_t start = locked.st_size;

  char last = '\n';
  if (start > 0 && ::pread(fd, &last, 1, start - 1) != 1) {
    SetSystemError(error, errno);
    ::close(fd);
    return false;
  }
  std::vector<std::string_view> out;
  out.reserve(pieces.size() + 1);
  out.push_back(LineEndBefore(start == 0, last));
  out.insert(out.end(), pieces.begin(), pieces.end());
  const std::size_t size = SizeOf(out);

  int number = 0;
  const std::size_t written = WriteAll(fd, out, number);
  if (written != size) {
    CutBackOwnBytes(fd, start, written);
    SetSystemError(error, number);
    ::close(fd);  // releases the lock
    return false;
  }
  if (::close(fd) == 0) return true;

  // The system reported the bytes lost only at close (a network file system does).
  // The lock went with the descriptor: take it again and cut back only if nothing
  // was appended since and the file is still the same one.
  const int closeError = errno;
  SetSystemError(error, closeError);
  const int again = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (again < 0) return false;
  struct stat now {};
  if (LockExclusiveAgain(again) && ::fstat(again, &now) == 0 && now.st_dev == opened.info.st_dev &&
      now.st_ino == opened.info.st_ino &&
      now.st_size == start + static_cast<off_t>(size)) {
    static_cast<void>(::ftruncate(again, start));
  }
  ::close(again);
  return false;
}

}  // namespace

bool AppendToFile(const std::string& path, std::span<const std::string_view> pieces,
                  std::string* error, const AppendWait& wait) {
  OpenedReport opened;
  if (!OpenForAppend(path, opened, error, wait)) return false;
  if (opened.regular) return AppendToRegular(path, opened, pieces, error, wait);

  // A pipe, FIFO, terminal or device: a plain append, nothing to check or cut.
  int number = 0;
  const bool ok = WriteAll(opened.fd, pieces, number) == SizeOf(pieces);
  if (!ok) SetSystemError(error, number);
  if (::close(opened.fd) != 0 && ok) {
    SetSystemError(error, errno);
    return false;
  }
  return ok;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error,
                  const AppendWait& wait) {
  return AppendToFile(path, std::span<const std::string_view>(&bytes, 1), error, wait);
}

bool CanAppendToFile(const std::string& path, std::string* error, const AppendWait& wait) {
  OpenedReport opened;
  if (!OpenForAppend(path, opened, error, wait)) return false;
  ::close(opened.fd);
  return true;
}

}  // namespace zl
