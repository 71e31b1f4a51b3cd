// The main window's commands on the headless dialog backend: the coded groups of the
// last accepted Apply (with the tendency from the report file) and the station's
// tables, opened as the context menu and the shortcut open them.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../observation/observation_fixture.h"
#include "calendar/civil_calendar.h"
#include "tendency_cases.h"
#include "observation/tables.h"
#include "window/station_commands.h"

namespace zl::testing {
namespace {

class StationCommandsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(AttachStationCommands(window, state));
  }

  // The command as the context menu gives it; the texts of the dialog it showed.
  std::vector<std::pair<int, std::string>> Run(int commandId) {
    HeadlessShownDialogs().clear();
    RunDialogCommand(window, commandId);
    if (HeadlessShownDialogs().size() != 1) return {};
    return HeadlessShownDialogs().front().texts;
  }
  static std::string TextOf(const std::vector<std::pair<int, std::string>>& texts, int id) {
    for (const auto& [controlId, text] : texts) {
      if (controlId == id) return text;
    }
    return "<missing>";
  }
  std::string ShownGroups() { return TextOf(Run(IDM_CODED_GROUPS), IDC_CODED_GROUPS_TEXT); }
};

TEST_F(StationCommandsTest, TheWindowsCommandsAreAContextMenuTableWithOneShortcut) {
  const std::span<const DialogCommand> commands = DialogCommandsOf(window);
  ASSERT_EQ(commands.size(), 3U);
  EXPECT_EQ(commands[0].commandId, IDM_CODED_GROUPS);
  EXPECT_EQ(commands[0].name, "IDM_CODED_GROUPS");
  EXPECT_EQ(commands[0].text, "&Coded groups\u2026");
  EXPECT_EQ(commands[1].commandId, IDM_STATION_TABLES);
  EXPECT_EQ(commands[1].text, "Station &tables\u2026");
  EXPECT_EQ(commands[2].commandId, IDM_T12_FROM_REPORT);
  EXPECT_EQ(commands[2].name, "IDM_T12_FROM_REPORT");
  EXPECT_EQ(commands[2].text, "T12 from the &report file");
  EXPECT_EQ(ShortcutCommand(window, kCodedGroupsKey), IDM_CODED_GROUPS);
  EXPECT_EQ(ShortcutCommand(window, 'T'), IDM_T12_FROM_REPORT);
  EXPECT_EQ(ShortcutCommand(window, 'X'), 0);
  // The main window itself keeps its 128 controls.
  EXPECT_EQ(DialogControls(window).size(), 128U);
  // Other commands and events do nothing.
  HeadlessShownDialogs().clear();
  RunDialogCommand(window, IDM_CODED_GROUPS + 1);
  StationCommandHandler(window, IDM_CODED_GROUPS, DialogEvent::DialogInit, state);
  EXPECT_TRUE(HeadlessShownDialogs().empty());
}

TEST_F(StationCommandsTest, BeforeAnyAcceptedApplyTheDialogSaysThereIsNoObservation) {
  EXPECT_EQ(ShownGroups(), kNoObservationYet);
  TypeWorkedObservation();
  Type(IDC_DRY_BULB, "abc");
  Click(IDC_APPLY);  // rejected
  ASSERT_FALSE(state.message.IsBlank());
  EXPECT_EQ(ShownGroups(), kNoObservationYet);
  DialogRecord dialog;
  ASSERT_TRUE(SetUpCodedGroupsDialog(dialog, state));
  EXPECT_FALSE(IsControlEnabled(dialog, IDC_COPY));
  ReleaseDialog(dialog);
}

