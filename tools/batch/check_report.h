#pragma once
// Checks a report file: every report in it must be 31 whole lines, and none written
// twice. The same reading gives the reports already in a file, for --resume.

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "observation/report_archive.h"

namespace zl::batch {

inline constexpr int kCheckAllWhole = 0;
inline constexpr int kCheckSomeNotWhole = 1;
inline constexpr int kCheckReadError = 2;

// What tells two reports apart: the station as written and the UTC minute. Two
// whole reports with the same key are the same observation written twice.
struct ReportKey {
  ReportStation station;
  std::int64_t utcMinute = 0;
  friend bool operator==(const ReportKey&, const ReportKey&) = default;
};
struct ReportKeyHash {
  std::size_t operator()(const ReportKey& key) const;
};
using ReportKeys = std::unordered_set<ReportKey, ReportKeyHash>;

// The key of a whole report's 31 lines (without their line ends); nothing when they
// do not hold a station and a time where a report holds them.
std::optional<ReportKey> KeyOfReport(const std::string_view (&lines)[31]);

// Reads the report file at `path` and lists on `output` every piece of it that is
// not a whole report: a report whose line count is not 31, whose lines do not all
// end (with CR LF, or LF alone, read alike) or that does not end with its line of 80
// dashes, lines after a whole report before the next (a stray line end that a killed
// writer left: the report is counted whole), and any text before the first report;
// and every whole report with the station, date and time of an earlier one (written
// twice). A report starts at two empty lines followed by its title line. Ends with
// the line ends found, the number written twice and a count of reports. Returns one
// of the kCheck statuses (a report written twice is whole: named, but the status
// stays); a file that cannot be read is reported on `errors`. Memory: a few lines, and a key per whole report.
int CheckReportFile(const std::string& path, std::FILE* output, std::FILE* errors);

// The keys of the whole reports in the file at `path` (none when it is missing).
// False with `why` set when it is there but cannot be read.
bool ReadReportKeys(const std::string& path, ReportKeys& keys, std::string& why);

}  // namespace zl::batch
