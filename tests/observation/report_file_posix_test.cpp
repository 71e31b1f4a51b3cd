// Appends to one report file from several processes, into pipes and FIFOs.

#include "observation/report_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "file_size_limit.h"
#include "observation/report_append.h"

namespace zl {
namespace {

class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zl_report_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "ZEPHRA_LUND.OU").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
  std::string path_;
};

// A stand-in report of 31 CR LF lines, each naming its writer and number.
std::string NumberedReport(int writer, int number) {
  std::string report;
  for (int line = 1; line <= 31; ++line) {
    report += "writer " + std::to_string(writer) + " report " + std::to_string(number) +
              " line " + std::to_string(line) + std::string(40, ' ') + "\r\n";
  }
  return report;
}

TEST_F(ReportFileTest, ParallelWritersLoseAndTearNothing) {
  constexpr int kWriters = 4;
  constexpr int kReports = 300;
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int number = 0; number < kReports && ok; ++number) {
        ok = AppendToFile(path_, NumberedReport(writer, number));
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Every report whole, each writer's reports all there and in its own order.
  std::istringstream file(ReadBytes(path_));
  std::vector<int> next(kWriters, 0);
  std::string line;
  int reports = 0;
  while (std::getline(file, line)) {
    int writer = -1;
    int number = -1;
    int lineNumber = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "writer %d report %d line %d", &writer, &number,
                          &lineNumber),
              3)
        << line;
    ASSERT_TRUE(writer >= 0 && writer < kWriters);
    ASSERT_EQ(lineNumber, 1) << "a report starts inside another";
    ASSERT_EQ(number, next[static_cast<std::size_t>(writer)]++) << "a report lost";
    const std::string expected = NumberedReport(writer, number);
    std::string report = line + "\n";
    for (int rest = 2; rest <= 31 && std::getline(file, line); ++rest) report += line + "\n";
    ASSERT_EQ(report, expected) << "a torn report";
    ++reports;
  }
  EXPECT_EQ(reports, kWriters * kReports);
}

// Reports in pieces (as the batch tool appends a chunk's) go in as one append: after
// the line end that closes an unfinished last line, in order, empty pieces and more
// pieces than one gathered write takes included; a write that stops part-way through
// a piece is cut back to the file as it was.
TEST_F(ReportFileTest, PiecesGoInAsOneAppendAndAreCutBackTogether) {
  for (const std::size_t count : {std::size_t{3}, std::size_t{2000}}) {
    std::vector<std::string> reports;
    std::vector<std::string_view> pieces;
    std::string expected = "typed by hand\r\n";
    for (std::size_t index = 0; index < count; ++index) {
      reports.push_back(index % 7 == 1 ? std::string() : NumberedReport(1, static_cast<int>(index)));
    }
    for (const std::string& report : reports) {
      pieces.push_back(report);
      expected += report;
    }
    std::filesystem::remove(path_);
    std::ofstream(path_, std::ios::binary) << "typed by hand";
    std::string error;
    ASSERT_TRUE(AppendToFile(path_, pieces, &error)) << error;
    EXPECT_EQ(ReadBytes(path_), expected) << count;
  }

  // Files of this process may grow to 5000 bytes: the write stops inside the third
  // report and the file is left as it was.
  std::filesystem::remove(path_);
  std::ofstream(path_, std::ios::binary) << "earlier\r\n";
  const std::string reports[] = {NumberedReport(2, 1), NumberedReport(2, 2), NumberedReport(2, 3)};
  const std::vector<std::string_view> pieces(std::begin(reports), std::end(reports));
  ASSERT_LT(reports[0].size() + reports[1].size(), 5000U);
  ASSERT_GT(reports[0].size() + reports[1].size() + reports[2].size(), 5000U);
  std::string error;
  bool appended = true;
  {
    const testing::FileSizeLimit limit(5000);
    ASSERT_TRUE(limit.Set());
    appended = AppendToFile(path_, pieces, &error);
  }
  EXPECT_FALSE(appended);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes(path_), "earlier\r\n");
}

TEST_F(ReportFileTest, APipeIsAppendedToPlainly) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  const std::string viaProc = "/proc/self/fd/" + std::to_string(ends[1]);
  std::string error;
  EXPECT_TRUE(AppendToFile(viaProc, "first\r\n", &error)) << error;
  EXPECT_TRUE(AppendToFile(viaProc, "second\r\n", &error)) << error;
  ::close(ends[1]);
  std::string got;
  char buffer[64];
  ssize_t n = 0;
  while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  EXPECT_EQ(got, "first\r\nsecond\r\n");
}

