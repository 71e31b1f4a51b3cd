// The main window's handlers on the headless dialog backend: every row of the mode
// tables, the toggles, Apply's toggle resets and Clear.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../observation/observation_fixture.h"
#include "resources/dialog_template.h"

namespace zl::testing {
namespace {

// A text that marks a control as typed into. Built by appending: GCC 12 warns falsely
// (-Wrestrict) on a short literal + std::to_string at -O3.
std::string TypedMark(int id) {
  std::string mark = "x";
  mark += std::to_string(id);
  return mark;
}

using HandlersTest = MainWindowFixture;

TEST_F(HandlersTest, HumidityButtonsRelabelAndClearTheDerivedFields) {
  struct Row {
    int button;
    std::string caption;  // humidityLabel, full width
    std::string label, unit, other1Label, other2Label, other2Unit;
  };
  const Row rows[] = {
      {IDC_RH_MODE, "Relative Humidity     ", "Relative Humidity", "%", "Dew Point Temperature",
       "Wet Bulb Temperature", "c"},
      {IDC_DEW_POINT_MODE, "Dew Point Temperature ", "Dew Point Temperature", "c",
       "Wet Bulb Temperature", "Relative Humidity", "%"},
      {IDC_WET_BULB_MODE, "Wet Bulb Temperature  ", "Wet Bulb Temperature", "c",
       "Dew Point Temperature", "Relative Humidity", "%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    Type(IDC_HUMIDITY_VALUE, "42.5");
    Type(IDC_OTHER_HUMIDITY_1, "  10.9");
    Type(IDC_OTHER_HUMIDITY_2, "  55.7");
    Click(row.button);
    EXPECT_EQ(state.captions.humidityLabel, row.caption);
    EXPECT_EQ(Text(IDC_HUMIDITY_LABEL), row.label);
    EXPECT_EQ(Text(IDC_HUMIDITY_UNIT), row.unit);
    EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1_LABEL), row.other1Label);
    EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2_LABEL), row.other2Label);
    EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2_UNIT), row.other2Unit);
    EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), "");
    EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2), "");
    EXPECT_EQ(Text(IDC_HUMIDITY_VALUE), "42.5");
  }
}

TEST_F(HandlersTest, BarometerButtonsHandleTheirFourRows) {
  struct RowState {
    int label, unit, value;
    std::string labelText, unitText;
    bool cleared, enabled;
  };
  struct Mode {
    int button;
    std::string caption;
    std::vector<RowState> rows;
  };
  const Mode modes[] = {
      {IDC_QFE_MODE,
       "Pressure   ( QFE )     ",
       {{IDC_BAROMETER_TEMPERATURE_LABEL, IDC_BAROMETER_TEMPERATURE_UNIT,
         IDC_BAROMETER_TEMPERATURE, "", "", true, false},
        {IDC_PRESSURE_READING_LABEL, IDC_PRESSURE_READING_UNIT, IDC_PRESSURE_READING,
         "Pressure   ( QFE )", "hpa", false, true},
        {IDC_BAROMETER_CORRECTION_LABEL, IDC_BAROMETER_CORRECTION_UNIT, IDC_BAROMETER_CORRECTION,
         "", "", true, false},
        {IDC_STATION_PRESSURE_LABEL, IDC_STATION_PRESSURE_UNIT, IDC_STATION_PRESSURE, "", "",
         true, false}}},
      {IDC_BAROMETER_MODE,
       "Barometer Reading At T ",
       {{IDC_BAROMETER_TEMPERATURE_LABEL, IDC_BAROMETER_TEMPERATURE_UNIT,
         IDC_BAROMETER_TEMPERATURE, "T At The Barometer", "c", false, true},
        {IDC_PRESSURE_READING_LABEL, IDC_PRESSURE_READING_UNIT, IDC_PRESSURE_READING,
         "Barometer Reading At T", "hpa", false, true},
        {IDC_BAROMETER_CORRECTION_LABEL, IDC_BAROMETER_CORRECTION_UNIT, IDC_BAROMETER_CORRECTION,
         "Correction  ( QFE )", "hpa", false, true},
        {IDC_STATION_PRESSURE_LABEL, IDC_STATION_PRESSURE_UNIT, IDC_STATION_PRESSURE,
         "Pressure    ( QFE )", "hpa", false, true}}},
      {IDC_NO_BAROMETER_MODE,
       std::string(23, ' '),
       {{IDC_BAROMETER_TEMPERATURE_LABEL, IDC_BAROMETER_TEMPERATURE_UNIT,
         IDC_BAROMETER_TEMPERATURE, "", "", true, false},
        {IDC_PRESSURE_READING_LABEL, IDC_PRESSURE_READING_UNIT, IDC_PRESSURE_READING, "", "",
         true, false},
        {IDC_BAROMETER_CORRECTION_LABEL, IDC_BAROMETER_CORRECTION_UNIT, IDC_BAROMETER_CORRECTION,
         "", "", true, false},
        {IDC_STATION_PRESSURE_LABEL, IDC_STATION_PRESSURE_UNIT, IDC_STATION_PRESSURE,
         "Computed   QFE", "hpa", true, true}}},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.caption);
    for (const RowState& row : mode.rows) {
      Type(row.value, "typed");
    }
    Click(mode.button);
    EXPECT_EQ(state.captions.barometerLabel, mode.caption);
    for (const RowState& row : mode.rows) {
      SCOPED_TRACE(row.value);
      EXPECT_EQ(Text(row.label), row.labelText);
      EXPECT_EQ(Text(row.unit), row.unitText);
      EXPECT_EQ(Text(row.value), row.cleared ? "" : "typed");
      EXPECT_EQ(IsControlEnabled(window, row.value), row.enabled);
    }
  }
}

