// Apply on a headless main window: checks, computation, display and failure report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observation_fixture.h"

namespace zl::testing {
namespace {

std::string RightTrimmed(const std::string& text) {
  return std::string(WithoutTrailingBlanks(text));
}

std::string Padded85(const std::string& text) {
  std::string padded = text;
  padded.resize(85, ' ');
  return padded;
}

using ObservationTest = MainWindowFixture;

const std::string kLatitude = "Error : Check Input Data ( Latitude )";
const std::string kDryBulb = "Error : Check Input Data ( Dry Bulb Temperature )";

TEST_F(ObservationTest, WorkedObservationShowsEveryResult) {
  TypeWorkedObservation();
  Type(IDC_BAROMETER_CORRECTION, "keep");
  Type(IDC_STATION_PRESSURE, "keep");
  Click(IDC_APPLY);

  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_TRUE(beeps.empty());
  EXPECT_TRUE(HeadlessShownDialogs().empty());
  // Not written in mode QFE.
  EXPECT_EQ(Text(IDC_BAROMETER_CORRECTION), "keep");
  EXPECT_EQ(Text(IDC_STATION_PRESSURE), "keep");
  const std::vector<std::pair<int, std::string>> expected = {
      {IDC_QNH_HPA, "1004.7"},          {IDC_QNH_INHG, " 29.67"},
      {IDC_QFF, "1005.0"},              {IDC_H850_SGPM, "1424.7"},
      {IDC_H850_METRES, "1426.3"},      {IDC_OTHER_HUMIDITY_1, "  10.9"},
      {IDC_OTHER_HUMIDITY_2, "  55.7"}, {IDC_VAPOUR_PRESSURE, " 13.02"},
      {IDC_SPECIFIC_HUMIDITY, "   8.1"}, {IDC_ABSOLUTE_HUMIDITY, "   9.6"},
      {IDC_MIXING_RATIO, "  8.16"},     {IDC_VIRTUAL_TEMPERATURE, " 21.44"},
      {IDC_AIR_DENSITY, "1.1885"},      {IDC_DEW_POINT_DEPRESSION, "   9.1"},
      {IDC_FROST_POINT, "******"},      {IDC_SATURATION_DEFICIT, " 10.34"},
      {IDC_GRAVITY, "979.79"},
  };
  for (const auto& [id, text] : expected) {
    EXPECT_EQ(Text(id), text) << "control " << id;
  }
  // Inputs rewritten in their display forms.
  EXPECT_EQ(Text(IDC_LOCATION), "Tessavar Synoptic");
  EXPECT_EQ(Text(IDC_ELEVATION), "   0.0");
  EXPECT_EQ(Text(IDC_T_12H_PREVIOUS), " 12.0");
  EXPECT_EQ(Text(IDC_DRY_BULB), " 20.0");
  EXPECT_EQ(Text(IDC_HUMIDITY_VALUE), " 15.0");
  EXPECT_EQ(Text(IDC_PRESSURE_READING), "1005.0");
  EXPECT_EQ(Text(IDC_BAROMETER_TEMPERATURE), "");
  EXPECT_EQ(Text(IDC_MESSAGE_LINE), "");
  // The texts the report prints are those of the window.
  EXPECT_EQ(state.computed.texts.qnhText, "1004.7");
  EXPECT_EQ(state.computed.texts.gravityText, "979.79");
  // The date and time of the run.
  const DateTimeLines lines = BuildDateTimeLines(FixedClock());
  EXPECT_EQ(state.dateTime.timeLine, lines.timeLine);
  EXPECT_EQ(state.dateTime.solarLine, lines.solarLine);
  EXPECT_EQ(Text(IDC_LOCAL_TIME), RightTrimmed(lines.timeLine.Slice<1, 21>().str()));
  EXPECT_EQ(Text(IDC_WEEKDAY), RightTrimmed(lines.weekLine.str()));
  EXPECT_EQ(Text(IDC_UTC_TIME), RightTrimmed(lines.timeLine.Slice<27, 42>().str()));
  EXPECT_EQ(Text(IDC_SOLAR_YEAR), RightTrimmed(lines.solarLine.Slice<28, 31>().str()));
}

TEST_F(ObservationTest, BlankPreviousTemperatureLeavesQffAndHeightsNotAvailable) {
  TypeWorkedObservation();
  Type(IDC_T_12H_PREVIOUS, "");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  EXPECT_EQ(Text(IDC_T_12H_PREVIOUS), "");
  EXPECT_EQ(state.input.previousTemperature, NotAvailable);
  EXPECT_EQ(Text(IDC_QFF), "******");
  EXPECT_EQ(Text(IDC_H850_SGPM), "******");
  EXPECT_EQ(Text(IDC_H850_METRES), "******");
  EXPECT_EQ(Text(IDC_QNH_HPA), "1004.7");
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), "  10.9");
  EXPECT_EQ(Text(IDC_GRAVITY), "979.79");
}

