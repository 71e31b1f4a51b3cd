// The batch tool's start-up check of the report file tests what every append needs.

#include "report_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "observation/report_file.h"

namespace zl::batch {
namespace {

// A file that may be written but not read: the check and the append both refuse
// it, so no row runs (before, the check passed and then every append failed).
TEST(ReportTarget, AWriteOnlyFileFailsTheCheck) {
  // World-traversable, so that an ordinary user can reach the file.
  char pattern[] = "/tmp/zl_write_only_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir(pattern);
  ASSERT_EQ(::chmod(pattern, 0755), 0);
  const std::string path = (dir / "report.ou").string();
  std::ofstream(path) << "earlier\r\n";
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);

  // The superuser reads any file: check as an ordinary user in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ReportHold hold;
    std::string why;
    const bool checked = PrepareReportFile(path, hold, why, AppendWait{});
    const bool appended = AppendToFile(path, "report\r\n");
    const bool clear = why.find("readable and writable") != std::string::npos;
    ::_exit(checked ? 1 : appended ? 2 : clear ? 0 : 4);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the check passed, 2: the append worked, "
                                       "4: the reason is unclear";
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "earlier\r\n");
  std::filesystem::remove_all(dir);
}

TEST(ReportTarget, AFifoWithoutAReaderFailsTheCheckAtOnce) {
  char pattern[] = "/tmp/zl_fifo_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/report.fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  ReportHold hold;
  std::string why;
  EXPECT_FALSE(PrepareReportFile(path, hold, why, AppendWait{}));
  EXPECT_EQ(why, "no process is reading from the FIFO");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace zl::batch
