// Apply on a headless main window: checks, computation, display and failure report.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fields/fields.h"
#include "formulas/humidity.h"
#include "formulas/pressure.h"
#include "observation_fixture.h"

namespace zl::testing {
namespace {

std::string RightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

std::string Padded85(const std::string& text) {
  std::string padded = text;
  padded.resize(85, ' ');
  return padded;
}

using ObservationTest = MainWindowFixture;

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

// The wet bulb found from the vapour pressure, written with width 8 and 4 decimals.
std::string WetBulbText(float dryBulb, float qfe, float vapourPressure,
                        ScreenVentilation ventilation) {
  const float wetBulb = WetBulbFromVapourPressure(dryBulb, qfe, vapourPressure, ventilation);
  FixedText<8> text;
  WriteFields(text.span(), ParseLayout("F8.4"), {wetBulb});
  return text.str();
}

TEST_F(ObservationTest, RelativeHumidityShowsTheComputedWetBulbInTheSecondField) {
  TypeWorkedObservation();
  Click(IDC_RH_MODE);
  Type(IDC_HUMIDITY_VALUE, "55.7");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  const HumidityResult humidity = HumidityFromRelativeHumidity(1005.0F, 20.0F, 55.7F);
  const std::string wetBulb =
      WetBulbText(20.0F, 1005.0F, humidity.vapourPressure, ScreenVentilation::NotVentilated);
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2), wetBulb);
  RecordProperty("wetBulbText", wetBulb);
  EXPECT_EQ(state.computed.texts.wetBulbText, wetBulb);
  // About 15 °C, to four decimals.
  EXPECT_NEAR(std::stof(wetBulb), 15.0F, 0.05F);
  EXPECT_EQ(wetBulb.size(), 8U);
  EXPECT_EQ(wetBulb[3], '.');
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), "  10.9");
  EXPECT_EQ(Text(IDC_HUMIDITY_VALUE), " 55.7");
}

TEST_F(ObservationTest, DewPointShowsTheComputedWetBulbInTheFirstField) {
  TypeWorkedObservation();
  Click(IDC_DEW_POINT_MODE);
  Type(IDC_HUMIDITY_VALUE, "10.9");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  const float relativeHumidity = RelativeHumidityFromDewPoint(20.0F, 10.9F);
  EXPECT_EQ(state.input.relativeHumidity, relativeHumidity);
  const HumidityResult humidity = HumidityFromRelativeHumidity(1005.0F, 20.0F, relativeHumidity);
  const std::string wetBulb =
      WetBulbText(20.0F, 1005.0F, humidity.vapourPressure, ScreenVentilation::NotVentilated);
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_1), wetBulb);
  EXPECT_NEAR(std::stof(wetBulb), 15.0F, 0.1F);
  FixedText<6> relativeHumidityText;
  WriteFields(relativeHumidityText.span(), ParseLayout("F6.1"), {humidity.relativeHumidity});
  EXPECT_EQ(Text(IDC_OTHER_HUMIDITY_2), relativeHumidityText.str());
  EXPECT_NEAR(humidity.relativeHumidity, 55.7F, 0.2F);
  // The typed dew point itself is written only into the dew point text.
  EXPECT_EQ(state.computed.texts.dewPointText, "  10.9");
}

TEST_F(ObservationTest, ModeNoneShowsTheExpectedStationPressure) {
  TypeWorkedObservation();
  Click(IDC_NO_BAROMETER_MODE);
  Type(IDC_BAROMETER_CORRECTION, "keep");
  Type(IDC_PRESSURE_READING, "1005.0");  // cleared by the run
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  const float expected = ExpectedStationPressure(35, 41, 0.0F, 20.0F);
  EXPECT_EQ(state.computed.qfe, expected);
  FixedText<6> qfe;
  WriteFields(qfe.span(), ParseLayout("F6.1"), {expected});
  EXPECT_EQ(Text(IDC_STATION_PRESSURE), qfe.str());
  EXPECT_EQ(Text(IDC_BAROMETER_CORRECTION), "keep");
  EXPECT_EQ(Text(IDC_PRESSURE_READING), "");
  EXPECT_EQ(Text(IDC_BAROMETER_TEMPERATURE), "");
}

