// The report file as an archive: the station pressure of 3 hours before, read from
// the end of the file, whole reports only.

#include "observation/report_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "calendar/civil_calendar.h"
#include "observation/read_only_file.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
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

// The station of the golden reports, as the window holds it.
StationRecord Tessavar() {
  StationRecord station;
  station.nameText = "Tessavar Synoptic";
  station.elevationText = "   0.0";
  station.latitudeDegreesText = "35";
  station.latitudeMinutesText = "41";
  station.longitudeDegreesText = "51";
  station.longitudeMinutesText = "19";
  return station;
}

// A whole report of the golden file `name` (31 lines), moved to the UTC minute
// `utcMinute` (local time UTC + 3:30) and holding `qfe` in place of its QFE; written
// for `station` when given (its name, elevation and place on lines 9 to 12).
std::string Report(const char* name, std::int64_t utcMinute, const std::string& qfe,
                   const StationRecord* station = nullptr) {
  std::vector<std::string> lines = GoldenLines(name);
  if (station != nullptr) {
    lines[8].replace(9, 24, station->nameText.view());
    lines[9].replace(25, 6, station->elevationText.view());
    lines[10].replace(26, 5, station->latitudeDegreesText.str() + "," +
                                 station->latitudeMinutesText.str());
    lines[11].replace(26, 5, station->longitudeDegreesText.str() + "," +
                                 station->longitudeMinutesText.str());
  }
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
  std::optional<std::int32_t> QfeBefore(std::int64_t minute,
                                        const StationRecord& station = Tessavar()) const {
    std::string why;
    const std::optional<ArchivedPressure> found =
        FindEarlierPressure(path, ReportStationOf(station), minute, &why);
    EXPECT_EQ(why, "");
    if (!found) return std::nullopt;
    return found->qfeTenths;
  }
  std::string path;
};

// The same bytes with LF alone at every line end, as dos2unix leaves them.
std::string WithLfEnds(std::string bytes) {
  std::string lf;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
    lf += bytes[at];
  }
  return lf;
}

// The rule: of this station's reports 2 h 50 to 3 h 10 before, the one nearest to 3 h,
// of two as near the one written last, wherever it stands; the same with LF ends.
TEST_F(ReportArchive, TheReportNearestTo3HoursBeforeWhateverTheOrder) {
  EXPECT_EQ(UtcMinuteOf(ClockReading{2026, 12, 13, 13, 34, 55}), kNow);
  struct Case {
    const char* what;
    std::vector<std::int64_t> minutesBefore;  // of the reports, in file order
    std::optional<std::int32_t> qfe;          // the QFE of report i is 1000.0 + i
  };
  const std::vector<Case> cases = {
      {"3 h 10, 3 h and 2 h 50: 3 h", {190, 180, 170}, 10010},
      {"3 h 10 alone", {190}, 10000},
      {"3 h alone, a later report after it", {180, 60}, 10000},
      {"2 h 50 alone", {170}, 10000},
      {"3 h 11 and 2 h 49: none", {191, 169}, std::nullopt},
      {"a gap too long: 6 h and 1 h", {360, 60}, std::nullopt},
      {"the observation's own report", {0}, std::nullopt},
      {"tie, 2 h 50 then 3 h 10: the one written last", {170, 190}, 10010},
      {"tie, 3 h 10 then 2 h 50: the one written last", {190, 170}, 10010},
      {"two reports of one minute: the one written last", {180, 180}, 10010},
      {"2 h 55 then 3 h 05 (10:40 and 10:30 for 13:35)", {175, 185}, 10010},
      {"3 h 04, then 2 h 58: nearer", {184, 178}, 10010},
      {"a report 3 days older after the right one", {180, 180 + 3 * 1440}, 10000},
      {"a report a day ahead after the right one", {180, -1440}, 10000},
      {"descending order", {0, 60, 120, 180, 240, 300}, 10030},
      {"random order", {240, 60, 300, 180, 0, 120}, 10030},
      {"ascending order", {300, 240, 180, 120, 60, 0}, 10020},
  };
  for (const bool lf : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (lf ? ", LF ends" : ", CR LF ends"));
      std::string bytes;
      for (std::size_t i = 0; i < c.minutesBefore.size(); ++i) {
        bytes += Report("report_bt_tw.txt", kNow - c.minutesBefore[i],
                        "100" + std::to_string(i) + ".0");
      }
      Write(lf ? WithLfEnds(bytes) : bytes);
      EXPECT_EQ(QfeBefore(kNow), c.qfe);
    }
  }
}

