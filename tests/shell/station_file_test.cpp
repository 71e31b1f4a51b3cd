// The station file: every check in its order, the record and its display texts.

#include "shell/station_file.h"

#include <gtest/gtest.h>

#include "observation/observation_core.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zl {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kValidLines = {
    "Zephra_Lund Met Desk", "ZEPHRA_LUND  Ver 1.1", "====================",
    "Tehran Mehrabad",      "-100.0< ELV. <6000.0", "ELEVATION     1190.8",
    "25,03 < LAT. < 39,47", "LATITUDE       35,41", "44,05 < LON. < 63,18",
    "LONGITUDE      51,19", "===================="};

class StationFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zl_station_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the lines with CR LF ends (or `ending`) and reads them back.
  std::optional<StationRecord> Read(const std::vector<std::string>& lines,
                                    const std::string& ending = "\r\n") {
    const fs::path path = dir_ / "ZEPHRA_LUND.IN";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (const std::string& line : lines) out << line << ending;
    }
    return ReadStationFile(path.string());
  }
  static std::vector<std::string> With(std::size_t lineNumber, const std::string& text) {
    std::vector<std::string> lines = kValidLines;
    lines[lineNumber - 1] = text;
    return lines;
  }
  static std::size_t OpenDescriptors() {
#ifdef _WIN32
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    return handles;
#else
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
#endif
  }

  fs::path dir_;
};

TEST_F(StationFileTest, ValidFileFillsTheRecordAndItsTexts) {
  const std::optional<StationRecord> station = Read(kValidLines);
  ASSERT_TRUE(station.has_value());
  EXPECT_EQ(station->name, "Tehran Mehrabad         ");
  EXPECT_EQ(station->nameText, "Tehran Mehrabad         ");
  EXPECT_EQ(station->elevation, 1190.8F);
  EXPECT_EQ(station->latitudeDegrees, 35);
  EXPECT_EQ(station->latitudeMinutes, 41);
  EXPECT_EQ(station->latitudeDdmm, 3541);
  EXPECT_EQ(station->longitudeDegrees, 51);
  EXPECT_EQ(station->longitudeMinutes, 19);
  EXPECT_EQ(station->longitudeDdmm, 5119);
  EXPECT_EQ(station->elevationText, "1190.8");
  EXPECT_EQ(station->latitudeDegreesText, "35");
  EXPECT_EQ(station->latitudeMinutesText, "41");
  EXPECT_EQ(station->longitudeDegreesText, "51");
  EXPECT_EQ(station->longitudeMinutesText, "19");
}

TEST_F(StationFileTest, BundledExampleIsAccepted) {
  const std::optional<StationRecord> station =
      ReadStationFile(std::string(ZL_SOURCE_DIR) + "/data/ZEPHRA_LUND.IN");
  ASSERT_TRUE(station.has_value());
  EXPECT_EQ(station->elevationText, "1190.8");
  EXPECT_EQ(station->latitudeDdmm, 3541);
  EXPECT_EQ(station->longitudeDdmm, 5119);
}

struct AcceptedCase {
  const char* what;
  std::size_t line;
  const char* text;
  const char* elevationText;
  const char* latitudeText;   // degrees and minutes texts, "ddmm"
  const char* longitudeText;
};

TEST_F(StationFileTest, AcceptedVariants) {
  const AcceptedCase cases[] = {
      {"more than twenty equals signs", 3, "=========================", "1190.8", "3541", "5119"},
      {"integer elevation", 6, "ELEVATION       1190", "1190.0", "3541", "5119"},
      {"negative elevation", 6, "ELEVATION      -26.5", " -26.5", "3541", "5119"},
      {"free columns hold anything", 6, "ELEVATIONxxxxx 26", "  26.0", "3541", "5119"},
      {"elevation just inside", 6, "ELEVATION     -99.9", " -99.9", "3541", "5119"},
      {"elevation just inside", 6, "ELEVATION     5999.9", "5999.9", "3541", "5119"},
      {"latitude just inside", 8, "LATITUDE       25,04", "1190.8", "2504", "5119"},
      {"latitude just inside", 8, "LATITUDE       39,46", "1190.8", "3946", "5119"},
      {"one-digit minutes", 8, "LATITUDE       30, 5", "1190.8", "3005", "5119"},
      {"longitude just inside", 10, "LONGITUDE      44,06", "1190.8", "3541", "4406"},
      {"longitude just inside", 10, "LONGITUDE      63,17", "1190.8", "3541", "6317"},
      {"text after column 20", 10, "LONGITUDE      51,19 E", "1190.8", "3541", "5119"},
  };
  for (const AcceptedCase& c : cases) {
    const std::optional<StationRecord> station = Read(With(c.line, c.text));
    ASSERT_TRUE(station.has_value()) << c.what << ": " << c.text;
    EXPECT_EQ(station->elevationText, c.elevationText) << c.what;
    EXPECT_EQ(station->latitudeDegreesText.str() + station->latitudeMinutesText.str(),
              c.latitudeText)
        << c.what;
    EXPECT_EQ(station->longitudeDegreesText.str() + station->longitudeMinutesText.str(),
              c.longitudeText)
        << c.what;
  }
}

