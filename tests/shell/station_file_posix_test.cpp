// A FIFO in the station file's place: refused by its type at once, instead of
// waiting for ever for a writer to open it.

#include "shell/station_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace zl {
namespace {

TEST(StationFileFifo, AFifoIsNotARegularFileAndNothingWaitsForAWriter) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("zl_station_fifo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "ZEPHRA_LUND.IN").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string cause;
  EXPECT_FALSE(ReadStationFile(fifo, &cause).has_value());
  EXPECT_EQ(cause, fifo + ": is not a regular file");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zl