TEST_F(HandlersTest, TogglesFlipFromWhatTheWindowShows) {
  struct Toggle {
    int id;
    std::string first, second;
  };
  const Toggle toggles[] = {
      {IDC_VENTILATION_TOGGLE, "Screen Without Ventilation", "Screen  With Ventilation  "},
      {IDC_REPORT_TOGGLE, "Discard Zephra_Lund.ou ", " Save  Zephra_Lund.ou  "},
      {IDC_TABLES_TOGGLE, "Discard Tables", "Create  Tables"},
  };
  auto caption = [this](int id) {
    if (id == IDC_VENTILATION_TOGGLE) return state.captions.ventilationCaption.str();
    if (id == IDC_REPORT_TOGGLE) return state.captions.reportCaption.str();
    return state.captions.tablesCaption.str();
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.first);
    Click(t.id);
    EXPECT_EQ(caption(t.id), t.second);
    EXPECT_EQ(GetControlText(window, t.id).substr(0, t.second.size() - 2),
              t.second.substr(0, t.second.size() - 2));
    Click(t.id);
    EXPECT_EQ(caption(t.id), t.first);
    // The window's caption counts, not the saved one.
    Type(t.id, t.second);
    Click(t.id);
    EXPECT_EQ(caption(t.id), t.first);
  }
  // The humidity and barometer captions are not touched by the toggles.
  EXPECT_EQ(state.captions.humidityLabel, kWetBulbLabel);
  EXPECT_EQ(state.captions.barometerLabel, kBarometerLabel);
}

TEST_F(HandlersTest, OtherIdsAndEventsDoNothing) {
  const auto before = Snapshot();
  const SavedCaptions captions = state.captions;
  OptionsHandler(window, IDC_APPLY, DialogEvent::Clicked, state);
  OptionsHandler(window, 4711, DialogEvent::Clicked, state);
  ApplyHandler(window, IDC_APPLY, DialogEvent::DialogInit, state);
  ClearHandler(window, IDC_CLEAR, DialogEvent::DialogDestroyed, state);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(state.captions.reportCaption, captions.reportCaption);
  EXPECT_TRUE(beeps.empty());
}