TEST_F(StationFileTest, LineEndsExtraLinesAndLongNames) {
  EXPECT_TRUE(Read(kValidLines, "\n").has_value());
  std::vector<std::string> longer = kValidLines;
  longer.push_back("anything at all");
  longer.push_back("");
  EXPECT_TRUE(Read(longer).has_value());

  // A name longer than 24 characters is cut; a short one is padded.
  std::optional<StationRecord> station = Read(With(4, "A very long station name that goes on"));
  ASSERT_TRUE(station.has_value());
  EXPECT_EQ(station->name, "A very long station name");
  station = Read(With(4, "  X"));
  ASSERT_TRUE(station.has_value());
  EXPECT_EQ(station->name, "  X                     ");

  // A huge line full of NUL bytes beyond the read columns does not disturb the reading.
  station = Read(With(4, "Tehran Mehrabad         " + std::string(5'000'000, '\0')));
  ASSERT_TRUE(station.has_value());
  EXPECT_EQ(station->name, "Tehran Mehrabad         ");
}

struct RejectedCase {
  const char* what;
  std::size_t line;  // 0: the lines are used as they stand
  std::string text;
};

TEST_F(StationFileTest, RejectedVariantsAndTheFileIsClosed) {
  const std::size_t before = OpenDescriptors();
  const RejectedCase cases[] = {
      {"other credit text", 1, "Zephra_Lund Met Desc"},
      {"other version", 2, "ZEPHRA_LUND  Ver 1.2"},
      {"one blank after the name", 2, "ZEPHRA_LUND Ver 1.1"},
      {"nineteen equals signs", 3, "==================="},
      {"blank name", 4, ""},
      {"name only in columns 21-24", 4, "                    ABCD"},
      {"elevation limits changed", 5, "-100.0< ELV. <6000.1"},
      {"lower-case elevation label", 6, "elevation     1190.8"},
      {"blank elevation", 6, "ELEVATION           "},
      {"elevation not a number", 6, "ELEVATION     11a0.8"},
      {"elevation a sign alone", 6, "ELEVATION         - "},
      {"elevation overflows", 6, "ELEVATION     1e9999"},
      {"elevation at the lower limit", 6, "ELEVATION     -100.0"},
      {"elevation at the upper limit", 6, "ELEVATION     6000.0"},
      {"latitude limits changed", 7, "25,03 < LAT. < 39,48"},
      {"lower-case latitude label", 8, "latitude       35,41"},
      {"latitude label without blank", 8, "LATITUDES      35,41"},
      {"point instead of comma", 8, "LATITUDE       35.41"},
      {"minutes of 60", 8, "LATITUDE       30,60"},
      {"latitude at the lower limit", 8, "LATITUDE       25,03"},
      {"latitude at the upper limit", 8, "LATITUDE       39,47"},
      {"negative minutes", 8, "LATITUDE       35,-5"},
      {"negative degrees", 8, "LATITUDE       -1,41"},
      {"degrees not an integer", 8, "LATITUDE       3a,41"},
      {"minutes with a point", 8, "LATITUDE       35,4."},
      {"longitude limits changed", 9, "44,05 < LON. < 63,19"},
      {"lower-case longitude label", 10, "Longitude      51,19"},
      {"longitude at the lower limit", 10, "LONGITUDE      44,05"},
      {"longitude at the upper limit", 10, "LONGITUDE      63,18"},
      {"longitude minutes of 60", 10, "LONGITUDE      50,60"},
      {"negative longitude minutes", 10, "LONGITUDE      51,-1"},
      {"last rule broken", 11, "=========== ========"},
      {"a huge binary line in place of the credit", 1,
       std::string(3'000'000, '\0') + "\xff\xfe" + std::string(1000, 'x')},
  };
  for (const RejectedCase& c : cases) {
    EXPECT_FALSE(Read(With(c.line, c.text)).has_value()) << c.what;
  }
  std::vector<std::string> ten = kValidLines;
  ten.pop_back();
  EXPECT_FALSE(Read(ten).has_value()) << "ten lines";
  EXPECT_FALSE(Read({}).has_value()) << "empty file";
  EXPECT_FALSE(ReadStationFile((dir_ / "missing.IN").string()).has_value()) << "missing file";
  EXPECT_FALSE(ReadStationFile(dir_.string()).has_value()) << "a directory";
  EXPECT_EQ(OpenDescriptors(), before) << "every path closes the file";
}

