#pragma once
// A scratch file for a test's input, output or error stream, gone once closed. The C
// library's tmpfile() is not used: on Windows it makes its file in the drive's root
// folder under a name made from the process id, and under Wine, which gives the same
// process ids again soon, it returned no file now and then while tests ran side by
// side. Here the name holds the process id and a count, in the test's own temporary
// folder.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace zl {

inline std::FILE* TempStream() {
  static std::atomic<unsigned> made{0};
#ifdef _WIN32
  const int process = _getpid();
#else
  const int process = static_cast<int>(::getpid());
#endif
  const std::string path = ::testing::TempDir() + "zl_stream_" + std::to_string(process) +
                           "_" + std::to_string(made++);
#ifdef _WIN32
  std::FILE* file = std::fopen(path.c_str(), "w+bD");  // D: the system removes it on close
#else
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  if (file != nullptr) std::remove(path.c_str());  // open files outlive their name
#endif
  if (file == nullptr) {
    ADD_FAILURE() << "cannot make the scratch file " << path << ": " << std::strerror(errno);
  }
  return file;
}

// All a scratch stream holds, from its start.
inline std::string TempStreamText(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[4096];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
  return text;
}

}  // namespace zl