// Clear takes the window back to where it stood before an observation was typed:
// the worked observation typed and applied, then Clear, and every text and enabled
// state is as before the typing, but for the date and time lines, which show the
// clock that Apply read.
TEST_F(HandlersTest, ClearUndoesAnAppliedObservation) {
  Click(IDC_QFE_MODE);
  const auto before = Snapshot();
  std::vector<bool> enabledBefore;
  for (const ControlValue& control : DialogControls(window)) enabledBefore.push_back(control.enabled);
  TypeWorkedObservation();
  Click(IDC_APPLY);
  ASSERT_NE(Text(IDC_QNH_HPA), "") << "the observation was not applied";
  Click(IDC_CLEAR);
  const auto after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  const std::set<int> clock = {IDC_SOLAR_DATE, IDC_GREGORIAN_DATE, IDC_LOCAL_TIME,
                               IDC_WEEKDAY,    IDC_SOLAR_YEAR,     IDC_GREGORIAN_YEAR,
                               IDC_UTC_OFFSET, IDC_UTC_TIME};
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (clock.count(before[i].first) != 0) continue;
    EXPECT_EQ(after[i], before[i]) << "control " << before[i].first;
  }
  for (std::size_t i = 0; i < DialogControls(window).size(); ++i) {
    EXPECT_EQ(DialogControls(window)[i].enabled, enabledBefore[i]) << DialogControls(window)[i].id;
  }
}

// What Clear empties, by rule rather than by list: every edit box that the window
// shows empty before anything is typed (those the observer types into and those
// Apply fills, but not the station's, which the station file fills) and the message
// line. Every other control, the station's boxes and all captions included, keeps
// what it showed, and no control changes its enabled state.
TEST_F(HandlersTest, ClearEmptiesTheObservationsBoxesAndMessageLineOnly) {
  Click(IDC_QFE_MODE);  // a disabled control is cleared all the same
  const DialogTemplate* main = FindDialogTemplate(IDD_MAIN_WINDOW);
  ASSERT_NE(main, nullptr);
  std::set<int> emptiedByRule = {IDC_MESSAGE_LINE};
  for (const ControlTemplate& control : main->controls) {
    if (control.kind == ControlKind::Edit && Text(control.id).empty()) {
      emptiedByRule.insert(control.id);
    }
  }
  for (const ControlValue& control : DialogControls(window)) {
    if (control.id != kNoControlId) {
      Type(control.id, TypedMark(control.id));
    }
  }
  const SavedCaptions captions = state.captions;
  std::vector<bool> enabled;
  for (const ControlValue& control : DialogControls(window)) {
    enabled.push_back(control.enabled);
  }
  Click(IDC_CLEAR);
  for (std::size_t i = 0; i < DialogControls(window).size(); ++i) {
    const int id = DialogControls(window)[i].id;
    if (id == kNoControlId) {
      continue;
    }
    EXPECT_EQ(Text(id), emptiedByRule.count(id) != 0 ? "" : TypedMark(id)) << id;
    EXPECT_EQ(DialogControls(window)[i].enabled, enabled[i]) << id;
  }
  EXPECT_EQ(state.captions.barometerLabel, captions.barometerLabel);
  EXPECT_EQ(state.captions.reportCaption, captions.reportCaption);
}

TEST_F(HandlersTest, ApplyResetsTheReportToggleOnlyAfterSuccess) {
  TypeWorkedObservation();
  Click(IDC_REPORT_TOGGLE);
  Click(IDC_TABLES_TOGGLE);
  Type(IDC_DRY_BULB, "abc");
  Click(IDC_APPLY);
  EXPECT_FALSE(state.message.IsBlank());
  EXPECT_EQ(state.captions.reportCaption, kSaveReportCaption);
  EXPECT_EQ(Text(IDC_REPORT_TOGGLE), " Save  Zephra_Lund.ou");
  // The tables caption returns to "Discard Tables" after every Apply.
  EXPECT_EQ(state.captions.tablesCaption, kDiscardTablesCaption);
  EXPECT_EQ(Text(IDC_TABLES_TOGGLE), "Discard Tables");

  Type(IDC_DRY_BULB, "20");
  Click(IDC_APPLY);
  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_EQ(state.captions.reportCaption, kDiscardReportCaption);
  EXPECT_EQ(Text(IDC_REPORT_TOGGLE), "Discard Zephra_Lund.ou");
  EXPECT_TRUE(std::filesystem::exists(reportPath));
}