// Only this station's reports count: its name, elevation, latitude and longitude as
// the report writes them, each of them telling two stations apart.
TEST_F(ReportArchive, OnlyThisStationsReports) {
  StationRecord karaj = Tessavar();
  karaj.nameText = "Karaj";
  StationRecord higher = Tessavar();
  higher.elevationText = "1190.8";
  StationRecord north = Tessavar();
  north.latitudeMinutesText = "42";
  StationRecord east = Tessavar();
  east.longitudeDegreesText = "52";
  const StationRecord tessavar = Tessavar();
  for (const StationRecord* other : {&karaj, &higher, &north, &east}) {
    SCOPED_TRACE(std::string(ReportStationOf(*other).texts.data(), 38));
    // Another station's report alone 3 hours before: no tendency.
    Write(Report("report_bt_tw.txt", kNow - 180, " 868.0", other));
    EXPECT_EQ(QfeBefore(kNow), std::nullopt);
    EXPECT_EQ(QfeBefore(kNow, *other), 8680);
    // Two stations interleaved, the other's report nearer to 3 h and written later.
    Write(Report("report_bt_tw.txt", kNow - 360, " 867.0", other) +
          Report("report_bt_tw.txt", kNow - 185, "1001.5", &tessavar) +
          Report("report_bt_tw.txt", kNow - 180, " 868.0", other) +
          Report("report_bt_tw.txt", kNow - 60, "1002.5", &tessavar) +
          Report("report_bt_tw.txt", kNow - 30, " 869.0", other));
    EXPECT_EQ(QfeBefore(kNow), 10015);
    EXPECT_EQ(QfeBefore(kNow, *other), 8680);
  }
  // The station the report writer puts on lines 9 to 12 is the window's.
  std::string_view lines[31];
  const std::vector<std::string> golden = GoldenLines("report_bt_tw.txt");
  for (std::size_t i = 0; i < 31; ++i) {
    lines[i] = std::string_view(golden[i]).substr(0, golden[i].size() - 2);
  }
  const std::optional<ArchivedReport> read = ReadArchivedReport(lines);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->station, ReportStationOf(tessavar));
  EXPECT_EQ(read->qfeTenths, 10037);
}

// The search reads the last 2048 whole reports and no more: a report behind them is
// not found, one among them is, whatever the reports after it.
TEST_F(ReportArchive, TheSearchStopsAfterTheLast2048Reports) {
  StationRecord other = Tessavar();
  other.nameText = "Karaj";
  const std::string later = Report("report_bt_tw.txt", kNow - 30, " 869.0", &other);
  for (const std::size_t after : {kTendencyReportsRead - 1, kTendencyReportsRead}) {
    SCOPED_TRACE(after);
    std::string bytes = Report("report_bt_tw.txt", kNow - 180, "1001.0");
    for (std::size_t i = 0; i < after; ++i) bytes += later;
    ASSERT_LT(bytes.size(), static_cast<std::size_t>(kTendencyBytesRead));
    Write(bytes);
    EXPECT_EQ(QfeBefore(kNow), after < kTendencyReportsRead ? std::optional<std::int32_t>(10010)
                                                            : std::nullopt);
  }
  // Text that is no report counts by its bytes: 4 MiB of it hide a report behind it.
  Write(Report("report_bt_tw.txt", kNow - 180, "1001.0") +
        std::string(static_cast<std::size_t>(kTendencyBytesRead), 'x') + "\r\n");
  EXPECT_EQ(QfeBefore(kNow), std::nullopt);
  Write(Report("report_bt_tw.txt", kNow - 180, "1001.0") +
        std::string(static_cast<std::size_t>(kTendencyBytesRead) - 4000, 'x') + "\r\n");
  EXPECT_EQ(QfeBefore(kNow), 10010);
}

