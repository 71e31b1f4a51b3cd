#pragma once
// The station's tables written beside the report file: ZEPHRA_LUND.TB (the pages) and
// ZEPHRA_LUND.TB.csv, each replacing an earlier one only when it was written whole.

#include <string>

#include "observation/tables.h"

namespace zl {

// `name` in the folder of `reportPath` ("ZEPHRA_LUND.TB" beside "run/ZEPHRA_LUND.OU").
std::string BesideReportFile(const std::string& reportPath, std::string_view name);

struct TablesFilesOutcome {
  bool written = false;
  int pages = 0;
  std::string textPath;
  std::string csvPath;
  std::string failedPath;  // the file that could not be written, when one could not
  std::string error;       // the system's reason
};

// Computes the tables and writes both files. Both new contents are written and
// flushed beside their files before either replaces its earlier file; when one cannot
// be written, neither earlier file changes. Only a failure of the second rename
// itself (after the first succeeded) leaves a new text file beside an earlier CSV.
TablesFilesOutcome WriteTablesFiles(const std::string& reportPath, const TablesRequest& request);

}  // namespace zl
