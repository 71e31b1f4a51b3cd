#pragma once
// The report file of a batch run: checked before the first row, held open for the
// run when it is a pipe or FIFO, and a file-size limit turned into a write error.

#include <cstdio>
#include <string>

#include "observation/report_append.h"

namespace zl::batch {

// Keeps the write end of a FIFO or pipe report open for the whole run, so that its
// reader sees one stream rather than an end after every report.
struct ReportHold {
  int fd = -1;
  ReportHold() = default;
  ReportHold(const ReportHold&) = delete;
  ReportHold& operator=(const ReportHold&) = delete;
  ~ReportHold();
};

// Whether the reports can be appended to `path`, tested by opening it exactly as
// every append does (a regular file must be readable and writable; a FIFO must
// have a reader, waited for up to wait.readerLimit). `why` gets the reason on
// failure.
bool PrepareReportFile(const std::string& path, ReportHold& hold, std::string& why,
                       const AppendWait& wait);

// Whether `path` names the very file that `stream` reads or writes (the same
// device and file number). A path that does not exist names none, and neither does
// a device that keeps nothing, such as /dev/null.
bool IsSameFile(const std::string& path, std::FILE* stream);

// A write beyond the file-size limit then fails with EFBIG, and a write into a pipe or
// FIFO whose reader has gone with EPIPE, instead of killing the process: the report is
// cut back where it can be, the message given and the CSV output so far kept.
void IgnoreWriteSignals();

}  // namespace zl::batch