// The texts below are golden values: the window's texts for the worked observation,
// each checked once against the formulas' worked values and kept since, so that a
// change in any step between a typed text and a shown one shows here.

TEST_F(ObservationTest, RelativeHumidityShowsTheComputedWetBulbInTheSecondField) {
  TypeWorkedObservation();
  Click(IDC_RH_MODE);
  Type(IDC_HUMIDITY_VALUE, worked::kRelativeHumidity);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  // The wet bulb of 55.7 % at 20.0 °C and 1005.0 hPa, to four decimals: the worked
  // wet bulb of 15.0 comes back within the rounding of the typed humidity.
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2), " 14.9964");
  EXPECT_EQ(state.computed.texts.wetBulbText, " 14.9964");
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), "  10.9");
  EXPECT_EQ(Text(IDC_HUMIDITY_VALUE), " 55.7");
}

TEST_F(ObservationTest, DewPointShowsTheComputedWetBulbInTheFirstField) {
  TypeWorkedObservation();
  Click(IDC_DEW_POINT_MODE);
  Type(IDC_HUMIDITY_VALUE, worked::kDewPoint);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  // The dew point 10.9 of the worked air gives back its wet bulb and humidity.
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), " 15.0033");
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2), "  55.8");
  // The typed dew point itself is written only into the dew point text.
  EXPECT_EQ(state.computed.texts.dewPointText, "  10.9");
}

TEST_F(ObservationTest, ModeNoneShowsTheExpectedStationPressure) {
  TypeWorkedObservation();
  Click(IDC_NO_BAROMETER_MODE);
  Type(IDC_BAROMETER_CORRECTION, "keep");
  Type(IDC_PRESSURE_READING, worked::kQfe);  // cleared by the run
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  // The standard atmosphere's 1013.25 hPa at sea level, whatever the air temperature.
  EXPECT_EQ(Text(IDC_STATION_PRESSURE), "1013.3");
  EXPECT_EQ(Text(IDC_BAROMETER_CORRECTION), "keep");
  EXPECT_EQ(Text(IDC_PRESSURE_READING), "");
  EXPECT_EQ(Text(IDC_BAROMETER_TEMPERATURE), "");
}

TEST_F(ObservationTest, ModeBarometerShowsCorrectionAndQfe) {
  TypeWorkedObservation();
  Click(IDC_BAROMETER_MODE);
  Type(IDC_BAROMETER_TEMPERATURE, worked::kBarometerTemperature);
  Type(IDC_PRESSURE_READING, worked::kBarometerReading);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank()) << state.message.str();
  // A reading of 1008.4 at 22 °C and 35°41' N, sea level: the mercury's expansion
  // (about -3.6 hPa), the cistern term and the latitude's gravity (about -0.9 hPa).
  EXPECT_EQ(Text(IDC_BAROMETER_CORRECTION), "  -4.7");
  EXPECT_EQ(Text(IDC_STATION_PRESSURE), "1003.7");
  EXPECT_EQ(Text(IDC_BAROMETER_TEMPERATURE), "22.0");
  // The typed reading, not QFE, goes back into the field.
  EXPECT_EQ(Text(IDC_PRESSURE_READING), "1008.4");
}

