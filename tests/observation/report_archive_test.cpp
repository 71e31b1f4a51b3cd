// The report file as an archive: the station pressure of 3 hours before, read from
// the end of the file, whole reports only.

#include "observation/report_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/civil_calendar.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace zl {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> GoldenLines(const char* name) {
  std::ifstream in(fs::path(ZL_TEST_DATA_DIR) / name, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line + "\n");  // keeps the CR
  return lines;
}

ClockReading ReadingAt(std::int64_t minute) {
  ClockReading reading{};
  CivilFromDays(minute / 1440, reading.year, reading.month, reading.day);
  reading.hour = static_cast<std::int32_t>(minute % 1440 / 60);
  reading.minute = static_cast<std::int32_t>(minute % 60);
  return reading;
}

// A whole report of the golden file `name` (31 lines), moved to the UTC minute
// `utcMinute` (local time UTC + 3:30) and holding `qfe` in place of its QFE.
std::string Report(const char* name, std::int64_t utcMinute, const std::string& qfe) {
  std::vector<std::string> lines = GoldenLines(name);
  const DateTimeLines times =
      BuildDateTimeLines(ClockInstant{ReadingAt(utcMinute + 210), ReadingAt(utcMinute)});
  lines[22].replace(0, 19, times.gregorianLine.view().substr(12, 19));
  lines[23].replace(0, 41, std::string(times.timeLine.view().substr(0, 18)) +
                               std::string(times.timeLine.view().substr(20, 23)));
  if (std::string(name) == "report_qfe_tw.txt") {
    lines[16].replace(25, 6, qfe);
  } else {
    lines[9].replace(66, 6, qfe);
  }
  std::string report;
  for (const std::string& line : lines) report += line;
  return report;
}

// 13 December 2026, 13:35 UTC.
const std::int64_t kNow = DaysFromCivil(2026, 12, 13) * 1440 + 13 * 60 + 35;

class ReportArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (fs::temp_directory_path() /
            ("zl_archive_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
  }
  void TearDown() override { fs::remove(path); }
  void Write(const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::optional<std::int32_t> QfeBefore(std::int64_t minute) const {
    const std::optional<ArchivedPressure> found = FindEarlierPressure(path, minute);
    if (!found) return std::nullopt;
    return found->qfeTenths;
  }
  std::string path;
};

TEST_F(ReportArchive, TheLatestReportFrom2h50To3h10Before) {
  EXPECT_EQ(UtcMinuteOf(ClockReading{2026, 12, 13, 13, 34, 55}), kNow);
  struct Case {
    const char* what;
    std::vector<std::int64_t> minutesBefore;  // of the reports, in file order
    std::optional<std::int32_t> qfe;          // the QFE of report i is 1000.0 + i
  };
  const std::vector<Case> cases = {
      {"3 h 10, 3 h and 2 h 50: the latest", {190, 180, 170}, 10020},
      {"3 h 10 alone", {190}, 10000},
      {"3 h alone, a later report after it", {180, 60}, 10000},
      {"2 h 50 alone", {170}, 10000},
      {"3 h 11 and 2 h 49: none", {191, 169}, std::nullopt},
      {"a gap too long: 6 h and 1 h", {360, 60}, std::nullopt},
      {"the observation's own report", {0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    for (std::size_t i = 0; i < c.minutesBefore.size(); ++i) {
      bytes += Report("report_bt_tw.txt", kNow - c.minutesBefore[i],
                      "100" + std::to_string(i) + ".0");
    }
    Write(bytes);
    EXPECT_EQ(QfeBefore(kNow), c.qfe);
  }
}

TEST_F(ReportArchive, EveryBarometerModeAndAUtcDateBeforeTheLocalOne) {
  // Mode QFE (the typed pressure on line 17) and None (the computed QFE on line 10).
  Write(Report("report_qfe_tw.txt", kNow - 180, " 875.9"));
  EXPECT_EQ(QfeBefore(kNow), 8759);
  Write(Report("report_none_tw.txt", kNow - 180, "1013.3"));
  EXPECT_EQ(QfeBefore(kNow), 10133);
  // 22:30 UTC is 02:00 local of the next day: the report's date line is a day ahead.
  const std::int64_t lateEvening = DaysFromCivil(2026, 12, 12) * 1440 + 22 * 60 + 30;
  Write(Report("report_bt_tw.txt", lateEvening, "1004.2"));
  EXPECT_EQ(QfeBefore(lateEvening + 180), 10042);
  EXPECT_EQ(QfeBefore(lateEvening + 180 + 1440), std::nullopt);
}

TEST_F(ReportArchive, TornReportsAreSkippedNeverMisread) {
  const std::string whole = Report("report_bt_tw.txt", kNow - 185, "1001.0");
  const std::string torn = Report("report_bt_tw.txt", kNow - 175, "1009.9");
  const std::size_t cutInLine25 = torn.find("Virtual Temperature") + 5;
  const std::string noDashes = torn.substr(0, torn.rfind("-----") - 75);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"cut in line 25 at the end of the file", whole + torn.substr(0, cutInLine25)},
      {"cut, closed by CR LF, a later report after it",
       whole + torn.substr(0, cutInLine25) + "\r\n" + Report("report_bt_tw.txt", kNow, "1002.0")},
      {"its dash line missing", whole + noDashes},
      {"LF without CR", whole + [&] {
         std::string bare = torn;
         bare.erase(bare.find("\r\n"), 1);
         return bare;
       }()},
      {"typed text in the way", whole + "remark typed by hand\r\n" + torn.substr(200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    EXPECT_EQ(QfeBefore(kNow), 10010);
  }
  Write(torn.substr(0, cutInLine25));
  EXPECT_EQ(QfeBefore(kNow), std::nullopt);
  fs::remove(path);
  EXPECT_EQ(QfeBefore(kNow), std::nullopt);  // no report file
}

#ifndef _WIN32
long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A file of 100 MB of reports: the report sought is the first one and all the others
// are later, so every block of the file is read, in a few kilobytes.
TEST_F(ReportArchive, AHundredMegabyteFileInBoundedMemory) {
  const std::int64_t start = kNow - 20 * 365 * 1440;
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string first = Report("report_bt_tw.txt", start, "1000.0");
    const std::string later = Report("report_bt_tw.txt", kNow, "1003.7");
    ASSERT_EQ(std::fwrite(first.data(), 1, first.size(), out), first.size());
    for (std::size_t written = first.size(); written < 100'000'000; written += later.size()) {
      ASSERT_EQ(std::fwrite(later.data(), 1, later.size(), out), later.size());
    }
    std::fclose(out);
  }
  ASSERT_GE(fs::file_size(path), 100'000'000U);
  const long before = PeakResidentKilobytes();
  EXPECT_EQ(QfeBefore(start + 180), 10000);
  EXPECT_LT(PeakResidentKilobytes() - before, 8 * 1024) << "kilobytes";
}
#endif

}  // namespace
}  // namespace zl
