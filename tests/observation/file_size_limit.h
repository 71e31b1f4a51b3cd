#pragma once
// Files this process writes may grow only to a given size while one of these lives,
// as on a disk that fills: a write that would pass the size stops there (EFBIG),
// without the signal that would end the process.

#include <sys/resource.h>

#include <csignal>

namespace zl::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    set_ = ::getrlimit(RLIMIT_FSIZE, &before_) == 0;
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    set_ = set_ && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Set() const { return set_; }  // the limit holds

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = nullptr;
  bool set_ = false;
};

}  // namespace zl::testing