TEST_F(ReportArchive, EveryBarometerModeAndAUtcDateBeforeTheLocalOne) {
  // Mode QFE (the typed pressure on line 17).
  Write(Report("report_qfe_tw.txt", kNow - 180, " 875.9"));
  EXPECT_EQ(QfeBefore(kNow), 8759);
  // Mode None writes a computed QFE ("Computed QFE"): never an earlier pressure, and
  // it does not hide a measured one written before it.
  Write(Report("report_none_tw.txt", kNow - 180, "1013.3"));
  EXPECT_EQ(QfeBefore(kNow), std::nullopt);
  Write(Report("report_bt_tw.txt", kNow - 185, "1003.3") +
        Report("report_none_tw.txt", kNow - 180, "1013.3"));
  EXPECT_EQ(QfeBefore(kNow), 10033);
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
      {"a line ended by CR alone", whole + [&] {
         std::string bare = torn;
         bare.erase(bare.find("\r\n") + 1, 1);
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

// A file of 100 MB of reports: the report sought is the first one, behind far more
// than 2048 later ones, so it is not read; the search stays within a few kilobytes.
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
  EXPECT_EQ(QfeBefore(start + 180), std::nullopt);
  EXPECT_EQ(QfeBefore(kNow + 180), 10037);
  EXPECT_LT(PeakResidentKilobytes() - before, 8 * 1024) << "kilobytes";
}

// A FIFO in place of the report file is refused at once, with its reason, even with no
// writer (an open that waited for one would never return); so is a folder; a missing
// file is no fault.
TEST_F(ReportArchive, OnlyARegularFileIsRead) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string why;
  EXPECT_EQ(FindEarlierPressure(path, ReportStationOf(Tessavar()), kNow, &why), std::nullopt);
  EXPECT_EQ(why, kNotRegularFileReason);
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_EQ(FindEarlierPressure(path, ReportStationOf(Tessavar()), kNow, &why), std::nullopt);
  EXPECT_EQ(why, kNotRegularFileReason);
  fs::remove(path);
  why = "unchanged";
  EXPECT_EQ(FindEarlierPressure(path, ReportStationOf(Tessavar()), kNow, &why), std::nullopt);
  EXPECT_EQ(why, "");
}
#endif

// A read that another program's lock keeps out (ERROR_LOCK_VIOLATION on Windows, which
// Wine does not give, so the read's outcomes are given here) is made again as the
// append waits for its lock: within the limit, each pause spent through the wait's
// seam, then said to be locked; a read error is not waited on.
TEST(ArchiveRead, AReadKeptOutByALockWaitsForItsTurnWithinTheLimit) {
  using R = ReadOutcome;
  struct Case {
    const char* what;
    std::vector<R> reads;  // what each attempt gives, the last one for good
    std::chrono::milliseconds limit;
    R outcome;
    std::size_t attempts;
  };
  const std::vector<Case> cases = {
      {"not locked", {R::Done}, std::chrono::milliseconds{3000}, R::Done, 1},
      {"released after two attempts", {R::Locked, R::Locked, R::Done},
       std::chrono::milliseconds{3000}, R::Done, 3},
      {"a read error", {R::Locked, R::Failed}, std::chrono::milliseconds{3000}, R::Failed, 2},
      {"held past a limit of 0", {R::Locked}, std::chrono::milliseconds{0}, R::Locked, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t attempts = 0;
    std::size_t pauses = 0;
    AppendWait wait;
    wait.lockLimit = c.limit;
    wait.pause = [&pauses](std::chrono::milliseconds) { ++pauses; };
    const R outcome = ReadWhenUnlocked(
        [&] { return c.reads[std::min(attempts++, c.reads.size() - 1)]; }, wait, "ZEPHRA_LUND.OU");
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(pauses, c.attempts - 1);
  }
  // Held for good: given up once the limit has passed, the pauses spent in the seam.
  std::size_t pauses = 0;
  AppendWait wait;
  wait.lockLimit = std::chrono::milliseconds{20};
  wait.pause = [&pauses](std::chrono::milliseconds pause) {
    ++pauses;
    std::this_thread::sleep_for(pause);
  };
  EXPECT_EQ(ReadWhenUnlocked([] { return R::Locked; }, wait, "ZEPHRA_LUND.OU"), R::Locked);
  EXPECT_GE(pauses, 1U);
}

}  // namespace
}  // namespace zl
