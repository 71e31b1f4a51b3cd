// Start-up sequence, run loop and stop, on the headless dialog backend: every modal
// dialog is answered with OK at once and the hooks stand in for the user.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialog/dialog.h"
#include "observation/observation.h"
#include "shell/shell.h"
#include "startup_fixture.h"
#include "resources/control_ids.h"
#include "window/handlers.h"

namespace zl {
namespace {

class Startup : public StationFolderTest {
 protected:
  void SetUp() override {
    StationFolderTest::SetUp();
    SelectDialogBackend(DialogBackend::Headless);
    HeadlessShownDialogs().clear();
    state.seams.readClock = [this] {
      ++clockReads;
      if (onClockRead) onClockRead(clockReads);
      return kFixedInstant;
    };
    state.seams.beep = [this](int, int) { ++beeps; };
    state.seams.reportPath = (folder / "ZEPHRA_LUND.OU").string();
  }

  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (const ShownDialog& shown : HeadlessShownDialogs()) ids.push_back(shown.resourceId);
    return ids;
  }

  ProgramState state;
  int clockReads = 0;
  int beeps = 0;
  std::function<void(int)> onClockRead;
};

TEST_F(Startup, WithoutStationFileShowsAboutThenErrorAndEndsWithItsStatus) {
  bool mainShown = false;
  StartupHooks hooks;
  hooks.mainShown = [&mainShown](DialogRecord&) { mainShown = true; };

  EXPECT_EQ(WinMain(state, kShowNormal, hooks), kExitStationFile);

  EXPECT_EQ(ShownIds(), (std::vector<int>{IDD_ABOUT, IDD_STARTUP_ERROR}));
  EXPECT_FALSE(mainShown);
  EXPECT_EQ(clockReads, 0);
  const auto& error = HeadlessShownDialogs().at(1).texts;
  ASSERT_EQ(error.size(), 7U);
  EXPECT_EQ(error[2].second, "1)   Directory Must Be Set   ZEPHRA_L UND");
  EXPECT_EQ(error[5].second, "! ! ! ! ! !   Program  Zephra_lund Cancel   ! ! ! ! ! !");
  EXPECT_FALSE(std::filesystem::exists(folder / "ZEPHRA_LUND.OU"));
}

TEST_F(Startup, InvalidStationFileEndsLikeAMissingOne) {
  WriteStationFile(kValidStationLines, /*latitudeLine=*/"LATITUDE       35.41");
  EXPECT_EQ(WinMain(state, kShowNormal), kExitStationFile);
  EXPECT_EQ(ShownIds(), (std::vector<int>{IDD_ABOUT, IDD_STARTUP_ERROR}));
}

// Each fault of the station file: the dialog keeps its four lines and shows the cause,
// as standard error names it, as its fifth; the program ends with its own status.
TEST_F(Startup, EachStationFileFaultShowsItsCauseBelowTheFourLines) {
  struct Case {
    std::string name;
    std::function<void()> make;
    std::string cause;
  };
  const std::string path = "../ZEPHRA_LUND/ZEPHRA_LUND.IN";
  const std::vector<Case> cases = {
      {"missing", [] {}, path + ": cannot be opened: No such file or directory"},
      {"control character",
       [this] { WriteStationFileWith(3, "Tessava\x01 Central"); },
       path + ": line 4: column 8 of the station name holds a control character (0x01)"},
      {"folder", [this] { std::filesystem::create_directory(folder / "ZEPHRA_LUND.IN"); },
       path + ": is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder / "ZEPHRA_LUND.IN");
    c.make();
    HeadlessShownDialogs().clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(state, kShowNormal), kExitStationFile);
    const std::string standardError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(standardError, "zephra_lund: station file " + c.cause + "\n");
    ASSERT_EQ(ShownIds(), (std::vector<int>{IDD_ABOUT, IDD_STARTUP_ERROR}));
    const auto& error = HeadlessShownDialogs().at(1).texts;
    ASSERT_EQ(error.size(), 7U);
    EXPECT_EQ(error[3].second, "2)   Input File  ZEPHRA_LUND.IN  Not Found");
    EXPECT_EQ(error[6], (std::pair<int, std::string>{IDC_STARTUP_CAUSE, c.cause}));
  }
}

TEST_F(Startup, TheStationFileIsReadOnlyAfterTheAboutDialog) {
  // No file when the program starts; it appears while the about dialog is up.
  std::vector<std::string> order;
  StartupHooks hooks;
  hooks.aboutShown = [&] {
    order.push_back("about");
    WriteStationFile(kValidStationLines);
  };
  hooks.aboutClosed = [&] { order.push_back("about closed"); };
  hooks.mainShown = [&](DialogRecord& record) {
    order.push_back("main");
    ClickControl(record, IDC_EXIT);
  };

  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"about", "about closed", "main"}));
  EXPECT_EQ(ShownIds(), (std::vector<int>{IDD_ABOUT}));
  EXPECT_EQ(state.station.nameText.view(), "Tessavar Central        ");
}