TEST_F(StationCommandsTest, TheGroupsOfTheLastAcceptedApplyAndCopy) {
  TypeWorkedObservation();
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  const std::string worked = "10200 20109 30050 40050 5////\n20/11 Q1004";
  EXPECT_EQ(ShownGroups(), worked);

  // A failed Apply keeps them; Copy puts them on the clipboard, a line per section.
  Type(IDC_DRY_BULB, "abc");
  Click(IDC_APPLY);
  ASSERT_FALSE(state.message.IsBlank());
  EXPECT_EQ(ShownGroups(), worked);
  DialogRecord dialog;
  ASSERT_TRUE(SetUpCodedGroupsDialog(dialog, state));
  ASSERT_TRUE(IsControlEnabled(dialog, IDC_COPY));
  SetClipboardText("before");
  ClickControl(dialog, IDC_COPY);
  EXPECT_EQ(ClipboardText(), worked + "\n");
  ReleaseDialog(dialog);
}

// The station's own groups (section 0 at 10:35 UTC -> 11 UTC with iw not set, index,
// 850 hPa height, section 555) and the tendency from the report the window wrote 3
// hours before.
TEST_F(StationCommandsTest, TheTendencyComesFromTheReportOf3HoursBefore) {
  state.station.codes = StationCodes{"40754", true, true};
  TypeWorkedObservation();
  Type(IDC_PRESSURE_READING, "1003.7");
  state.seams.readClock = [] {
    ClockInstant earlier = FixedClock();
    earlier.local.hour -= 3;
    earlier.utc.hour -= 3;
    return earlier;
  };
  Click(IDC_REPORT_TOGGLE);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  ASSERT_TRUE(std::filesystem::exists(reportPath));
  EXPECT_NE(ShownGroups().find(" 5////"), std::string::npos);
  // The dialog says why, and which observation the groups are of.
  std::vector<std::pair<int, std::string>> shown = Run(IDM_CODED_GROUPS);
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_REASONS),
            "5////: no report of this station 3 hours \xB1 10 minutes earlier");
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_TIME), "Observation of 2026-12-13 07:35 UTC");

  state.seams.readClock = [] { return FixedClock(); };
  Type(IDC_PRESSURE_READING, "1005.0");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  shown = Run(IDM_CODED_GROUPS);
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_TEXT),
            "AAXX 1311/\n40754 10200 20109 30050 48425 52013\n555 10150 29056\n20/11 Q1004");
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_REASONS), "");  // nothing in solidi
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_TIME), "Observation of 2026-12-13 10:35 UTC");

  // Without the temperature 12 hours earlier, and then without a barometer.
  Type(IDC_T_12H_PREVIOUS, " ");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  shown = Run(IDM_CODED_GROUPS);
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_TEXT),
            "AAXX 1311/\n40754 10200 20109 30050 48/// 52013\n555 10150 29056\n20/11 Q1004");
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_REASONS), "48///: no temperature 12 hours earlier");
  Click(IDC_NO_BAROMETER_MODE);
  Type(IDC_HUMIDITY_VALUE, "15.0");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  shown = Run(IDM_CODED_GROUPS);
  const std::string groups = TextOf(shown, IDC_CODED_GROUPS_TEXT);
  EXPECT_NE(groups.find(" 3//// 48/// 5////\n555 "), std::string::npos) << groups;
  EXPECT_TRUE(groups.ends_with(" Q////")) << groups;
  EXPECT_EQ(TextOf(shown, IDC_CODED_GROUPS_REASONS), "3//// 48/// 5//// Q////: no barometer");
}

// The clock `minutes` after the fixture's (13 December 2026, 10:35 UTC, UTC + 3:30).
ClockInstant ClockShifted(std::int64_t minutes) {
  const auto shifted = [minutes](ClockReading reading) {
    const std::int64_t at = DaysFromCivil(reading.year, reading.month, reading.day) * 1440 +
                            reading.hour * 60 + reading.minute + minutes;
    CivilFromDays(at / 1440, reading.year, reading.month, reading.day);
    reading.hour = static_cast<std::int32_t>(at % 1440 / 60);
    reading.minute = static_cast<std::int32_t>(at % 60);
    return reading;
  };
  const ClockInstant fixed = FixedClock();
  return ClockInstant{shifted(fixed.local), shifted(fixed.utc)};
}

