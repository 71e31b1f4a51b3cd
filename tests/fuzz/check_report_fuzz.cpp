// The report checker (--check-report) and the reading of the reports a file holds
// (--resume) over arbitrary file contents. Besides crashes and undefined behaviour
// it checks that the status is one of the checker's and that the file is read.
//
// The input is a small recipe for a larger file, so that one input holds several
// reports and reports written twice:
//   byte 0:   bits 0-2 the text's copies less one (1 to 8)
//   the rest: the text, written that many times one after the other.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check_report.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t copies = 1U + (bytes[0] & 7U);
  const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  static std::string file;
  file.clear();
  for (std::size_t copy = 0; copy < copies; ++copy) file += text;
  const std::string& path =
      zl::fuzz::MemoryFileHolding(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  if (sink == nullptr) std::abort();
  const int status = zl::batch::CheckReportFile(path, sink, sink);
  if (status != zl::batch::kCheckAllWhole && status != zl::batch::kCheckSomeNotWhole) {
    std::abort();
  }
  zl::batch::ReportKeys keys;
  std::string why;
  if (!zl::batch::ReadReportKeys(path, keys, why)) std::abort();
  return 0;
}