// A "file" whose first line never ends is given up after a bounded read; before,
// start-up read it for ever.
TEST(StationFileEndless, AnEndlessFirstLineIsAStationFileError) {
  EXPECT_FALSE(ReadStationFile("/dev/zero").has_value());
}

TEST(StationFilePath, RelativeToTheCurrentDirectory) {
#ifdef _WIN32
  EXPECT_STREQ(kStationFilePath, "..\\ZEPHRA_LUND\\ZEPHRA_LUND.IN");
#else
  EXPECT_STREQ(kStationFilePath, "../ZEPHRA_LUND/ZEPHRA_LUND.IN");
#endif
  EXPECT_EQ(std::string_view(kCreditText).size(), 20U);
}

// Each defect names itself in one line: the path, then what is wrong; a value out of
// range says the accepted range.
TEST_F(StationFileTest, TheCauseOfARejectionIsOneLineThatNamesIt) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string cause;
  };
  std::vector<std::string> ten = kValidLines;
  ten.pop_back();
  std::vector<std::string> four(kValidLines.begin(), kValidLines.begin() + 4);
  const Case cases[] = {
      {"ten lines", ten, "the file ends before line 11 (it needs 11 lines)"},
      {"four lines", four, "the file ends before line 5 (it needs 11 lines)"},
      {"other version", With(2, "ZEPHRA_LUND  Ver 1.2"),
       "line 2: columns 1-20 must read \"ZEPHRA_LUND  Ver 1.1\""},
      {"blank name", With(4, "                    Abc"),
       "line 4: the station name (columns 1-20) is blank"},
      {"elevation high", With(6, "ELEVATION     6000.0"),
       "line 6: elevation 6000.0 m is out of range; accepted: more than -100.0 and less than "
       "6000.0"},
      {"elevation blank", With(6, "ELEVATION"), "line 6: columns 15-20 must hold the elevation in metres"},
      {"label case", With(8, "Latitude       35,41"), "line 8: columns 1-9 must read \"LATITUDE \""},
      {"point", With(8, "LATITUDE       35.41"), "line 8: column 18 must be a comma"},
      {"latitude low", With(8, "LATITUDE       25,03"),
       "line 8: latitude 25,03 is out of range; accepted: more than 25,03 and less than 39,47"},
      {"sixty minutes", With(8, "LATITUDE       30,60"),
       "line 8: the latitude minutes must be less than 60"},
      {"longitude high", With(10, "LONGITUDE      63,18"),
       "line 10: longitude 63,18 is out of range; accepted: more than 44,05 and less than 63,18"},
      {"letters", With(10, "LONGITUDE      5a,19"),
       "line 10: the longitude needs whole degrees in columns 16-17 and minutes in 19-20"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir_ / "ZEPHRA_LUND.IN";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (const std::string& line : c.lines) out << line << "\r\n";
    }
    std::string cause;
    EXPECT_FALSE(ReadStationFile(path.string(), &cause).has_value()) << c.what;
    EXPECT_EQ(cause, path.string() + ": " + c.cause) << c.what;
  }
  std::string cause;
  const std::string missing = (dir_ / "NO_SUCH.IN").string();
  EXPECT_FALSE(ReadStationFile(missing, &cause).has_value());
  EXPECT_EQ(cause, missing + ": cannot be opened: No such file or directory");
  cause.clear();
  const fs::path path = dir_ / "ZEPHRA_LUND.IN";
  ASSERT_TRUE(Read(kValidLines).has_value());
  EXPECT_TRUE(ReadStationFile(path.string(), &cause).has_value());
  EXPECT_EQ(cause, "");
}

