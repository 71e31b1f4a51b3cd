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

bool PrepareReportFile(const std::string& path, ReportHold& hold, std::string& why) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
    // Never waits: with no reader the open fails at once (ENXIO).
    hold.fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (hold.fd < 0) {
      why = errno == ENXIO ? "no process is reading from the FIFO" : std::strerror(errno);
      return false;
    }
  }
  return CanAppendToFile(path, &why);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zl::batch
