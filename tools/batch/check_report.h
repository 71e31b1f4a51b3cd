#pragma once
// Checks a report file: every report in it must be 31 whole lines.

#include <cstdio>
#include <string>

namespace zl::batch {

inline constexpr int kCheckAllWhole = 0;
inline constexpr int kCheckSomeNotWhole = 1;
inline constexpr int kCheckReadError = 2;

// Reads the report file at `path` and lists on `output` every piece of it that is
// not a whole report: a report whose line count is not 31, whose lines do not all
// end with CR LF or that does not end with its line of 80 dashes, and any text
// before the first report. A report starts at two empty lines followed by its
// title line. Ends with a count of reports. Returns one of the kCheck statuses;
// a file that cannot be read is reported on `errors`.
int CheckReportFile(const std::string& path, std::FILE* output, std::FILE* errors);

}  // namespace zl::batch