TEST_F(ObservationTest, ModeBarometerShowsCorrectionAndQfe) {
  TypeWorkedObservation();
  Click(IDC_BAROMETER_MODE);
  Type(IDC_BAROMETER_TEMPERATURE, "22");
  Type(IDC_PRESSURE_READING, "1008.4");
  Click(IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank()) << state.message.str();
  const BarometerCorrectionResult corrected = BarometerCorrection(35, 41, 0.0F, 22.0F, 1008.4F);
  EXPECT_EQ(state.computed.correction, corrected.correction);
  EXPECT_EQ(state.computed.qfe, corrected.qfe);
  FixedText<6> correction;
  FixedText<6> qfe;
  WriteFields(correction.span(), ParseLayout("F6.1"), {corrected.correction});
  WriteFields(qfe.span(), ParseLayout("F6.1"), {corrected.qfe});
  EXPECT_EQ(Text(IDC_BAROMETER_CORRECTION), correction.str());
  EXPECT_EQ(Text(IDC_STATION_PRESSURE), qfe.str());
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

// One check: the fields typed over the worked observation (in mode None unless a
// mode button is given) and the message expected; empty for a pass, with the field
// and its display form.
struct CheckCase {
  const char* name;
  int modeButton;
  std::vector<std::pair<int, std::string>> typed;
  std::string message;
  int shownControl = 0;
  std::string shown;
};

const std::string kLocation = "Error : Check Input Data ( Location )";
const std::string kElevation = "Error : Check Input Data ( Elevation )";
const std::string kLatitude = "Error : Check Input Data ( Latitude )";
const std::string kLongitude = "Error : Check Input Data ( Longitude )";
const std::string kPrevious = "Error : Check Input Data ( T At 12 Hours Previous )";
const std::string kDryBulb = "Error : Check Input Data ( Dry Bulb Temperature )";
const std::string kWetBulb = "Error : Check Input Data ( Wet Bulb Temperature  )";
const std::string kRh = "Error : Check Input Data ( Relative Humidity     )";
const std::string kDew = "Error : Check Input Data ( Dew Point Temperature )";
const std::string kBaroT = "Error : Check Input Data ( T At The Barometer )";
const std::string kReading = "Error : Check Input Data ( Barometer Reading At T  )";
const std::string kQfe = "Error : Check Input Data ( Pressure   ( QFE )      )";

std::vector<CheckCase> CheckCases() {
  constexpr int kNone = IDC_NO_BAROMETER_MODE;
  constexpr int kB = IDC_BAROMETER_MODE;
  constexpr int kQ = IDC_QFE_MODE;
  return {
      {"location blank", kNone, {{IDC_LOCATION, ""}}, kLocation, 0, ""},
      {"location cut to 24", kNone, {{IDC_LOCATION, "Abcdefghijklmnopqrstuvwxyz"}}, "",
       IDC_LOCATION, "Abcdefghijklmnopqrstuvwx"},
      {"elevation blank", kNone, {{IDC_ELEVATION, ""}}, kElevation, 0, ""},
      {"elevation not a number", kNone, {{IDC_ELEVATION, "12a"}}, kElevation, 0, ""},
      {"elevation -100", kNone, {{IDC_ELEVATION, "-100"}}, kElevation, 0, ""},
      {"elevation -99.9", kNone, {{IDC_ELEVATION, "-99.9"}}, "", IDC_ELEVATION, " -99.9"},
      {"elevation 6000", kNone, {{IDC_ELEVATION, "6000"}}, kElevation, 0, ""},
      {"elevation 5999.9", kNone, {{IDC_ELEVATION, "5999.9"}}, "", IDC_ELEVATION, "5999.9"},
      {"latitude 25 03", kNone, {{IDC_LATITUDE_DEGREES, "25"}, {IDC_LATITUDE_MINUTES, "3"}},
       kLatitude, 0, ""},
      {"latitude 25 04", kNone, {{IDC_LATITUDE_DEGREES, "25"}, {IDC_LATITUDE_MINUTES, "4"}}, "",
       IDC_LATITUDE_MINUTES, "04"},
      {"latitude 39 46", kNone, {{IDC_LATITUDE_DEGREES, "39"}, {IDC_LATITUDE_MINUTES, "46"}}, "",
       IDC_LATITUDE_DEGREES, "39"},
      {"latitude 39 47", kNone, {{IDC_LATITUDE_DEGREES, "39"}, {IDC_LATITUDE_MINUTES, "47"}},
       kLatitude, 0, ""},
      {"latitude minutes 60", kNone, {{IDC_LATITUDE_MINUTES, "60"}}, kLatitude, 0, ""},
      {"latitude minutes blank", kNone, {{IDC_LATITUDE_MINUTES, ""}}, "", IDC_LATITUDE_MINUTES,
       "00"},
      {"latitude minutes negative", kNone, {{IDC_LATITUDE_MINUTES, "-5"}}, kLatitude, 0, ""},
      {"latitude degrees not a number", kNone, {{IDC_LATITUDE_DEGREES, "3x"}}, kLatitude, 0, ""},
      {"longitude 44 05", kNone, {{IDC_LONGITUDE_DEGREES, "44"}, {IDC_LONGITUDE_MINUTES, "05"}},
       kLongitude, 0, ""},
      {"longitude 44 06", kNone, {{IDC_LONGITUDE_DEGREES, "44"}, {IDC_LONGITUDE_MINUTES, "6"}},
       "", IDC_LONGITUDE_MINUTES, "06"},
      {"longitude 63 17", kNone, {{IDC_LONGITUDE_DEGREES, "63"}, {IDC_LONGITUDE_MINUTES, "17"}},
       "", IDC_LONGITUDE_DEGREES, "63"},
      {"longitude 63 18", kNone, {{IDC_LONGITUDE_DEGREES, "63"}, {IDC_LONGITUDE_MINUTES, "18"}},
       kLongitude, 0, ""},
      {"longitude minutes 60", kNone, {{IDC_LONGITUDE_MINUTES, "60"}}, kLongitude, 0, ""},
      {"longitude minutes negative", kNone, {{IDC_LONGITUDE_MINUTES, "-1"}}, kLongitude, 0, ""},
      {"previous 60", kNone, {{IDC_T_12H_PREVIOUS, "60"}}, kPrevious, 0, ""},
      {"previous -60", kNone, {{IDC_T_12H_PREVIOUS, "-60"}}, kPrevious, 0, ""},
      {"previous 59.9", kNone, {{IDC_T_12H_PREVIOUS, "59.9"}}, "", IDC_T_12H_PREVIOUS, " 59.9"},
      {"previous not a number", kNone, {{IDC_T_12H_PREVIOUS, "1.2.3"}}, kPrevious, 0, ""},
      {"dry bulb blank", kNone, {{IDC_DRY_BULB, ""}}, kDryBulb, 0, ""},
      {"dry bulb 60", kNone, {{IDC_DRY_BULB, "60"}}, kDryBulb, 0, ""},
      {"dry bulb -60", kNone, {{IDC_DRY_BULB, "-60"}}, kDryBulb, 0, ""},
      {"dry bulb 59.96", kNone, {{IDC_DRY_BULB, "59.96"}, {IDC_HUMIDITY_VALUE, "50"}}, "",
       IDC_DRY_BULB, " 60.0"},
      {"dry bulb whole", kNone, {{IDC_DRY_BULB, "25"}}, "", IDC_DRY_BULB, " 25.0"},
      {"dry bulb first five characters", kNone,
       {{IDC_DRY_BULB, "-25.35"}, {IDC_HUMIDITY_VALUE, "-25.3"}}, "", IDC_DRY_BULB, "-25.3"},
      {"wet bulb blank", kNone, {{IDC_HUMIDITY_VALUE, ""}}, kWetBulb, 0, ""},
      {"wet bulb not a number", kNone, {{IDC_HUMIDITY_VALUE, "abc"}}, kWetBulb, 0, ""},
      {"wet bulb 60", kNone, {{IDC_HUMIDITY_VALUE, "60"}}, kWetBulb, 0, ""},
      {"wet bulb 14", kNone, {{IDC_HUMIDITY_VALUE, "14"}}, "", IDC_HUMIDITY_VALUE, " 14.0"},
      {"rh 100.1", IDC_RH_MODE, {{IDC_HUMIDITY_VALUE, "100.1"}}, kRh, 0, ""},
      {"rh -0.1", IDC_RH_MODE, {{IDC_HUMIDITY_VALUE, "-0.1"}}, kRh, 0, ""},
      {"rh 100", IDC_RH_MODE, {{IDC_HUMIDITY_VALUE, "100"}}, "", IDC_HUMIDITY_VALUE, "100.0"},
      {"dew point equal to dry bulb", IDC_DEW_POINT_MODE, {{IDC_HUMIDITY_VALUE, "20"}}, "",
       IDC_HUMIDITY_VALUE, " 20.0"},
      {"dew point above dry bulb", IDC_DEW_POINT_MODE, {{IDC_HUMIDITY_VALUE, "20.1"}}, kDew, 0, ""},
      {"dew point -80", IDC_DEW_POINT_MODE, {{IDC_HUMIDITY_VALUE, "-80"}}, kDew, 0, ""},
      {"dew point -79.9", IDC_DEW_POINT_MODE, {{IDC_HUMIDITY_VALUE, "-79.9"}}, "",
       IDC_HUMIDITY_VALUE, "-79.9"},
      {"barometer temperature blank", kB, {{IDC_BAROMETER_TEMPERATURE, ""}}, kBaroT, 0, ""},
      {"barometer temperature -5.1", kB, {{IDC_BAROMETER_TEMPERATURE, "-5.1"}}, kBaroT, 0, ""},
      {"barometer temperature -5", kB, {{IDC_BAROMETER_TEMPERATURE, "-5"}}, "",
       IDC_BAROMETER_TEMPERATURE, "-5.0"},
      {"barometer temperature 45", kB, {{IDC_BAROMETER_TEMPERATURE, "45"}}, "",
       IDC_BAROMETER_TEMPERATURE, "45.0"},
      {"barometer temperature 45.1", kB, {{IDC_BAROMETER_TEMPERATURE, "45.1"}}, kBaroT, 0, ""},
      {"reading blank", kB, {{IDC_PRESSURE_READING, ""}}, kReading, 0, ""},
      {"reading not a number", kB, {{IDC_PRESSURE_READING, "10o5"}}, kReading, 0, ""},
      {"reading 1060.1", kB, {{IDC_PRESSURE_READING, "1060.1"}}, kReading, 0, ""},
      {"reading 499.9", kB, {{IDC_PRESSURE_READING, "499.9"}}, kReading, 0, ""},
      {"reading far from expected", kB, {{IDC_PRESSURE_READING, "940"}}, kReading, 0, ""},
      {"qfe 978.25", kQ, {{IDC_PRESSURE_READING, "978.25"}}, "", IDC_PRESSURE_READING, " 978.3"},
      {"qfe 978.24", kQ, {{IDC_PRESSURE_READING, "978.24"}}, kQfe, 0, ""},
      {"qfe 1048.2", kQ, {{IDC_PRESSURE_READING, "1048.2"}}, "", IDC_PRESSURE_READING, "1048.2"},
      {"qfe 1048.3", kQ, {{IDC_PRESSURE_READING, "1048.3"}}, kQfe, 0, ""},
  };
}

TEST_F(ObservationTest, EveryCheckPassesAndFailsAtItsBoundary) {
  for (const CheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.name);
    TearDown();
    beeps.clear();
    state = ProgramState{};
    SetUp();
    TypeWorkedObservation();
    Type(IDC_BAROMETER_TEMPERATURE, "20");
    Click(c.modeButton);
    if (c.modeButton == IDC_BAROMETER_MODE || c.modeButton == IDC_QFE_MODE) {
      Type(IDC_BAROMETER_TEMPERATURE, "20");
      Type(IDC_PRESSURE_READING, "1005.0");
    }
    for (const auto& [id, text] : c.typed) {
      Type(id, text);
    }
    Click(IDC_APPLY);
    EXPECT_EQ(state.message.str(), Padded85(c.message));
    if (c.message.empty()) {
      EXPECT_EQ(Text(c.shownControl), c.shown);
      EXPECT_TRUE(beeps.empty());
    } else {
      EXPECT_EQ(beeps.size(), 1U);
    }
  }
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
  EXPECT_EQ(state.computed.qfe, ExpectedStationPressure(29, 5, 1190.0F, 20.0F));
  EXPECT_EQ(state.computed.gravity, static_cast<float>(LocalGravity(29, 5, 1190.0)));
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

  Type(IDC_HUMIDITY_VALUE, "15.0");
  Type(IDC_DRY_BULB, "20.0");
  Type(IDC_T_12H_PREVIOUS, "12.0");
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