TEST_F(ObservationTest, VentilatedScreenChangesThePsychrometerCoefficient) {
  // Mode None at elevation 0: QFE is the standard 1013.25 hPa.
  TypeWorkedObservation();
  Click(IDC_NO_BAROMETER_MODE);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  const std::string notVentilated = Text(IDC_VAPOUR_PRESSURE);
  const std::string notVentilatedRh = Text(IDC_OTHER_HUMIDITY_2);

  Click(IDC_VENTILATION_TOGGLE);
  ASSERT_EQ(state.captions.ventilationCaption, kVentilatedCaption);
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  // 13.656 hPa, 58.46 %, 11.614 °C ventilated; 12.985 hPa, 55.59 % not.
  EXPECT_EQ(Text(IDC_VAPOUR_PRESSURE), " 13.66");
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2), "  58.5");
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), "  11.6");
  EXPECT_EQ(notVentilatedRh, "  55.6");
  EXPECT_NE(notVentilated, Text(IDC_VAPOUR_PRESSURE));
}

TEST_F(ObservationTest, ElevationAndLatitudeReachTheFormulas) {
  TypeWorkedObservation();
  Click(IDC_NO_BAROMETER_MODE);
  Type(IDC_ELEVATION, "1190");
  Type(IDC_LATITUDE_DEGREES, "29");
  Type(IDC_LATITUDE_MINUTES, "5");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  EXPECT_EQ(Text(IDC_ELEVATION), "1190.0");
  EXPECT_EQ(state.station.latitudeDdmm, 2905);
  EXPECT_EQ(state.station.latitudeMinutesText, "05");
  // Both change with the elevation and the latitude: the expected station pressure at
  // 1190 m, and the gravity at 29°05' N and 1190 m (979.79 at 35°41' N, sea level).
  EXPECT_EQ(Text(IDC_STATION_PRESSURE), " 883.7");
  EXPECT_EQ(Text(IDC_GRAVITY), "978.89");
}

TEST_F(ObservationTest, FirstFailureInTheOrderWins) {
  TypeWorkedObservation();
  Type(IDC_DRY_BULB, "");
  Type(IDC_LATITUDE_DEGREES, "20");
  Type(IDC_LATITUDE_MINUTES, "00");
  Click(IDC_APPLY);
  EXPECT_EQ(state.message.str(), Padded85(kLatitude));
  // Fields before the failure show their display forms; the failing field and the
  // later ones keep what was typed.
  EXPECT_EQ(Text(IDC_ELEVATION), "   0.0");
  EXPECT_EQ(Text(IDC_LATITUDE_DEGREES), "20");
  EXPECT_EQ(Text(IDC_LATITUDE_MINUTES), "00");
  EXPECT_EQ(Text(IDC_T_12H_PREVIOUS), "12.0");
  EXPECT_EQ(Text(IDC_HUMIDITY_VALUE), "15.0");
  EXPECT_EQ(Text(IDC_PRESSURE_READING), "1005.0");
}

