// Writing the tables files beside the report file.

#include "observation/tables_file.h"

#include <string>
#include <string_view>

#include "observation/replace_file.h"

namespace zl {

std::string BesideReportFile(const std::string& reportPath, std::string_view name) {
  const std::size_t slash = reportPath.find_last_of("/\\");
  std::string path = slash == std::string::npos ? std::string() : reportPath.substr(0, slash + 1);
  path += name;
  return path;
}

TablesFilesOutcome WriteTablesFiles(const std::string& reportPath, const TablesRequest& request) {
  TablesFilesOutcome outcome;
  outcome.textPath = BesideReportFile(reportPath, kTablesFileName);
  outcome.csvPath = BesideReportFile(reportPath, kTablesCsvFileName);

  const PsychrometricTables tables = ComputeTables(request);
  std::string text;
  outcome.pages = WriteTablesText(tables, text);
  std::string csv;
  WriteTablesCsv(tables, csv);

  PendingReplacement pendingText;
  PendingReplacement pendingCsv;
  if (!WriteBesideFile(outcome.textPath, text, pendingText, &outcome.error)) {
    outcome.failedPath = outcome.textPath;
    return outcome;
  }
  if (!WriteBesideFile(outcome.csvPath, csv, pendingCsv, &outcome.error)) {
    outcome.failedPath = outcome.csvPath;
    DiscardReplacement(pendingText);
    return outcome;
  }
  if (!CommitReplacement(pendingText, &outcome.error)) {
    outcome.failedPath = outcome.textPath;
    DiscardReplacement(pendingCsv);
    return outcome;
  }
  if (!CommitReplacement(pendingCsv, &outcome.error)) {
    outcome.failedPath = outcome.csvPath;
    return outcome;
  }
  outcome.written = true;
  return outcome;
}

}  // namespace zl
