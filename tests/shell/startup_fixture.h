#pragma once
// A station folder for start-up tests: <tmp>/ZEPHRA_LUND as the current directory,
// as the observer starts the program.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time_lines.h"
#include "fields/fixed_text.h"

namespace zl {

// Station file lines; longitude 51,05 shows its minutes with a leading zero.
inline constexpr std::array<std::string_view, 11> kValidStationLines = {
    "Zephra_Lund Met Desk", "ZEPHRA_LUND  Ver 1.1", "====================",
    "Tessavar Central",     "-100.0< ELV. <6000.0", "ELEVATION     1190.8",
    "25,03 < LAT. < 39,47", "LATITUDE       35,41", "44,05 < LON. < 63,18",
    "LONGITUDE      51,05", "====================",
};

// 13 December 2026, 09:05:07 local time at UTC+3:30.
inline constexpr ClockInstant kFixedInstant{{2026, 12, 13, 9, 5, 7}, {2026, 12, 13, 5, 35, 7}};

inline std::string Trimmed(std::string_view text) {
  return std::string(WithoutTrailingBlanks(text));
}

class StationFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    char pattern[] = "/tmp/zl-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    folder = root / "ZEPHRA_LUND";
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }

  // The valid station file with its line at `index` (from 0) replaced.
  void WriteStationFileWith(std::size_t index, std::string_view line) const {
    std::array<std::string_view, 11> lines = kValidStationLines;
    lines.at(index) = line;
    WriteStationFile(lines);
  }

  // The station file with CR LF line ends; one line may be replaced.
  void WriteStationFile(const std::array<std::string_view, 11>& lines,
                        std::optional<std::string_view> latitudeLine = std::nullopt) const {
    std::ofstream file(folder / "ZEPHRA_LUND.IN", std::ios::binary);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      file << (i == 7 && latitudeLine ? *latitudeLine : lines[i]) << "\r\n";
    }
  }

  std::filesystem::path previous, root, folder;
};

}  // namespace zl
