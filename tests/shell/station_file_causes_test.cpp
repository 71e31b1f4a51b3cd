// The station file's causes for what is not a station file at all (a folder, a
// device), for a UTF-8 byte order mark, and for a station name that the Location
// field would refuse.

#include "shell/station_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
  // Only at the very start: the same bytes in the name make a UTF-8 file, whose
  // zero-width no-break space Windows-1256 lacks.
  EXPECT_EQ(CauseOf(WithName("\xEF\xBB\xBFTehran")),
            "line 4: column 1 holds U+FEFF, a character that Windows-1256, the code page of "
            "the program's texts, lacks (the file is read as UTF-8)");
}

// "Mehrabad Tehran" in Persian, as UTF-8 and as Windows-1256.
const std::string kPersianUtf8 =
    "\xD9\x85\xD9\x87\xD8\xB1\xD8\xA2\xD8\xA8\xD8\xA7\xD8\xAF "
    "\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86";
const std::string kPersian1256 = "\xE3\xE5\xD1\xC2\xC8\xC7\xCF \xCA\xE5\xD1\xC7\xE4";

TEST_F(StationFileCauses, APersianNameIsReadInEitherEncoding) {
  struct Case {
    std::string line4;
    std::string name;  // 24 bytes of Windows-1256
  };
  const std::vector<Case> cases = {
      {kPersian1256, kPersian1256 + std::string(11, ' ')},
      {kPersianUtf8, kPersian1256 + std::string(11, ' ')},
      // Columns count letters: 26 letters of UTF-8 give their first 24.
      {kPersianUtf8 + " " + kPersianUtf8, kPersian1256 + " " + kPersian1256.substr(0, 10)},
      // The Farsi yeh (U+06CC) of a Persian keyboard is the code page's Arabic yeh.
      {"\xD9\x85\xDB\x8C\xD9\x86\xD8\xA7\xD8\xA8", "\xE3\xED\xE4\xC7\xC8" + std::string(19, ' ')},
      // A letter beyond column 24 is not read, whatever it is.
      {kPersianUtf8 + "           \xC4\x81", kPersian1256 + std::string(11, ' ')},
  };
  for (const Case& c : cases) {
    const fs::path path = dir_ / "ZEPHRA_LUND.IN";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << WithName(c.line4);
    }
    std::string cause;
    const std::optional<StationRecord> station = ReadStationFile(path.string(), &cause);
    ASSERT_TRUE(station.has_value()) << cause;
    EXPECT_EQ(station->name.str(), c.name);
    EXPECT_EQ(station->nameText.str(), c.name);
  }
  // A letter that Windows-1256 lacks, in the columns read: a-macron, the heh with yeh
  // above of a Persian ezafe.
  EXPECT_EQ(CauseOf(WithName("Tall\xC4\x81 " + kPersianUtf8)),
            "line 4: column 5 holds U+0101, a character that Windows-1256, the code page of "
            "the program's texts, lacks (the file is read as UTF-8)");
  EXPECT_EQ(CauseOf(WithName(kPersianUtf8 + "\xDB\x80")),
            "line 4: column 14 holds U+06C0, a character that Windows-1256, the code page of "
            "the program's texts, lacks (the file is read as UTF-8)");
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