TEST_F(HandlersTest, ModeChangeThenApplyReadsTheNewElement) {
  TypeWorkedObservation();
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  Type(IDC_HUMIDITY_VALUE, "55.7");
  Click(IDC_RH_MODE);
  EXPECT_EQ(Text(IDC_HUMIDITY_VALUE), "55.7");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  EXPECT_EQ(state.input.humidityElement, HumidityElement::RH);
  EXPECT_EQ(state.input.relativeHumidity, 55.7F);
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), "  10.9");
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2).size(), 8U);
}

}  // namespace
}  // namespace zl::testing

namespace zl::testing {
namespace {

// After a failed check the field that failed has the focus (given once Apply's
// handler has returned); after a success nothing is focused.
TEST_F(HandlersTest, AFailedCheckFocusesTheFieldThatFailed) {
  struct Case {
    int field;
    std::string typed;
    int mode;  // a mode button clicked after the worked observation, or 0
  };
  const Case cases[] = {
      {IDC_LOCATION, " ", 0},
      {IDC_ELEVATION, "6000", 0},
      {IDC_LATITUDE_DEGREES, "20", 0},
      {IDC_LATITUDE_MINUTES, "75", 0},  // the minutes, not the pair's degrees
      {IDC_LONGITUDE_MINUTES, "60", 0},
      {IDC_LONGITUDE_DEGREES, "70", 0},
      {IDC_T_12H_PREVIOUS, "75", 0},
      {IDC_DRY_BULB, "abc", 0},
      {IDC_HUMIDITY_VALUE, "25", 0},       // wet bulb above the dry bulb
      {IDC_HUMIDITY_VALUE, "120", IDC_RH_MODE},
      {IDC_BAROMETER_TEMPERATURE, "99", IDC_BAROMETER_MODE},
      {IDC_PRESSURE_READING, "700", 0},
      {IDC_PRESSURE_READING, "700", IDC_BAROMETER_MODE},
  };
  const int stationFields[] = {IDC_LOCATION, IDC_ELEVATION, IDC_LATITUDE_DEGREES,
                               IDC_LATITUDE_MINUTES, IDC_LONGITUDE_DEGREES,
                               IDC_LONGITUDE_MINUTES};
  std::vector<std::string> station;
  for (const int id : stationFields) station.push_back(Text(id));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (std::size_t i = 0; i < station.size(); ++i) Type(stationFields[i], station[i]);
    TypeWorkedObservation();  // in mode QFE
    if (c.mode != 0) Click(c.mode);
    if (c.mode == IDC_RH_MODE) Type(IDC_HUMIDITY_VALUE, "55.7");
    if (c.mode == IDC_BAROMETER_MODE) {
      Type(IDC_BAROMETER_TEMPERATURE, "22");
      Type(IDC_PRESSURE_READING, "1008.4");
    }
    Type(c.field, c.typed);
    FocusControl(window, IDC_EXIT);
    Click(IDC_APPLY);
    EXPECT_FALSE(state.message.IsBlank());
    EXPECT_EQ(FocusedControl(window), c.field) << state.message.str();
    Click(IDC_WET_BULB_MODE);
    Click(IDC_BAROMETER_MODE);
  }
  for (std::size_t i = 0; i < station.size(); ++i) Type(stationFields[i], station[i]);
  TypeWorkedObservation();
  FocusControl(window, IDC_EXIT);
  Click(IDC_APPLY);
  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_EQ(FocusedControl(window), IDC_EXIT);  // a run that succeeds moves no focus
}

}  // namespace
}  // namespace zl::testing