TEST_F(ReportFileTest, AFifoWithoutAReaderIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(AppendToFile(path_, "report\r\n", &error));
  EXPECT_EQ(error, "no process is reading from the FIFO");
  EXPECT_FALSE(CanAppendToFile(path_, &error));
  EXPECT_EQ(error, "no process is reading from the FIFO");
}

TEST_F(ReportFileTest, AFifoWithAReaderGetsTheReport) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  EXPECT_TRUE(CanAppendToFile(path_, &error)) << error;
  EXPECT_TRUE(AppendToFile(path_, "report\r\n", &error)) << error;
  char buffer[64];
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "report\r\n");
}

// Another program holds the lock: the append waits its limit, gives the notice once,
// then fails with the reason and writes nothing. Released during a wait, the lock
// is taken and the append goes in.
TEST_F(ReportFileTest, AHeldLockIsWaitedForOnlyUpToTheLimit) {
  std::ofstream(path_, std::ios::binary) << "earlier\r\n";
  const int holder = ::open(path_.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  std::vector<std::string> notices;
  AppendWait wait;
  wait.lockLimit = std::chrono::milliseconds(300);
  wait.noticeAfter = std::chrono::milliseconds(100);
  wait.notice = [&notices](const std::string& what) { notices.push_back(what); };
  std::string error;
  EXPECT_FALSE(AppendToFile(path_, "report\r\n", &error, wait));
  EXPECT_EQ(error, "another program holds the report file");
  EXPECT_EQ(notices, std::vector<std::string>{LockNotice(path_)});
  EXPECT_EQ(ReadBytes(path_), "earlier\r\n");

  // The notice releases the lock: the wait then ends with the append.
  wait.lockLimit = std::chrono::minutes(1);
  wait.notice = [holder](const std::string&) { ::flock(holder, LOCK_UN); };
  EXPECT_TRUE(AppendToFile(path_, "report\r\n", &error, wait)) << error;
  ::close(holder);
  EXPECT_EQ(ReadBytes(path_), "earlier\r\nreport\r\n");
}

// A FIFO is waited for when the caller allows it: a reader that comes during the
// wait gets the report; none within the limit gives today's refusal.
TEST_F(ReportFileTest, AFifoReaderIsWaitedForUpToTheLimit) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  AppendWait wait;
  wait.readerLimit = std::chrono::milliseconds(200);
  wait.noticeAfter = std::chrono::milliseconds(50);
  int notices = 0;
  wait.notice = [&notices](const std::string&) { ++notices; };
  std::string error;
  EXPECT_FALSE(AppendToFile(path_, "report\r\n", &error, wait));
  EXPECT_EQ(error, "no process is reading from the FIFO");
  EXPECT_EQ(notices, 1);

  int reader = -1;
  wait.readerLimit = std::chrono::minutes(1);
  wait.notice = [&reader, this](const std::string& what) {
    EXPECT_EQ(what, ReaderNotice(path_));
    reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  };
  EXPECT_TRUE(AppendToFile(path_, "report\r\n", &error, wait)) << error;
  ASSERT_GE(reader, 0);
  char buffer[64];
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "report\r\n");
}

TEST_F(ReportFileTest, CheckingCreatesTheFileAndWritesNothing) {
  std::string error;
  EXPECT_TRUE(CanAppendToFile(path_, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(path_));
  EXPECT_EQ(std::filesystem::file_size(path_), 0U);
  EXPECT_FALSE(CanAppendToFile(dir_.string(), &error));
  EXPECT_FALSE(error.empty());
}

// A wait given its own way to pause (the window's, which keeps answering) spends every
// pause between attempts there, short ones first: 2 ms, then twice as long each time.
TEST(AppendWaitPause, EveryPauseBetweenAttemptsGoesToTheGivenPause) {
  AppendWait wait;
  std::vector<std::chrono::milliseconds> pauses;
  wait.pause = [&pauses](std::chrono::milliseconds pause) { pauses.push_back(pause); };
  int attempts = 0;
  const Waited waited = WaitForTurn(
      [&attempts] { return ++attempts < 4 ? Attempt::Again : Attempt::Done; },
      std::chrono::milliseconds(3000), wait, "the lock");
  EXPECT_EQ(waited, Waited::Done);
  EXPECT_EQ(attempts, 4);
  EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2),
                                                             std::chrono::milliseconds(4),
                                                             std::chrono::milliseconds(8)}));
}

}  // namespace
}  // namespace zl
