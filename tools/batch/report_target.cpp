#include "report_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "observation/report_file.h"

namespace zl::batch {

ReportHold::~ReportHold() {
  if (fd >= 0) ::close(fd);
}

bool PrepareReportFile(const std::string& path, ReportHold& hold, std::string& why,
                       const AppendWait& wait) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
    // Opened without blocking and tried again while no process reads it (ENXIO),
    // so the wait has its notice and its limit.
    int number = 0;
    const auto tryOpen = [&] {
      hold.fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      number = hold.fd < 0 ? errno : 0;
      if (hold.fd >= 0) return Attempt::Done;
      return number == ENXIO || number == EINTR ? Attempt::Again : Attempt::Failed;
    };
    if (WaitForTurn(tryOpen, wait.readerLimit, wait, ReaderNotice(path)) != Waited::Done) {
      why = number == ENXIO ? std::string(kNoReaderReason) : std::strerror(number);
      return false;
    }
  }
  return CanAppendToFile(path, &why, wait);
}

bool IsSameFile(const std::string& path, std::FILE* stream) {
  struct stat named {};
  struct stat open {};
  if (stream == nullptr || ::stat(path.c_str(), &named) != 0 ||
      ::fstat(::fileno(stream), &open) != 0) {
    return false;
  }
  if (named.st_dev != open.st_dev || named.st_ino != open.st_ino) return false;
  return !S_ISCHR(named.st_mode) || ::isatty(::fileno(stream)) == 1;
}

void IgnoreWriteSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace zl::batch