// Reports written in any order, of this station and another, then an observation at
// 13:35 UTC with QFE 1005.0: the tendency comes from this station's report nearest to
// 3 hours before (of two as near, the one written last), the groups of the table that
// the batch tool's rows give too.
TEST_F(StationCommandsTest, TheTendencyFollowsOneRuleWhateverTheOrderOfTheReports) {
  for (const worked::TendencyCase& c : worked::TendencyCases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(reportPath);
    for (const worked::EarlierObservation& report : c.earlier) {
      state.seams.readClock = [&report] { return ClockShifted(180 - report.minutesBefore); };
      Type(IDC_LOCATION, report.location);
      if (*report.qfe == '\0') {
        Click(IDC_NO_BAROMETER_MODE);
      } else {
        TypeWorkedObservation();
        Type(IDC_PRESSURE_READING, report.qfe);
      }
      Click(IDC_REPORT_TOGGLE);  // on for one Apply
      Click(IDC_APPLY);
      ASSERT_TRUE(state.message.IsBlank());
    }
    state.seams.readClock = [] { return ClockShifted(180); };
    TypeWorkedObservation();
    Type(IDC_LOCATION, worked::kHere);
    Type(IDC_PRESSURE_READING, "1005.0");
    Click(IDC_APPLY);
    ASSERT_TRUE(state.message.IsBlank());
    const std::string groups = ShownGroups();
    EXPECT_EQ(groups.substr(groups.find(" 5") + 1, 5), c.group) << groups;
  }
}

// T12 from the report file: the dry bulb of this station's report 12 hours +- 10
// minutes before the clock's time, nearest to 12 hours, typed into T At 12 Hours
// Previous without an Apply; else the Message dialog says why, and the field keeps
// its text.
TEST_F(StationCommandsTest, T12FromTheReportFileOrWhyNot) {
  const auto t12Text = [this] { return Text(IDC_T_12H_PREVIOUS); };
  const auto reasonOf = [this] {
    const auto shown = Run(IDM_T12_FROM_REPORT);
    EXPECT_EQ(TextOf(shown, IDC_MESSAGE_TEXT), kNoT12FromReport);
    return TextOf(shown, IDC_MESSAGE_REASON);
  };
  std::filesystem::remove(reportPath);
  state.seams.readClock = [] { return ClockShifted(720); };
  Type(IDC_T_12H_PREVIOUS, "12.0");
  EXPECT_EQ(reasonOf(), "there is no report file");
  EXPECT_EQ(t12Text(), "12.0");

  // Reports of 12 h 6 min, 11 h 55 min and 12 h before, the last of another station.
  struct Written {
    std::int64_t minutesBefore;
    const char* dryBulb;
    const char* wetBulb;
    const char* location;
  };
  for (const Written& report : {Written{726, "18.5", "17.5", worked::kHere},
                                Written{715, "-3.5", "-4.0", worked::kHere},
                                Written{720, "16.0", "15.0", "Karaj"}}) {
    state.seams.readClock = [&report] { return ClockShifted(720 - report.minutesBefore); };
    TypeWorkedObservation();
    Type(IDC_LOCATION, report.location);
    Type(IDC_DRY_BULB, report.dryBulb);
    Type(IDC_HUMIDITY_VALUE, report.wetBulb);
    Click(IDC_REPORT_TOGGLE);
    Click(IDC_APPLY);
    ASSERT_TRUE(state.message.IsBlank()) << report.dryBulb;
  }
  // The window now holds Karaj, the last station applied: its report 12 hours before
  // gives its dry bulb.
  state.seams.readClock = [] { return ClockShifted(720); };
  RunDialogCommand(window, IDM_T12_FROM_REPORT);
  EXPECT_EQ(t12Text(), "16.0");
  Type(IDC_LOCATION, worked::kHere);
  Type(IDC_HUMIDITY_VALUE, "15.0");
  Click(IDC_APPLY);  // no report: the report toggle is on for one Apply only
  ASSERT_TRUE(state.message.IsBlank());
  state.seams.readClock = [] { return ClockShifted(720); };
  Type(IDC_T_12H_PREVIOUS, " ");
  HeadlessShownDialogs().clear();
  RunDialogCommand(window, IDM_T12_FROM_REPORT);
  EXPECT_TRUE(HeadlessShownDialogs().empty());
  EXPECT_EQ(t12Text(), "-3.5");  // 11 h 55 min before: nearer than 12 h 6 min
  // 16 minutes later this station's reports lie 12 h 22 min and 12 h 11 min before,
  // outside the rule, and Karaj's is another station's.
  state.seams.readClock = [] { return ClockShifted(720 + 16); };
  EXPECT_EQ(reasonOf(), "no report of this station 12 hours \xB1 10 minutes earlier");
  EXPECT_EQ(t12Text(), "-3.5");
}

