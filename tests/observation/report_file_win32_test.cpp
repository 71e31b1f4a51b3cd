// The report file's append on Windows: the same guarantees as on Linux.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "observation/report_file.h"

#include <windows.h>

namespace zl {
namespace {

namespace fs = std::filesystem;

class ReportFileWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zl-report-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "ZEPHRA_LUND.OU").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

  fs::path dir_;
  std::string path_;
};

TEST_F(ReportFileWin32, CreatesAndAppendsAfterTheLastLine) {
  ASSERT_TRUE(AppendToFile(path_, "\r\nfirst\r\n"));
  ASSERT_TRUE(AppendToFile(path_, "\r\nsecond\r\n"));
  EXPECT_EQ(Contents(), "\r\nfirst\r\n\r\nsecond\r\n");
}

TEST_F(ReportFileWin32, UnterminatedLastLineGetsItsLineEndFirst) {
  for (const auto& [before, after] :
       {std::pair<std::string, std::string>{"old", "old\r\nnew\r\n"},
        std::pair<std::string, std::string>{"old\r", "old\r\nnew\r\n"},
        std::pair<std::string, std::string>{"old\n", "old\nnew\r\n"}}) {
    Write(before);
    ASSERT_TRUE(AppendToFile(path_, "new\r\n"));
    EXPECT_EQ(Contents(), after) << before;
  }
}

TEST_F(ReportFileWin32, AFolderInThePlaceOfTheFileIsReported) {
  fs::create_directories(path_);
  EXPECT_FALSE(AppendToFile(path_, "new\r\n"));
  EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(ReportFileWin32, AFileLockedByAnotherWriterWaitsForIt) {
  Write("kept\r\n");
  const HANDLE other = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED place{};
  ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &place));
  // The other writer finishes its line, then lets go.
  const HANDLE timer = CreateThread(
      nullptr, 0,
      [](void* handle) -> DWORD {
        Sleep(200);
        const HANDLE file = static_cast<HANDLE>(handle);
        LARGE_INTEGER end{};
        SetFilePointerEx(file, end, nullptr, FILE_END);
        DWORD written = 0;
        WriteFile(file, "other\r\n", 7, &written, nullptr);
        OVERLAPPED whole{};
        UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
        return 0;
      },
      other, 0, nullptr);
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(AppendToFile(path_, "new\r\n"));
  WaitForSingleObject(timer, INFINITE);
  CloseHandle(timer);
  CloseHandle(other);
  EXPECT_EQ(Contents(), "kept\r\nother\r\nnew\r\n");
}

// A lock held for longer than the append waits: the append gives up with the reason
// and writes nothing.
TEST_F(ReportFileWin32, ALockHeldPastTheLimitFailsWithItsReason) {
  Write("kept\r\n");
  const HANDLE other = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED place{};
  ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &place));
  AppendWait wait;
  wait.lockLimit = std::chrono::milliseconds(200);
  std::string error;
  EXPECT_FALSE(AppendToFile(path_, "new\r\n", &error, wait));
  EXPECT_EQ(error, "another program holds the report file");
  OVERLAPPED whole{};
  UnlockFileEx(other, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(other);
  EXPECT_EQ(Contents(), "kept\r\n");
}

}  // namespace
}  // namespace zl
