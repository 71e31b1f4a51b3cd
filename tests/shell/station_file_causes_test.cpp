// The station file's causes for what is not a station file at all (a folder, a
// device), for a UTF-8 byte order mark, and for a station name that the Location
// field would refuse.

#include "shell/station_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zl {
namespace {

namespace fs = std::filesystem;

class StationFileCauses : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zl_station_causes_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The cause of the file of these bytes; empty when the file is accepted.
  std::string CauseOf(const std::string& bytes) {
    const fs::path path = dir_ / "ZEPHRA_LUND.IN";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    std::string cause;
    const bool accepted = ReadStationFile(path.string(), &cause).has_value();
    EXPECT_EQ(accepted, cause.empty()) << cause;
    const std::string prefix = path.string() + ": ";
    if (cause.rfind(prefix, 0) != 0) return cause;  // shows the whole line on failure
    return cause.substr(prefix.size());
  }

  // The example file with line 4 replaced, CR LF line ends.
  static std::string WithName(const std::string& line4) {
    const std::vector<std::string> lines = {
        "Zephra_Lund Met Desk", "ZEPHRA_LUND  Ver 1.1", "====================", line4,
        "-100.0< ELV. <6000.0", "ELEVATION     1190.8", "25,03 < LAT. < 39,47",
        "LATITUDE       35,41", "44,05 < LON. < 63,18", "LONGITUDE      51,19",
        "===================="};
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }

  fs::path dir_;
};

TEST_F(StationFileCauses, AStationNameWithAControlCharacterIsRefusedAtOnce) {
  struct Case {
    std::string name;
    std::string cause;
  };
  const std::vector<Case> cases = {
      // Line ends converted twice: a CR before the CR LF.
      {"Tehran Mehrabad\r",
       "line 4: column 16 of the station name holds a control character (carriage return, "
       "0x0D)"},
      {"Tehran\tMehrabad",
       "line 4: column 7 of the station name holds a control character (tab, 0x09)"},
      {"\x1B[1mTehran", "line 4: column 1 of the station name holds a control character (0x1B)"},
      {"Tehran Mehrabad         \x7F",  // column 25 is not read
       ""},
      {"Tehran Mehrabad\x7F", "line 4: column 16 of the station name holds a control character "
                              "(delete, 0x7F)"},
      {"Tehran Mehrab\xE2\x80\x8F", ""},  // 8-bit bytes are not control characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CauseOf(WithName(c.name)), c.cause) << c.name;
  }
}

TEST_F(StationFileCauses, AUtf8ByteOrderMarkIsNamedAsSuch) {
  EXPECT_EQ(CauseOf("\xEF\xBB\xBF" + WithName("Tehran Mehrabad")),
            "line 1: the file starts with a UTF-8 byte order mark; save it without one");
  // Only at the very start: the same bytes in the name are letters of the name.
  EXPECT_EQ(CauseOf(WithName("\xEF\xBB\xBFTehran")), "");
}

TEST_F(StationFileCauses, WhatIsNotARegularFileIsRefusedBeforeItIsRead) {
  std::string cause;
  EXPECT_FALSE(ReadStationFile(dir_.string(), &cause).has_value());
  EXPECT_EQ(cause, dir_.string() + ": is a folder");
#ifndef _WIN32
  cause.clear();
  EXPECT_FALSE(ReadStationFile("/dev/zero", &cause).has_value());
  EXPECT_EQ(cause, "/dev/zero: is not a regular file");
  // A link to a station file is the file.
  const fs::path target = dir_ / "real.IN";
  fs::copy_file(std::string(ZL_SOURCE_DIR) + "/data/ZEPHRA_LUND.IN", target);
  fs::create_symlink(target, dir_ / "link.IN");
  EXPECT_TRUE(ReadStationFile((dir_ / "link.IN").string()).has_value());
#endif
}

}  // namespace
}  // namespace zl
