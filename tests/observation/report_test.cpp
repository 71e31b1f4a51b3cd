// The report file: the 31 lines of every mode and element, byte for byte against
// golden files, the column rules, appending, and what happens when it cannot be
// written.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "observation_fixture.h"
#include "resources/credits.h"
#include "file_size_limit.h"

namespace zl::testing {
namespace {

// Set ZL_REGENERATE_REPORT_GOLDENS=1 to rewrite the golden files from this build.
bool Regenerating() {
  const char* flag = std::getenv("ZL_REGENERATE_REPORT_GOLDENS");
  return flag != nullptr && std::string(flag) == "1";
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct ModeCase {
  const char* name;
  int button;
};
constexpr ModeCase kModes[] = {
    {"bt", IDC_BAROMETER_MODE}, {"qfe", IDC_QFE_MODE}, {"none", IDC_NO_BAROMETER_MODE}};
struct ElementCase {
  const char* name;
  int button;
  std::string_view value;
};
constexpr ElementCase kElements[] = {{"tw", IDC_WET_BULB_MODE, worked::kWetBulb},
                                     {"rh", IDC_RH_MODE, worked::kRelativeHumidity},
                                     {"tdew", IDC_DEW_POINT_MODE, worked::kDewPoint}};

class ReportTest : public MainWindowFixture {
 protected:
  // The worked observation in one mode and element, with the report toggle on.
  void TypeObservation(const ModeCase& mode, const ElementCase& element) {
    TypeWorkedObservation();
    Click(mode.button);
    Click(element.button);
    Type(IDC_BAROMETER_TEMPERATURE, worked::kBarometerTemperature);
    Type(IDC_PRESSURE_READING,
         mode.button == IDC_BAROMETER_MODE ? worked::kBarometerReading : worked::kQfe);
    Type(IDC_HUMIDITY_VALUE, element.value);
  }
  // The report cannot be written: the observer is told, the results stay, the
  // toggle stays on.
  void ExpectReportFailure() {
    const std::string message = "Error : Report File ZEPHRA_LUND.OU Could Not Be Written";
    EXPECT_EQ(state.message.str(), message + std::string(85 - message.size(), ' '));
    EXPECT_EQ(Text(IDC_MESSAGE_LINE), message);
    ASSERT_FALSE(HeadlessShownDialogs().empty());
    EXPECT_EQ(HeadlessShownDialogs().back().resourceId, IDD_MESSAGE);
    EXPECT_EQ(state.captions.reportCaption, kSaveReportCaption);
    EXPECT_EQ(Text(IDC_REPORT_TOGGLE), " Save  Zephra_Lund.ou");
    EXPECT_EQ(Text(IDC_QNH_HPA), "1004.7");
  }
  void SwitchReportOn() {
    Click(IDC_REPORT_TOGGLE);
    ASSERT_EQ(state.captions.reportCaption, kSaveReportCaption);
  }
};

// The column rules that hold for every report, whatever its mode and element.
void CheckColumns(const std::vector<std::string>& lines, const ProgramState& state,
                  BarometerMode mode, HumidityElement element) {
  ASSERT_EQ(lines.size(), 31U);
  const ResultTexts& t = state.computed.texts;
  for (const int empty : {1, 2, 4, 7, 18}) {
    EXPECT_EQ(lines[empty - 1], "") << "line " << empty;
  }
  EXPECT_EQ(lines[2], "        Kestavon ( KESTA )");
  EXPECT_EQ(lines[4], std::string(24, ' ') + std::string(kDepartmentCredit22));
  EXPECT_EQ(lines[5].find("Output Information :"), 50U);
  EXPECT_EQ(lines[7], state.captions.ventilationCaption.str());
  EXPECT_EQ(lines[8].substr(0, 33), "Location " + state.station.nameText.str());
  EXPECT_EQ(lines[18], std::string(42, ' ') + std::string(36, '='));
  EXPECT_EQ(lines[19].size(), 21U);
  EXPECT_EQ(lines[30], std::string(80, '-'));
  EXPECT_EQ(lines[25].substr(0, 32), kCentreCredit32);
  EXPECT_EQ(lines[26].substr(0, 40), kReportCreditPlaceDate40);
  EXPECT_EQ(lines[27].substr(0, 36), kReportCreditAuthors36);
  EXPECT_EQ(lines[28].substr(0, 36), kReportCreditAuthors36b);
  EXPECT_EQ(lines[29].substr(0, 40), kReportCreditContact40);

  // Right column: label from column 43, the 6-character value in columns 67-72, unit.
  struct Right {
    int line;
    std::string label;
    std::string value;
    std::string unit;
  };
  std::vector<Right> right = {
      {11, "Pressure    ( QNH )     ", t.qnhText.str(), " hpa"},
      {12, "Pressure    ( QNH )     ", t.qnhInchesText.str(), " in_hg"},
      {13, "Pressure    ( QFF )     ", t.qffText.str(), " hpa"},
      {14, "Height OF 850 hpa       ", t.height850Text.str(), " sgpm"},
      {16, "Actual Vapour Pressure  ", t.vapourPressureText.str(), " hpa"},
      {21, "Height OF 850 hpa       ", t.height850MetresText.str(), " m    "},
      {22, "Specific  Humidity      ", t.specificHumidityText.str(), " gr/kg"},
      {23, "Absolute  Humidity      ", t.absoluteHumidityText.str(), " gr/m^3"},
      {24, "Mixing Ratio            ", t.mixingRatioText.str(), " gr/kg"},
      {25, "Virtual Temperature     ", t.virtualTemperatureText.str(), " c    "},
      {26, "Density Of Air          ", t.airDensityText.str(), " kg/m^3"},
      {27, "Dew point Depression    ", t.depressionText.str(), " c    "},
      {28, "Frost Point Temperature ", t.frostPointText.str(), " c   "},
      {29, "Saturation Deficit      ", t.saturationDeficitText.str(), " hpa  "},
      {30, "Acceleration Of Gravity ", t.gravityText.str(), " cm/sec2"},
  };
  if (mode == BarometerMode::B_t) {
    right.push_back({9, "Correction  ( QFE )     ", t.correctionText.str(), " hpa"});
    right.push_back({10, "Pressure    ( QFE )     ", t.qfeText.str(), " hpa"});
  } else if (mode == BarometerMode::None) {
    right.push_back({10, "Computed      QFE       ", t.qfeText.str(), " hpa"});
  }
  if (element == HumidityElement::T_dew) {
    right.push_back({15, "Wet Bulb Temperature  ", t.wetBulbText.str(), " c"});
  } else {
    right.push_back({15, "Dew Point Temperature   ", t.dewPointText.str(), " c"});
  }
  if (element == HumidityElement::RH) {
    right.push_back({17, "Wet Bulb Temperature  ", t.wetBulbText.str(), " c"});
  } else {
    right.push_back({17, "Relative Humidity       ", t.relativeHumidityText.str(), " %"});
  }
  for (const Right& r : right) {
    SCOPED_TRACE("line " + std::to_string(r.line));
    const std::string& line = lines[static_cast<std::size_t>(r.line - 1)];
    ASSERT_GE(line.size(), 72U);
    EXPECT_EQ(line[41], ' ');  // the column before the right piece is always blank
    EXPECT_EQ(line.substr(42), r.label + r.value + r.unit);
    EXPECT_EQ(line.substr(66, 6), r.value.substr(r.value.size() - 6));
  }
  // Lines with only a left piece end with its last character.
  if (mode != BarometerMode::B_t) {
    EXPECT_EQ(lines[8].size(), 33U);
  }
  if (mode == BarometerMode::QFE) {
    EXPECT_EQ(lines[9], "Elevation                " + state.station.elevationText.str() + " m");
  }
  // Left column positions.
  EXPECT_EQ(lines[9].substr(25, 6), state.station.elevationText.str());
  EXPECT_EQ(lines[10].substr(26, 5), state.station.latitudeDegreesText.str() + "," +
                                         state.station.latitudeMinutesText.str());
  EXPECT_EQ(lines[11].substr(26, 5), state.station.longitudeDegreesText.str() + "," +
                                         state.station.longitudeMinutesText.str());
  EXPECT_EQ(lines[12].substr(26, 5), state.input.previousTemperatureText.str());
  EXPECT_EQ(lines[13].substr(26, 5), state.input.dryBulbText.str());
  EXPECT_EQ(lines[14].substr(0, 22), state.captions.humidityLabel.str());
  EXPECT_EQ(lines[14].substr(26, 5), state.input.humidityText.str());
  EXPECT_EQ(lines[14].substr(32, 1), element == HumidityElement::RH ? "%" : "c");
  if (mode == BarometerMode::B_t) {
    EXPECT_EQ(lines[15].substr(0, 33), "T At The Barometer         " +
                                           state.input.barometerTemperatureText.str() + " c");
  } else {
    EXPECT_EQ(lines[15].substr(0, 42), std::string(42, ' '));
  }
  if (mode == BarometerMode::None) {
    EXPECT_EQ(lines[16].substr(0, 42), std::string(42, ' '));
  } else {
    EXPECT_EQ(lines[16].substr(0, 35), state.captions.barometerLabel.str() + "  " +
                                           state.input.pressureText.str() + " hpa");
  }
  const DateTimeLines& d = state.dateTime;
  const std::string weekday = d.weekLine.Slice<7, 16>().str();
  const std::string solar = d.solarLine.Slice<13, 31>().str();
  const std::string gregorian = d.gregorianLine.Slice<13, 31>().str();
  const std::string times = d.timeLine.Slice<1, 18>().str() + d.timeLine.Slice<21, 43>().str();
  EXPECT_EQ(lines[19], "Week   :   " + weekday);
  EXPECT_EQ(lines[20].substr(0, 9), "Date   : ");
  EXPECT_EQ(lines[21].substr(0, 19), solar);
  EXPECT_EQ(lines[22].substr(0, 19), gregorian);
  EXPECT_EQ(lines[23].substr(0, 41), times);
}

TEST_F(ReportTest, EveryModeAndElementMatchesItsGoldenFile) {
  for (const ModeCase& mode : kModes) {
    for (const ElementCase& element : kElements) {
      const std::string name =
          std::string("report_") + mode.name + "_" + element.name + ".txt";
      SCOPED_TRACE(name);
      TearDown();
      state = ProgramState{};
      SetUp();
      TypeObservation(mode, element);
      SwitchReportOn();
      Click(IDC_APPLY);
      ASSERT_TRUE(state.message.IsBlank()) << state.message.str();
      EXPECT_EQ(state.captions.reportCaption, kDiscardReportCaption);
      const std::string written = ReadBytes(reportPath);
      const std::vector<std::string> lines = SplitCrLf(written);
      ASSERT_EQ(written.substr(written.size() - 2), "\r\n");
      // Every line ends with CR LF and holds no other CR or LF.
      std::size_t lineEnds = 0;
      for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n') {
          ++lineEnds;
          EXPECT_EQ(written[i - 1], '\r');
        }
      }
      EXPECT_EQ(lineEnds, 31U);
      CheckColumns(lines, state, state.input.barometerMode, state.input.humidityElement);

      const std::string golden = std::string(ZL_TEST_DATA_DIR) + "/" + name;
      if (Regenerating()) {
        WriteBytes(golden, written);
      }
      EXPECT_EQ(written, ReadBytes(golden));
    }
  }
}

TEST_F(ReportTest, BlankPreviousTemperatureShowsBlanksAndAsterisks) {
  TypeObservation(kModes[1], kElements[0]);
  Type(IDC_T_12H_PREVIOUS, "");
  SwitchReportOn();
  Click(IDC_APPLY);
  const std::vector<std::string> lines = SplitCrLf(ReadBytes(reportPath));
  ASSERT_EQ(lines.size(), 31U);
  EXPECT_EQ(lines[12].substr(26, 5), "     ");
  EXPECT_EQ(lines[12].substr(66, 6), "******");
  EXPECT_EQ(lines[13].substr(66, 6), "******");
  EXPECT_EQ(lines[20].substr(66, 6), "******");
}

TEST_F(ReportTest, AppendsAfterTheLastLineAndKeepsEarlierBytes) {
  const std::string earlier = "earlier report line 1\r\nline 2   \r\n";
  WriteBytes(reportPath, earlier);
  TypeObservation(kModes[0], kElements[0]);
  SwitchReportOn();
  Click(IDC_APPLY);
  const std::string once = ReadBytes(reportPath);
  ASSERT_EQ(once.substr(0, earlier.size()), earlier);
  const std::string report = once.substr(earlier.size());
  EXPECT_EQ(SplitCrLf(report).size(), 31U);

  // Without switching the toggle on again, the next Apply writes nothing.
  Click(IDC_APPLY);
  EXPECT_EQ(ReadBytes(reportPath), once);

  SwitchReportOn();
  Click(IDC_APPLY);
  EXPECT_EQ(ReadBytes(reportPath), once + report);
}

TEST_F(ReportTest, CreatesTheFileStartingWithAnEmptyLine) {
  ASSERT_FALSE(std::filesystem::exists(reportPath));
  TypeObservation(kModes[1], kElements[1]);
  SwitchReportOn();
  Click(IDC_APPLY);
  const std::string written = ReadBytes(reportPath);
  EXPECT_EQ(written.substr(0, 4), "\r\n\r\n");
}

TEST_F(ReportTest, UnterminatedLastLineGetsItsLineEndFirst) {
  WriteBytes(reportPath, "a line without its end");
  TypeObservation(kModes[1], kElements[0]);
  SwitchReportOn();
  Click(IDC_APPLY);
  const std::string written = ReadBytes(reportPath);
  const std::string start = "a line without its end\r\n\r\n\r\n        Kestavon";
  EXPECT_EQ(written.substr(0, start.size()), start);
  EXPECT_EQ(SplitCrLf(written).size(), 32U);
}

TEST_F(ReportTest, FailedRunWritesNothingAndKeepsTheToggleOn) {
  TypeObservation(kModes[1], kElements[0]);
  Type(IDC_DRY_BULB, "");
  SwitchReportOn();
  Click(IDC_APPLY);
  EXPECT_FALSE(state.message.IsBlank());
  EXPECT_FALSE(std::filesystem::exists(reportPath));
  EXPECT_EQ(state.captions.reportCaption, kSaveReportCaption);
  EXPECT_EQ(Text(IDC_REPORT_TOGGLE), " Save  Zephra_Lund.ou");

  Type(IDC_DRY_BULB, "20");
  Click(IDC_APPLY);
  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_EQ(SplitCrLf(ReadBytes(reportPath)).size(), 31U);
  EXPECT_EQ(state.captions.reportCaption, kDiscardReportCaption);
}


// Another program holds the report file's lock for longer than the window waits:
// Apply comes back while the lock is still held, with the window's message, the
// reason on standard error and as the message line's tooltip, the toggle on and
// nothing written. Once the lock is released the next Apply writes the report.
TEST_F(ReportTest, AHeldLockIsReportedAfterTheBoundedWait) {
  state.seams.reportWait.lockLimit = std::chrono::milliseconds(200);
  std::filesystem::create_directories(reportPath.parent_path());
  const int holder = ::open(reportPath.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  TypeObservation(kModes[1], kElements[0]);
  SwitchReportOn();
  ::testing::internal::CaptureStderr();
  Click(IDC_APPLY);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ExpectReportFailure();
  EXPECT_EQ(errors, "zephra_lund: report file " + reportPath.string() +
                        ": another program holds the report file\n");
  EXPECT_EQ(GetControlTooltip(window, IDC_MESSAGE_LINE), "another program holds the report file");
  EXPECT_EQ(std::filesystem::file_size(reportPath), 0U);

  ASSERT_EQ(::flock(holder, LOCK_UN), 0);
  ::close(holder);
  Click(IDC_APPLY);
  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_EQ(GetControlTooltip(window, IDC_MESSAGE_LINE), "");
  EXPECT_EQ(SplitCrLf(ReadBytes(reportPath)).size(), 31U);
}

TEST_F(ReportTest, AFolderInThePlaceOfTheFileIsReported) {
  std::filesystem::create_directory(reportPath);
  TypeObservation(kModes[1], kElements[0]);
  SwitchReportOn();
  Click(IDC_APPLY);
  ExpectReportFailure();
  EXPECT_EQ(GetControlTooltip(window, IDC_MESSAGE_LINE), "Is a directory");
  ASSERT_EQ(beeps.size(), 1U);
  EXPECT_EQ(beeps[0], std::make_pair(500, 300));

  // Once the folder is gone, the next Apply writes the report.
  std::filesystem::remove(reportPath);
  Click(IDC_APPLY);
  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_EQ(Text(IDC_MESSAGE_LINE), "");
  EXPECT_EQ(SplitCrLf(ReadBytes(reportPath)).size(), 31U);
  EXPECT_EQ(state.captions.reportCaption, kDiscardReportCaption);
}

TEST_F(ReportTest, AFullDiskIsReported) {
  state.seams.reportPath = "/dev/full";
  TypeObservation(kModes[1], kElements[0]);
  SwitchReportOn();
  Click(IDC_APPLY);
  const std::string message = "Error : Report File full Could Not Be Written";
  EXPECT_EQ(state.message.str(), message + std::string(85 - message.size(), ' '));
  EXPECT_EQ(state.captions.reportCaption, kSaveReportCaption);
}

TEST_F(ReportTest, AReadOnlyFileIsLeftAsItWas) {
  TypeObservation(kModes[1], kElements[0]);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  WriteBytes(reportPath, "kept\r\n");
  ASSERT_EQ(::chmod(reportPath.c_str(), 0444), 0);
  if (::geteuid() != 0) {
    EXPECT_FALSE(AppendReport(state));
  } else {
    // The superuser writes any file: try as an ordinary user in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(!dropped ? 2 : AppendReport(state) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(ReadBytes(reportPath), "kept\r\n");
}

TEST_F(ReportTest, AShortWriteIsCutBackToTheFormerSize) {
  const std::string earlier = std::string(100, 'x') + "\r\n";
  WriteBytes(reportPath, earlier);
  TypeObservation(kModes[1], kElements[0]);
  SwitchReportOn();

  // Files of this process may grow to 600 bytes: the report stops part-way.
  {
    const FileSizeLimit limit(600);
    ASSERT_TRUE(limit.Set());
    Click(IDC_APPLY);
  }

  ExpectReportFailure();
  EXPECT_EQ(ReadBytes(reportPath), earlier);
}

}  // namespace
}  // namespace zl::testing