// The optional lines of the coded message after line 11: read only when line 12 is
// the index line; eleven lines, or other text after line 11, give the defaults.
TEST_F(StationFileTest, TheCodeLinesAfterLine11) {
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    const char* index;
    bool upperAir;
    bool section555;
  };
  const Case accepted[] = {
      {"eleven lines", {}, "", false, false},
      {"other text after line 11", {"Remarks: none", "GROUP 4        48hhh"}, "", false, false},
      {"index, 4PPPP, no 555",
       {"WMO INDEX      40754", "GROUP 4        4PPPP", "SECT. 555         NO"}, "40754", false,
       false},
      {"index, 4a3hhh, 555",
       {"WMO INDEX      40754", "GROUP 4        48hhh", "SECT. 555        YES", "more text"},
       "40754", true, true},
      {"no index", {"WMO INDEX", "GROUP 4        48hhh", "SECT. 555        YES"}, "", true, true},
  };
  for (const Case& c : accepted) {
    std::vector<std::string> lines = kValidLines;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    const std::optional<StationRecord> station = Read(lines);
    ASSERT_TRUE(station.has_value()) << c.what;
    EXPECT_EQ(station->codes.index, c.index) << c.what;
    EXPECT_EQ(station->codes.upperAirGroup, c.upperAir) << c.what;
    EXPECT_EQ(station->codes.nationalSection, c.section555) << c.what;
    EXPECT_EQ(station->elevationText, "1190.8") << c.what;
  }

  struct Rejected {
    const char* what;
    std::vector<std::string> extra;
    std::string cause;
  };
  const Rejected rejected[] = {
      {"index not digits", {"WMO INDEX      4075a", "GROUP 4        4PPPP", "SECT. 555         NO"},
       "line 12: columns 16-20 must hold the five digits of the WMO index or be blank"},
      {"index cut short", {"WMO INDEX      4075", "GROUP 4        4PPPP", "SECT. 555         NO"},
       "line 12: columns 16-20 must hold the five digits of the WMO index or be blank"},
      {"group 4 line missing", {"WMO INDEX      40754"},
       "the file ends before line 13 (a WMO INDEX line 12 needs lines 13 and 14)"},
      {"group 4 label", {"WMO INDEX      40754", "Group 4        4PPPP"},
       "line 13: columns 1-9 must read \"GROUP 4  \""},
      {"group 4 value", {"WMO INDEX      40754", "GROUP 4        4a3hh", "SECT. 555         NO"},
       "line 13: columns 16-20 must read \"4PPPP\", \"42hhh\", \"48hhh\" or \"47hhh\""},
      {"555 value", {"WMO INDEX      40754", "GROUP 4        4PPPP", "SECT. 555        yes"},
       "line 14: columns 16-20 must read \"   NO\" or \"  YES\""},
  };
  for (const Rejected& c : rejected) {
    std::vector<std::string> lines = kValidLines;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    ASSERT_FALSE(Read(lines).has_value()) << c.what;
    std::string cause;
    const std::string path = (dir_ / "ZEPHRA_LUND.IN").string();
    EXPECT_FALSE(ReadStationFile(path, &cause).has_value());
    EXPECT_EQ(cause, path + ": " + c.cause) << c.what;
  }
}

