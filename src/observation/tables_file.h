#pragma once
// The station's tables written beside the report file: ZEPHRA_LUND.TB (the pages) and
// ZEPHRA_LUND.TB.csv, each replacing an earlier one only when it was written whole.

#include <array>
#include <string>
#include <string_view>

#include "observation/station_record.h"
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
// `detail` says whether the pages end with the detail table; the CSV holds its cells
// in any case.
TablesFilesOutcome WriteTablesFiles(const std::string& reportPath, const TablesRequest& request,
                                    DetailTable detail = DetailTable::Written);

// The pressure of the window's tables, hPa: QFE of the last accepted Apply rounded to
// the whole hectopascal, or, before any (`lastAcceptedQfe` not available), the expected
// station pressure of the station's elevation at the standard surface temperature of
// 15 C, rounded the same way. False when that pressure lies outside 500 to 1060 hPa.
bool WindowTablesPressure(const StationRecord& station, float lastAcceptedQfe,
                          float& pressure);

// What the tables dialog says: three lines of at most kTablesDialogLineWidth
// characters. `folder` is where the files are (shown shortened from the left when long).
inline constexpr std::size_t kTablesDialogLineWidth = 64;
using TablesDialogText = std::array<std::string, 3>;
TablesDialogText DescribeTablesOutcome(const TablesFilesOutcome& outcome,
                                       const TablesRequest& request, std::string_view folder);

}  // namespace zl