TEST_F(Startup, MainWindowStartsWithStationDateTimeAndCaptions) {
  WriteStationFile(kValidStationLines);
  const DateTimeLines lines = BuildDateTimeLines(kFixedInstant);
  StartupHooks hooks;
  hooks.mainShown = [&](DialogRecord& record) {
    struct Case {
      int id;
      std::string text;
    };
    const Case cases[] = {
        {IDC_LOCATION, "Tessavar Central"},
        {IDC_ELEVATION, "1190.8"},
        {IDC_LATITUDE_DEGREES, "35"},
        {IDC_LATITUDE_MINUTES, "41"},
        {IDC_LONGITUDE_DEGREES, "51"},
        {IDC_LONGITUDE_MINUTES, "05"},
        {IDC_WEEKDAY, Trimmed(lines.weekLine.view())},
        {IDC_SOLAR_DATE, Trimmed(lines.solarLine.view().substr(12, 15))},
        {IDC_SOLAR_YEAR, Trimmed(lines.solarLine.view().substr(27, 4))},
        {IDC_GREGORIAN_DATE, Trimmed(lines.gregorianLine.view().substr(12, 15))},
        {IDC_GREGORIAN_YEAR, Trimmed(lines.gregorianLine.view().substr(27, 4))},
        {IDC_LOCAL_TIME, Trimmed(lines.timeLine.view().substr(0, 21))},
        {IDC_UTC_OFFSET, Trimmed(lines.timeLine.view().substr(21, 5))},
        {IDC_UTC_TIME, Trimmed(lines.timeLine.view().substr(26, 16))},
    };
    for (const Case& c : cases) EXPECT_EQ(GetControlText(record, c.id), c.text) << c.id;
    EXPECT_EQ(GetControlText(record, IDC_GREGORIAN_YEAR), "2026");

    // Handlers: the nine options, Apply and Clear; Exit keeps the closing default.
    std::vector<int> withHandler;
    for (const ControlValue& control : DialogControls(record)) {
      if (control.handler) withHandler.push_back(control.id);
    }
    std::vector<int> expected(std::begin(kOptionControls), std::end(kOptionControls));
    expected.push_back(IDC_APPLY);
    expected.push_back(IDC_CLEAR);
    std::sort(withHandler.begin(), withHandler.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(withHandler, expected);
    // Exit: the window's own handler posts the quit, so WinMain returns.
    ClickControl(record, IDC_EXIT);
  };

  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  EXPECT_EQ(state.captions.ventilationCaption, "Screen Without Ventilation");
  EXPECT_EQ(state.captions.tablesCaption, "Discard Tables");
  EXPECT_EQ(state.captions.reportCaption, "Discard Zephra_Lund.ou ");
  EXPECT_EQ(state.captions.humidityLabel, "Wet Bulb Temperature  ");
  EXPECT_EQ(state.captions.barometerLabel, "Barometer Reading At T ");
  EXPECT_EQ(state.station.latitudeDdmm, 3541);
}

TEST_F(Startup, OnlyExitEndsTheLoop) {
  WriteStationFile(kValidStationLines);
  DialogRecord* window = nullptr;
  bool shownAfterCancel = false;
  StartupHooks hooks;
  hooks.mainShown = [&](DialogRecord& record) { window = &record; };
  onClockRead = [&](int reads) {
    if (window == nullptr) return;
    if (reads == 2) {
      // Escape, Alt+F4 and the title bar's close all ask for IDCANCEL (2): no control.
      ClickControl(*window, 2);
      ClickControl(*window, IDD_MAIN_WINDOW);
    } else if (reads == 5) {
      shownAfterCancel = IsDialogShown(*window);
      ClickControl(*window, IDC_EXIT);
    }
  };

  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  EXPECT_TRUE(shownAfterCancel);
  EXPECT_GE(clockReads, 5);
}

TEST_F(Startup, TheClockGainsItsSecondsOnceMessagesArrive) {
  WriteStationFile(kValidStationLines);
  DialogRecord* window = nullptr;
  std::string atStart, inLoop, offset, utc;
  StartupHooks hooks;
  hooks.mainShown = [&](DialogRecord& record) {
    window = &record;
    atStart = GetControlText(record, IDC_LOCAL_TIME);
  };
  onClockRead = [&](int reads) {
    if (reads == 3) {  // the refresh of the first message has run
      inLoop = GetControlText(*window, IDC_LOCAL_TIME);
      offset = GetControlText(*window, IDC_UTC_OFFSET);
      utc = GetControlText(*window, IDC_UTC_TIME);
      PostQuitMessage(0);
    }
  };

  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  const DateTimeLines lines = BuildDateTimeLines(kFixedInstant);
  EXPECT_EQ(atStart, Trimmed(lines.timeLine.view().substr(0, 21)));
  EXPECT_EQ(atStart.find("09:05:07"), std::string::npos);
  EXPECT_EQ(inLoop, "Time (Local) 09:05:07");
  EXPECT_EQ(offset, Trimmed(lines.timeLine.view().substr(21, 5)));
  EXPECT_EQ(utc, Trimmed(lines.timeLine.view().substr(26, 16)));
}

TEST_F(Startup, RegisteredHandlersActOnTheProgramState) {
  WriteStationFile(kValidStationLines);
  StartupHooks hooks;
  hooks.mainShown = [&](DialogRecord& record) {
    ClickControl(record, IDC_VENTILATION_TOGGLE);
    ClickControl(record, IDC_REPORT_TOGGLE);
    EXPECT_EQ(GetControlText(record, IDC_VENTILATION_TOGGLE), "Screen  With Ventilation");
    SetControlText(record, IDC_DRY_BULB, "25.0");
    ClickControl(record, IDC_CLEAR);
    EXPECT_EQ(GetControlText(record, IDC_DRY_BULB), "");
    // Apply with the inputs empty: a rejected observation, reported with a beep.
    ClickControl(record, IDC_APPLY);
    ClickControl(record, IDC_EXIT);
  };

  EXPECT_EQ(WinMain(state, kShowNormal, hooks), 0);
  EXPECT_EQ(state.captions.ventilationCaption, "Screen  With Ventilation  ");
  EXPECT_EQ(state.captions.reportCaption, " Save  Zephra_Lund.ou  ");
  EXPECT_FALSE(state.message.IsBlank());
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ShownIds(), (std::vector<int>{IDD_ABOUT, IDD_MESSAGE}));
}

}  // namespace
}  // namespace zl
