// The tables files beside the report file on Windows: both written whole, or neither
// earlier file touched and the reason given, and no temporary file left behind.

#include "observation/tables_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "file_bytes.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

class TablesFileWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("zl_tables_" + std::to_string(GetCurrentProcessId()) + "_" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    reportPath = (folder / "ZEPHRA_LUND.OU").string();
    request.stationName = "Tehran Mehrabad";
    request.elevation = 1190.8F;
    ASSERT_TRUE(ReadTablesPressure("880", request.stationPressure));
    WriteBytes(folder / "ZEPHRA_LUND.TB", "earlier tables\r\n");
    WriteBytes(folder / "ZEPHRA_LUND.TB.csv", "earlier csv\r\n");
  }
  void TearDown() override {
    SetFileAttributesA((folder / "ZEPHRA_LUND.TB").string().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder);
  }
  std::size_t Entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path folder;
  std::string reportPath;
  TablesRequest request;
};

TEST_F(TablesFileWin32Test, BothFilesReplaceTheEarlierOnes) {
  const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
  ASSERT_TRUE(outcome.written) << outcome.error;
  const PsychrometricTables tables = ComputeTables(request);
  std::string text;
  EXPECT_EQ(outcome.pages, WriteTablesText(tables, text));
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB"), text);
  std::string csv;
  WriteTablesCsv(tables, csv);
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB.csv"), csv);
  EXPECT_EQ(Entries(), 2U);
}

TEST_F(TablesFileWin32Test, AFolderInTheWayChangesNothing) {
  fs::remove(folder / "ZEPHRA_LUND.TB.csv");
  fs::create_directory(folder / "ZEPHRA_LUND.TB.csv");
  const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.error, "a folder of that name is in the way");
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB"), "earlier tables\r\n");
  EXPECT_TRUE(fs::is_directory(folder / "ZEPHRA_LUND.TB.csv"));
  EXPECT_EQ(Entries(), 2U);
}

TEST_F(TablesFileWin32Test, AReadOnlyEarlierFileIsKept) {
  ASSERT_NE(SetFileAttributesA((folder / "ZEPHRA_LUND.TB").string().c_str(),
                               FILE_ATTRIBUTE_READONLY),
            FALSE);
  const TablesFilesOutcome outcome = WriteTablesFiles(reportPath, request);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.error, "the file is read-only");
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB"), "earlier tables\r\n");
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB.csv"), "earlier csv\r\n");
  EXPECT_EQ(Entries(), 2U);
}

}  // namespace
}  // namespace zl