#ifndef _WIN32
// A FIFO in place of the report file, no process writing or reading it: the Apply
// returns at once (an open for reading would wait for a writer for good), with no
// tendency; with the report toggle on the append is refused with its reason.
TEST_F(StationCommandsTest, AFifoAsTheReportFileNeverHangsTheApply) {
  ASSERT_EQ(::mkfifo(reportPath.c_str(), 0600), 0);
  TypeWorkedObservation();
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  EXPECT_NE(ShownGroups().find(" 5////"), std::string::npos);
  Click(IDC_REPORT_TOGGLE);
  Click(IDC_APPLY);
  EXPECT_FALSE(state.message.IsBlank());  // the report could not be written
  EXPECT_NE(ShownGroups().find(" 5////"), std::string::npos);
  std::filesystem::remove(reportPath);
}
#endif

// The tables: before any Apply at the expected pressure of the station's elevation
// (0 m: 1013 hPa), after one at its QFE, a failed Apply changing nothing; the screen
// as the toggle shows it. The main window, the report and the toggles stay as they were.
TEST_F(StationCommandsTest, TablesForTheLastAcceptedPressureAndTheScreen) {
  struct Step {
    const char* dryBulb;  // typed before Apply; nullptr: no Apply
    bool flipVentilation;
    std::string pressureLine;
  };
  const Step steps[] = {
      {nullptr, false, "Station pressure 1013 hPa, screen not ventilated"},
      {"20.0", false, "Station pressure 1005 hPa, screen not ventilated"},
      {"abc", true, "Station pressure 1005 hPa, screen ventilated"},
  };
  TypeWorkedObservation();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pressureLine);
    if (step.dryBulb != nullptr) {
      Type(IDC_DRY_BULB, step.dryBulb);
      Click(IDC_APPLY);
    }
    if (step.flipVentilation) Click(IDC_VENTILATION_TOGGLE);
    const auto before = Snapshot();
    const SavedCaptions captions = state.captions;
    const std::string report = ReadBytes(reportPath);
    const bool tablesHidden = DialogControls(window)[127].hidden;
    const auto texts = Run(IDM_STATION_TABLES);
    EXPECT_EQ(TextOf(texts, IDC_TABLES_LINE_1).rfind("Written: ZEPHRA_LUND.TB (", 0), 0U)
        << TextOf(texts, IDC_TABLES_LINE_1);
    EXPECT_EQ(TextOf(texts, IDC_TABLES_LINE_3), step.pressureLine);
    EXPECT_TRUE(std::filesystem::exists(folder / "ZEPHRA_LUND.TB"));
    EXPECT_TRUE(std::filesystem::exists(folder / "ZEPHRA_LUND.TB.csv"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(state.captions.tablesCaption == captions.tablesCaption);
    EXPECT_TRUE(state.captions.ventilationCaption == captions.ventilationCaption);
    EXPECT_TRUE(state.captions.reportCaption == captions.reportCaption);
    EXPECT_EQ(Text(IDC_TABLES_TOGGLE), "Discard Tables");
    EXPECT_EQ(DialogControls(window)[127].hidden, tablesHidden);
    EXPECT_TRUE(tablesHidden);
    EXPECT_EQ(ReadBytes(reportPath), report);
  }
}