// The station file and an Apply read one table of rules: at every bound and one step
// inside it, both accept the same station or both refuse it.
TEST_F(StationFileTest, TheFileAndTheWindowAcceptTheSameStationValues) {
  struct Case {
    int line;
    std::string fileLine;
    TypedField field;
    std::vector<const char*> typed;  // the field, and for a position its minutes
    bool accepted;
  };
  const Case cases[] = {
      {6, "ELEVATION     -100.0", TypedField::Elevation, {"-100.0"}, false},
      {6, "ELEVATION      -99.9", TypedField::Elevation, {" -99.9"}, true},
      {6, "ELEVATION     5999.9", TypedField::Elevation, {"5999.9"}, true},
      {6, "ELEVATION     6000.0", TypedField::Elevation, {"6000.0"}, false},
      {8, "LATITUDE       25,03", TypedField::LatitudeDegrees, {"25", "03"}, false},
      {8, "LATITUDE       25,04", TypedField::LatitudeDegrees, {"25", "04"}, true},
      {8, "LATITUDE       39,46", TypedField::LatitudeDegrees, {"39", "46"}, true},
      {8, "LATITUDE       39,47", TypedField::LatitudeDegrees, {"39", "47"}, false},
      {8, "LATITUDE       30,59", TypedField::LatitudeDegrees, {"30", "59"}, true},
      {8, "LATITUDE       30,60", TypedField::LatitudeDegrees, {"30", "60"}, false},
      {10, "LONGITUDE      44,05", TypedField::LongitudeDegrees, {"44", "05"}, false},
      {10, "LONGITUDE      44,06", TypedField::LongitudeDegrees, {"44", "06"}, true},
      {10, "LONGITUDE      63,17", TypedField::LongitudeDegrees, {"63", "17"}, true},
      {10, "LONGITUDE      63,18", TypedField::LongitudeDegrees, {"63", "18"}, false},
  };
  // The bundled station's values typed, with a dry bulb and wet bulb, in mode None.
  const std::vector<std::string> station = {"Tehran Mehrabad", "1190.8", "35", "41", "51", "19",
                                            "", "20.0", "15.0", "", ""};
  for (const Case& c : cases) {
    const bool fileAccepts = Read(With(static_cast<std::size_t>(c.line), c.fileLine)).has_value();
    std::vector<std::string> typed = station;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      typed[static_cast<std::size_t>(c.field) + i] = c.typed[i];
    }
    ObservationRequest request;
    for (std::size_t field = 0; field < kTypedFieldCount; ++field) {
      request.typed[field] = typed[field];
    }
    request.modes.barometer = BarometerMode::None;
    request.showDateTime = false;
    ObservationOutcome outcome;
    ApplyObservation(request, outcome);
    EXPECT_EQ(outcome.Accepted(), fileAccepts) << c.fileLine;
    EXPECT_EQ(fileAccepts, c.accepted) << c.fileLine;
  }
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

// Line 13 names the standard level of 4a3hhh (a3 of code table 0264); line 15, when it
// begins with "WIND IND.", the wind indicator iw of code table 1855 in column 20.
TEST_F(StationFileTest, TheStandardLevelAndTheWindIndicatorLines) {
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    bool upperAir;
    std::int32_t level;
    char windIndicator;
  };
  const Case accepted[] = {
      {"925 hPa", {"WMO INDEX      40754", "GROUP 4        42hhh", "SECT. 555         NO"}, true,
       925, '/'},
      {"850 hPa", {"WMO INDEX      40754", "GROUP 4        48hhh", "SECT. 555         NO"}, true,
       850, '/'},
      {"700 hPa, knots measured",
       {"WMO INDEX      40754", "GROUP 4        47hhh", "SECT. 555         NO",
        "WIND IND.          4"},
       true, 700, '4'},
      {"4PPPP, metres per second estimated",
       {"WMO INDEX      40754", "GROUP 4        4PPPP", "SECT. 555         NO",
        "WIND IND.          0", "more text"},
       false, 850, '0'},
      {"other text on line 15",
       {"WMO INDEX      40754", "GROUP 4        4PPPP", "SECT. 555         NO",
        "Wind ind.          4"},
       false, 850, '/'},
      {"a wind line without the code lines is other text",
       {"WIND IND.          4"}, false, 850, '/'},
  };
  for (const Case& c : accepted) {
    std::vector<std::string> lines = kValidLines;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    const std::optional<StationRecord> station = Read(lines);
    ASSERT_TRUE(station.has_value()) << c.what;
    EXPECT_EQ(station->codes.upperAirGroup, c.upperAir) << c.what;
    EXPECT_EQ(station->codes.standardLevel, c.level) << c.what;
    EXPECT_EQ(station->codes.windIndicator, c.windIndicator) << c.what;
  }

  const char* const kWindCause =
      "line 15: columns 16-20 must read \"    0\", \"    1\", \"    3\" or \"    4\" (the wind "
      "indicator iw)";
  struct Rejected {
    const char* what;
    std::string windLine;
  };
  const Rejected rejected[] = {
      {"iw 2 is not in the table", "WIND IND.          2"},
      {"iw in column 16", "WIND IND.      4"},
      {"iw blank", "WIND IND."},
      {"iw a letter", "WIND IND.          K"},
  };
  for (const Rejected& c : rejected) {
    std::vector<std::string> lines = kValidLines;
    lines.insert(lines.end(), {"WMO INDEX      40754", "GROUP 4        48hhh",
                               "SECT. 555         NO", c.windLine});
    ASSERT_FALSE(Read(lines).has_value()) << c.what;
    std::string cause;
    const std::string path = (dir_ / "ZEPHRA_LUND.IN").string();
    EXPECT_FALSE(ReadStationFile(path, &cause).has_value());
    EXPECT_EQ(cause, path + ": " + kWindCause) << c.what;
  }
}

}  // namespace
}  // namespace zl