TEST_F(ObservationTest, FailureReportsAndLeavesTheOutputsUnchanged) {
  TypeWorkedObservation();
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  const ResultTexts textsBefore = state.computed.texts;
  const DateTimeLines linesBefore = state.dateTime;
  std::vector<std::string> outputsBefore;
  for (const int id : kOutputControls) {
    outputsBefore.push_back(Text(id));
  }

  Type(IDC_HUMIDITY_VALUE, worked::kWetBulb);
  Type(IDC_DRY_BULB, worked::kDryBulb);
  Type(IDC_T_12H_PREVIOUS, worked::kT12hPrevious);
  Type(IDC_DRY_BULB, "61");
  state.seams.readClock = [] {
    ClockInstant later = FixedClock();
    later.local.minute = 59;
    later.utc.minute = 29;
    return later;
  };
  Click(IDC_APPLY);

  EXPECT_EQ(state.message.str(), Padded85(kDryBulb));
  ASSERT_EQ(beeps.size(), 1U);
  EXPECT_EQ(beeps[0], std::make_pair(500, 300));
  EXPECT_EQ(Text(IDC_MESSAGE_LINE), kDryBulb);
  ASSERT_EQ(HeadlessShownDialogs().size(), 1U);
  const ShownDialog& shown = HeadlessShownDialogs()[0];
  EXPECT_EQ(shown.resourceId, IDD_MESSAGE);
  bool messageShown = false;
  for (const auto& [id, text] : shown.texts) {
    if (id == IDC_MESSAGE_TEXT) {
      messageShown = RightTrimmed(text) == kDryBulb;
    }
  }
  EXPECT_TRUE(messageShown);
  for (std::size_t i = 0; i < std::size(kOutputControls); ++i) {
    EXPECT_EQ(Text(kOutputControls[i]), outputsBefore[i]) << "control " << kOutputControls[i];
  }
  EXPECT_TRUE(state.computed.texts.qnhText == textsBefore.qnhText);
  EXPECT_TRUE(state.computed.texts.gravityText == textsBefore.gravityText);
  EXPECT_EQ(state.dateTime.timeLine, linesBefore.timeLine);
  EXPECT_FALSE(std::filesystem::exists(reportPath));

  // The next successful run clears the message line.
  Type(IDC_DRY_BULB, "20");
  Click(IDC_APPLY);
  EXPECT_TRUE(state.message.IsBlank());
  EXPECT_EQ(Text(IDC_MESSAGE_LINE), "");
}

TEST_F(ObservationTest, NoConvergenceMessageInEveryBarometerMode) {
  struct Case {
    int modeButton;
    std::string message;
  };
  const std::string prefix = "Error : Program No Converge Check Input Data ==>T_dry , ";
  const Case cases[] = {
      {IDC_BAROMETER_MODE, prefix + "Wet Bulb Temperature  , QFE"},
      {IDC_QFE_MODE, prefix + "Wet Bulb Temperature  , QFE"},
      {IDC_NO_BAROMETER_MODE, prefix + "Wet Bulb Temperature       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modeButton);
    TypeWorkedObservation();
    Click(c.modeButton);
    Type(IDC_BAROMETER_TEMPERATURE, "20");
    Type(IDC_PRESSURE_READING, "1013.0");
    Type(IDC_HUMIDITY_VALUE, "6");  // vapour pressure below 0
    beeps.clear();
    HeadlessShownDialogs().clear();
    Click(IDC_APPLY);
    EXPECT_EQ(state.message.str(), Padded85(c.message));
    EXPECT_EQ(beeps.size(), 1U);
    EXPECT_EQ(HeadlessShownDialogs().size(), 1U);
    EXPECT_EQ(Text(IDC_MESSAGE_LINE), RightTrimmed(c.message));
  }
  // A relative humidity of 0 passes the check and fails the computation.
  TypeWorkedObservation();
  Click(IDC_RH_MODE);
  Type(IDC_HUMIDITY_VALUE, "0");
  Click(IDC_APPLY);
  EXPECT_EQ(state.message.str(), Padded85(prefix + "Relative Humidity     , QFE"));
  // A wet bulb above the dry bulb, too.
  Click(IDC_WET_BULB_MODE);
  Type(IDC_HUMIDITY_VALUE, "21");
  Click(IDC_APPLY);
  EXPECT_EQ(state.message.str(), Padded85(prefix + "Wet Bulb Temperature  , QFE"));
}

TEST_F(ObservationTest, FrostPointOnlyAtOrBelowZero) {
  TypeWorkedObservation();
  Type(IDC_DRY_BULB, "-2");
  Type(IDC_HUMIDITY_VALUE, "-3");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank()) << state.message.str();
  EXPECT_NE(Text(IDC_FROST_POINT), "******");
  EXPECT_EQ(state.computed.texts.frostPointText.view().find('*'), std::string_view::npos);
}

TEST_F(ObservationTest, TablesCaptionReturnsToDiscard) {
  TypeWorkedObservation();
  Click(IDC_TABLES_TOGGLE);
  ASSERT_EQ(state.captions.tablesCaption, kCreateTablesCaption);
  ProcessObservation(window, state);
  EXPECT_EQ(state.captions.tablesCaption, kDiscardTablesCaption);
}

}  // namespace
}  // namespace zl::testing