// The detail table is a choice of the dialog: the command writes the tables without it;
// ticking IDC_TABLES_DETAIL writes them again with its pages, clearing it without them,
// and the first line counts the pages written each time.
TEST_F(StationCommandsTest, TheDetailTableIsTheDialogsChoice) {
  constexpr std::string_view kDetailHeading = "Detail: vapour pressure e";
  const std::filesystem::path tablesPath = folder / "ZEPHRA_LUND.TB";
  const auto pagesOf = [](const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\f'));
  };
  struct Step {
    const char* name;
    int clicks;  // on the check box, after the dialog was set up
    bool ticked;
  };
  const Step steps[] = {{"as the dialog opens", 0, false},
                        {"ticked", 1, true},
                        {"cleared again", 2, false}};
  int pagesWithout = 0;
  int pagesWith = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::filesystem::remove(tablesPath);
    DialogRecord dialog;
    ASSERT_TRUE(WriteTablesAndSetUpDialog(dialog, state));
    for (int i = 0; i < step.clicks; ++i) ClickControl(dialog, IDC_TABLES_DETAIL);
    EXPECT_EQ(IsControlChecked(dialog, IDC_TABLES_DETAIL), step.ticked);
    const std::string text = ReadBytes(tablesPath);
    EXPECT_EQ(text.find(kDetailHeading) != std::string::npos, step.ticked);
    (step.ticked ? pagesWith : pagesWithout) = pagesOf(text);
    const std::string line = GetControlText(dialog, IDC_TABLES_LINE_1);
    EXPECT_EQ(line.rfind("Written: ZEPHRA_LUND.TB (" + std::to_string(pagesOf(text)) + " pages)",
                         0),
              0U)
        << line;
    ReleaseDialog(dialog);
  }
  // At the station's 1013 hPa the detail table is most of the pages.
  EXPECT_GT(pagesWith, 2 * pagesWithout);
}

// A folder in the way of the CSV file: the dialog says which file and why, and the
// earlier text file stays as it was.
TEST_F(StationCommandsTest, AFailedWriteSaysWhyAndKeepsTheEarlierFiles) {
  ASSERT_EQ(TextOf(Run(IDM_STATION_TABLES), IDC_TABLES_LINE_1).rfind("Written: ", 0), 0U);
  const std::string earlier = ReadBytes(folder / "ZEPHRA_LUND.TB");
  ASSERT_FALSE(earlier.empty());
  std::filesystem::remove(folder / "ZEPHRA_LUND.TB.csv");
  std::filesystem::create_directory(folder / "ZEPHRA_LUND.TB.csv");
  Click(IDC_VENTILATION_TOGGLE);  // other tables
  const auto texts = Run(IDM_STATION_TABLES);
  EXPECT_EQ(TextOf(texts, IDC_TABLES_LINE_1), "Not written: ZEPHRA_LUND.TB.csv");
  EXPECT_EQ(TextOf(texts, IDC_TABLES_LINE_2).rfind("Reason: ", 0), 0U);
  EXPECT_GT(TextOf(texts, IDC_TABLES_LINE_2).size(), 8U);
  EXPECT_EQ(TextOf(texts, IDC_TABLES_LINE_3), "The earlier tables files are as they were.");
  EXPECT_EQ(ReadBytes(folder / "ZEPHRA_LUND.TB"), earlier);
}

// A folder named in letters beyond ASCII (a Linux name is UTF-8): the dialog names it
// in the program's text, one byte per letter, as its other texts.
TEST_F(StationCommandsTest, TheFolderLineShowsLettersBeyondAscii) {
  const std::filesystem::path named = folder / "Ren\xC3\xA9 \xD9\x85";  // "René م"
  std::filesystem::create_directories(named);
  state.seams.reportPath = (named / "ZEPHRA_LUND.OU").string();
  const std::string line = TextOf(Run(IDM_STATION_TABLES), IDC_TABLES_LINE_2);
  EXPECT_TRUE(line.ends_with("/Ren\xE9 \xE3")) << line;
  EXPECT_EQ(line.rfind("Folder: ", 0), 0U) << line;
}

}  // namespace
}  // namespace zl::testing
