// The tables files beside the report file: both written whole, or neither earlier
// file touched and the reason given (a folder in the way, a read-only folder, a
// file-size limit), and no temporary file left behind.

#include "observation/tables_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "file_bytes.h"
#include "file_size_limit.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

class TablesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("zl_tables_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    reportPath = (folder / "ZEPHRA_LUND.OU").string();
    request.stationName = "Tehran Mehrabad";
    request.elevation = 1190.8F;
    ASSERT_TRUE(ReadTablesPressure("880", request.stationPressure));
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  void WriteEarlierFiles() {
    WriteBytes(folder / "ZEPHRA_LUND.TB", "earlier tables\r\n");
    WriteBytes(folder / "ZEPHRA_LUND.TB.csv", "earlier csv\r\n");
  }
  void ExpectEarlierFilesKept() {
    EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB"), "earlier tables\r\n");
    EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB.csv"), "earlier csv\r\n");
    EXPECT_EQ(Names(), (std::set<std::string>{"ZEPHRA_LUND.TB", "ZEPHRA_LUND.TB.csv"}));
  }

  fs::path folder;
  std::string reportPath;
  TablesRequest request;
};

TEST_F(TablesFileTest, BothFilesReplaceTheEarlierOnesBesideTheReport) {
  WriteEarlierFiles();
  const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
  ASSERT_TRUE(outcome.written) << outcome.error;
  EXPECT_EQ(outcome.textPath, (folder / "ZEPHRA_LUND.TB").string());
  EXPECT_EQ(outcome.csvPath, (folder / "ZEPHRA_LUND.TB.csv").string());

  const PsychrometricTables tables = ComputeTables(request);
  std::string text;
  EXPECT_EQ(outcome.pages, WriteTablesText(tables, text));
  std::string csv;
  WriteTablesCsv(tables, csv);
  EXPECT_EQ(ReadBytes(outcome.textPath), text);
  EXPECT_EQ(ReadBytes(outcome.csvPath), csv);
  EXPECT_EQ(Names(), (std::set<std::string>{"ZEPHRA_LUND.TB", "ZEPHRA_LUND.TB.csv"}));
  struct stat info {};
  ASSERT_EQ(::stat(outcome.textPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644U) << "the earlier file's permissions are kept";
}

TEST_F(TablesFileTest, BesideAReportInTheCurrentFolder) {
  EXPECT_EQ(BesideReportFile("ZEPHRA_LUND.OU", kTablesFileName), "ZEPHRA_LUND.TB");
  EXPECT_EQ(BesideReportFile("run/x/ZEPHRA_LUND.OU", kTablesCsvFileName),
            "run/x/ZEPHRA_LUND.TB.csv");
}

TEST_F(TablesFileTest, AFolderInTheWayOfEitherFileChangesNothing) {
  for (const char* blocked : {"ZEPHRA_LUND.TB", "ZEPHRA_LUND.TB.csv"}) {
    SCOPED_TRACE(blocked);
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteEarlierFiles();
    fs::remove(folder / blocked);
    fs::create_directory(folder / blocked);
    const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failedPath, (folder / blocked).string());
    EXPECT_EQ(outcome.error, "a folder of that name is in the way");
    EXPECT_TRUE(fs::is_directory(folder / blocked));
    const std::string other =
        std::string(blocked) == "ZEPHRA_LUND.TB" ? "ZEPHRA_LUND.TB.csv" : "ZEPHRA_LUND.TB";
    EXPECT_EQ(ReadBytes(folder / other).substr(0, 8), "earlier ");
    EXPECT_EQ(Names().size(), 2U) << "no temporary file is left";
  }
}

TEST_F(TablesFileTest, AFileSizeLimitKeepsTheEarlierFiles) {
  WriteEarlierFiles();
  TablesFilesOutcome outcome;
  {
    const testing::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    outcome = WriteTablesFiles(reportPath, request);
  }
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.failedPath, outcome.textPath);
  EXPECT_EQ(outcome.error, std::strerror(EFBIG));
  ExpectEarlierFilesKept();
}

TEST_F(TablesFileTest, AReadOnlyFolderKeepsTheEarlierFiles) {
  WriteEarlierFiles();
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const auto attempt = [this] {
    const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
    return !outcome.written && outcome.failedPath == outcome.textPath &&
           outcome.error == std::strerror(EACCES);
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(attempt());
  } else {
    // The superuser writes into any folder: try as an ordinary user in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(!dropped ? 2 : attempt() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  ExpectEarlierFilesKept();
}

TEST_F(TablesFileTest, AReadOnlyEarlierFileIsKept) {
  WriteEarlierFiles();
  ASSERT_EQ(::chmod((folder / "ZEPHRA_LUND.TB.csv").c_str(), 0444), 0);
  const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.failedPath, outcome.csvPath);
  EXPECT_EQ(outcome.error, "the file is read-only");
  ExpectEarlierFilesKept();
}

TEST_F(TablesFileTest, SomethingOtherThanAFileIsNeverReplaced) {
  WriteEarlierFiles();
  fs::remove(folder / "ZEPHRA_LUND.TB.csv");
  ASSERT_EQ(::mkfifo((folder / "ZEPHRA_LUND.TB.csv").c_str(), 0644), 0);
  const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.error, "not a regular file");
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB"), "earlier tables\r\n");
  EXPECT_TRUE(fs::is_fifo(folder / "ZEPHRA_LUND.TB.csv"));
  EXPECT_EQ(Names().size(), 2U);
}

}  // namespace
}  // namespace zl
