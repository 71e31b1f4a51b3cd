// The report file of a batch run on Windows: there is no FIFO to hold open and no
// file-size signal, so only the start-up check remains.

#include "report_target.h"

#include "observation/report_file.h"

namespace zl::batch {

ReportHold::~ReportHold() = default;

bool PrepareReportFile(const std::string& path, ReportHold&, std::string& why) {
  return CanAppendToFile(path, &why);
}

void IgnoreFileSizeSignal() {}

}  // namespace zl::batch
