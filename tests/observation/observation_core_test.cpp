// The observation core on its own: tables of typed texts and modes against the
// message, the failed field and the texts written back, with no window at all.

#include "observation/observation_core.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fields/fixed_text.h"
#include "observation/coded_groups.h"
#include "observation/observation_texts.h"
#include "worked_observation.h"

namespace zl {
namespace {

// 13 December 2026, 14:05:09 local (UTC + 3:30).
constexpr ClockInstant kClock{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};

// The shown field of a window control, by the core's table.
ShownField ShownAt(int controlId) {
  for (const ShownFieldInfo& info : kShownFields) {
    if (info.controlId == controlId) return info.field;
  }
  ADD_FAILURE() << "no shown field " << controlId;
  return ShownField::MessageLine;
}

std::size_t FieldOf(int controlId) {
  const auto field = static_cast<std::size_t>(ShownAt(controlId));
  if (field >= kTypedFieldCount) ADD_FAILURE() << "no input field " << controlId;
  return field;
}

// The worked observation as typed, in mode QFE with the wet bulb, screen without
// ventilation.
struct TypedObservation {
  std::vector<std::string> texts = {
      std::string(worked::kLocation),         std::string(worked::kElevation),
      std::string(worked::kLatitudeDegrees),  std::string(worked::kLatitudeMinutes),
      std::string(worked::kLongitudeDegrees), std::string(worked::kLongitudeMinutes),
      std::string(worked::kT12hPrevious),     std::string(worked::kDryBulb),
      std::string(worked::kWetBulb),          std::string(worked::kBarometerTemperature),
      std::string(worked::kQfe)};
  HumidityElement element = HumidityElement::T_w;
  BarometerMode mode = BarometerMode::QFE;
  bool report = false;
  bool showDateTime = true;

  void Type(int controlId, std::string text) { texts[FieldOf(controlId)] = std::move(text); }

  ObservationOutcome Apply() const {
    ObservationOutcome outcome;
    Apply(outcome);
    return outcome;
  }

  // The same into an outcome whose storage is reused, at `clock`.
  void Apply(ObservationOutcome& outcome, const ClockInstant& clock = kClock) const {
    ObservationRequest request;
    for (std::size_t field = 0; field < kTypedFieldCount; ++field) {
      request.typed[field] = texts[field];
    }
    request.modes = {element, mode, ScreenVentilation::NotVentilated, report};
    SavedCaptions& captions = request.records.captions;
    captions.ventilationCaption = kNotVentilatedCaption;
    captions.tablesCaption = kCreateTablesCaption;
    captions.reportCaption = report ? kSaveReportCaption : kDiscardReportCaption;
    captions.humidityLabel = element == HumidityElement::T_w  ? kWetBulbLabel
                             : element == HumidityElement::RH ? kRelativeHumidityLabel
                                                              : kDewPointLabel;
    captions.barometerLabel = mode == BarometerMode::B_t   ? kBarometerLabel
                              : mode == BarometerMode::QFE ? kQfeLabel
                                                           : kNoBarometerLabel;
    request.clock = clock;
    request.showDateTime = showDateTime;
    ApplyObservation(request, outcome);
  }
};

std::string Written(const ObservationOutcome& outcome, int controlId) {
  const ShownText& shown = outcome.result[ShownAt(controlId)];
  return shown.shown ? std::string(shown.text()) : std::string("<none>");
}

std::size_t ShownCount(const ObservationOutcome& outcome) {
  std::size_t count = 0;
  for (const ShownText& text : outcome.result.texts) count += text.shown ? 1 : 0;
  return count;
}

// The control of the field whose check failed, 0 when the observation was accepted.
int FailedControl(const ObservationOutcome& outcome) {
  return outcome.Accepted() ? 0 : InfoOf(ShownOf(outcome.failedField)).controlId;
}

std::string Padded85(const std::string& text) {
  std::string padded = text;
  padded.resize(85, ' ');
  return padded;
}

TEST(ObservationCore, WorkedObservationShowsInputsResultsAndDateByName) {
  const ObservationOutcome outcome = TypedObservation{}.Apply();
  ASSERT_TRUE(outcome.Accepted());
  EXPECT_EQ(FailedControl(outcome), 0);
  const std::vector<std::pair<int, std::string>> expected = {
      {IDC_LOCATION, "Tessavar Synoptic       "},
      {IDC_ELEVATION, "   0.0"},
      {IDC_LATITUDE_DEGREES, "35"},
      {IDC_LATITUDE_MINUTES, "41"},
      {IDC_LONGITUDE_DEGREES, "51"},
      {IDC_LONGITUDE_MINUTES, "19"},
      {IDC_T_12H_PREVIOUS, " 12.0"},
      {IDC_DRY_BULB, " 20.0"},
      {IDC_HUMIDITY_VALUE, " 15.0"},
      {IDC_BAROMETER_TEMPERATURE, " "},
      {IDC_PRESSURE_READING, "1005.0"},
      {IDC_MESSAGE_LINE, "      "},
      {IDC_QNH_HPA, "1004.7"},
      {IDC_QNH_INHG, " 29.67"},
      {IDC_QFF, "1005.0"},
      {IDC_H850_SGPM, "1424.7"},
      {IDC_H850_METRES, "1426.3"},
      {IDC_OTHER_HUMIDITY_1, "  10.9"},
      {IDC_OTHER_HUMIDITY_2, "  55.7"},
      {IDC_VAPOUR_PRESSURE, " 13.02"},
      {IDC_SPECIFIC_HUMIDITY, "   8.1"},
      {IDC_ABSOLUTE_HUMIDITY, "   9.6"},
      {IDC_MIXING_RATIO, "  8.16"},
      {IDC_VIRTUAL_TEMPERATURE, " 21.44"},
      {IDC_AIR_DENSITY, "1.1885"},
      {IDC_DEW_POINT_DEPRESSION, "   9.1"},
      {IDC_FROST_POINT, "******"},
      {IDC_SATURATION_DEFICIT, " 10.34"},
      {IDC_GRAVITY, "979.79"},
      {IDC_WEEKDAY, "Week : Sunday   "},
  };
  for (const auto& [control, text] : expected) {
    EXPECT_EQ(Written(outcome, control), text) << control;
  }
  // Not shown in mode QFE: the barometer correction and the station pressure typed.
  EXPECT_EQ(Written(outcome, IDC_BAROMETER_CORRECTION), "<none>");
  EXPECT_EQ(Written(outcome, IDC_STATION_PRESSURE), "<none>");
  EXPECT_EQ(ShownCount(outcome), expected.size() + 7);  // the other seven date and time texts
  EXPECT_EQ(outcome.records.captions.tablesCaption, kDiscardTablesCaption);
  EXPECT_FALSE(outcome.reportWanted);
  EXPECT_TRUE(outcome.report.empty());
}

TEST(ObservationCore, DateAndTimeAndReportOnlyWhenTheyAreUsed) {
  struct Case {
    bool showDateTime;
    bool report;
    bool dateTimeMade;
    std::size_t dateTimeWrites;
  };
  const Case cases[] = {{true, false, true, 8}, {false, false, false, 0},
                        {false, true, true, 0}, {true, true, true, 8}};
  for (const Case& c : cases) {
    TypedObservation observation;
    observation.showDateTime = c.showDateTime;
    observation.report = c.report;
    const ObservationOutcome outcome = observation.Apply();
    ASSERT_TRUE(outcome.Accepted());
    EXPECT_EQ(outcome.dateTimeMade, c.dateTimeMade);
    EXPECT_EQ(ShownCount(outcome), 29 + c.dateTimeWrites);
    EXPECT_EQ(outcome.reportWanted, c.report);
    if (c.report) {
      std::size_t lines = 0;
      for (std::size_t at = outcome.report.find("\r\n"); at != std::string::npos;
           at = outcome.report.find("\r\n", at + 2)) {
        ++lines;
      }
      EXPECT_EQ(lines, 31U);
      EXPECT_NE(outcome.report.find("Tessavar Synoptic"), std::string::npos);
      EXPECT_NE(outcome.report.find("13 December    2026"), std::string::npos);
    } else {
      EXPECT_TRUE(outcome.report.empty());
    }
  }
}

// An outcome reused over Applies at changing instants (a clock read once a second,
// rows of their own times in between) shows each Apply's own date and time, whether
// its lines are made anew or kept from an earlier Apply.
TEST(ObservationCore, EachApplyShowsItsOwnInstantWhenTheOutcomeIsReused) {
  constexpr ClockInstant kOther{{2004, 11, 22, 14, 0, 0}, {2004, 11, 22, 10, 30, 0}};
  constexpr ClockInstant kThird{{2026, 3, 20, 23, 59, 59}, {2026, 3, 20, 20, 29, 59}};
  constexpr ClockInstant kNextSecond{{2026, 12, 13, 14, 5, 10}, {2026, 12, 13, 10, 35, 10}};
  TypedObservation observation;
  observation.report = true;
  ObservationOutcome outcome;
  for (const ClockInstant& clock : {kClock, kOther, kClock, kThird, kOther, kClock, kClock,
                                    kNextSecond, kThird, kClock}) {
    observation.Apply(outcome, clock);
    ASSERT_TRUE(outcome.Accepted());
    const DateTimeLines expected = BuildDateTimeLines(clock);
    EXPECT_EQ(outcome.dateTime.weekLine, expected.weekLine);
    EXPECT_EQ(outcome.dateTime.solarLine, expected.solarLine);
    EXPECT_EQ(outcome.dateTime.gregorianLine, expected.gregorianLine);
    EXPECT_EQ(outcome.dateTime.timeLine, expected.timeLine);
    EXPECT_NE(outcome.report.find(expected.timeLine.Slice<21, 43>().view()), std::string::npos)
        << expected.timeLine.view();
    EXPECT_NE(outcome.report.find(expected.gregorianLine.Slice<13, 31>().view()), std::string::npos);
  }
}

TEST(ObservationCore, RejectedObservationWritesOnlyTheFieldsBeforeTheFailure) {
  TypedObservation observation;
  observation.report = true;
  observation.Type(IDC_DRY_BULB, "");
  observation.Type(IDC_LATITUDE_DEGREES, "20");
  observation.Type(IDC_LATITUDE_MINUTES, "00");
  const ObservationOutcome outcome = observation.Apply();
  EXPECT_EQ(outcome.message.str(), Padded85("Error : Check Input Data ( Latitude )"));
  EXPECT_EQ(FailedControl(outcome), IDC_LATITUDE_DEGREES);
  // The station name and the elevation in their display forms; nothing else.
  ASSERT_EQ(ShownCount(outcome), 2U);
  EXPECT_NE(Written(outcome, IDC_LOCATION), "<none>");
  EXPECT_NE(Written(outcome, IDC_ELEVATION), "<none>");
  EXPECT_FALSE(outcome.dateTimeMade);
  EXPECT_FALSE(outcome.reportWanted);
}

TEST(ObservationCore, NoConvergenceNamesTheHumidityField) {
  TypedObservation observation;
  observation.mode = BarometerMode::None;
  observation.Type(IDC_HUMIDITY_VALUE, "6");
  const ObservationOutcome outcome = observation.Apply();
  EXPECT_EQ(outcome.message.str(),
            Padded85("Error : Program No Converge Check Input Data ==>T_dry , "
                     "Wet Bulb Temperature       "));
  EXPECT_EQ(FailedControl(outcome), IDC_HUMIDITY_VALUE);
  EXPECT_EQ(Written(outcome, IDC_MESSAGE_LINE), "<none>");
}

// One check: the fields typed over the worked observation (in mode None unless a
// mode button is given; a humidity button keeps mode QFE) and the message expected;
// empty for a pass, with the field and its display form.
struct CheckCase {
  const char* name;
  int modeButton;
  std::vector<std::pair<int, std::string>> typed;
  std::string message;
  // Accepted: the control whose shown text is checked. Refused: the control that
  // failed, when it is not the first of the message's fields (FailedFieldOf).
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
      {"location with a pasted line break", kNone, {{IDC_LOCATION, "Kesta\r\nvon"}}, kLocation, 0,
       ""},
      {"location with a tab", kNone, {{IDC_LOCATION, "Kesta\tvon"}}, kLocation, 0, ""},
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
      {"latitude minutes 60", kNone, {{IDC_LATITUDE_MINUTES, "60"}}, kLatitude,
       IDC_LATITUDE_MINUTES, ""},
      {"latitude minutes blank", kNone, {{IDC_LATITUDE_MINUTES, ""}}, "", IDC_LATITUDE_MINUTES,
       "00"},
      {"latitude minutes negative", kNone, {{IDC_LATITUDE_MINUTES, "-5"}}, kLatitude,
       IDC_LATITUDE_MINUTES, ""},
      {"latitude minutes not a number", kNone, {{IDC_LATITUDE_MINUTES, "4x"}}, kLatitude,
       IDC_LATITUDE_MINUTES, ""},
      {"latitude degrees not a number", kNone, {{IDC_LATITUDE_DEGREES, "3x"}}, kLatitude, 0, ""},
      {"longitude 44 05", kNone, {{IDC_LONGITUDE_DEGREES, "44"}, {IDC_LONGITUDE_MINUTES, "05"}},
       kLongitude, 0, ""},
      {"longitude 44 06", kNone, {{IDC_LONGITUDE_DEGREES, "44"}, {IDC_LONGITUDE_MINUTES, "6"}},
       "", IDC_LONGITUDE_MINUTES, "06"},
      {"longitude 63 17", kNone, {{IDC_LONGITUDE_DEGREES, "63"}, {IDC_LONGITUDE_MINUTES, "17"}},
       "", IDC_LONGITUDE_DEGREES, "63"},
      {"longitude 63 18", kNone, {{IDC_LONGITUDE_DEGREES, "63"}, {IDC_LONGITUDE_MINUTES, "18"}},
       kLongitude, 0, ""},
      {"longitude minutes 60", kNone, {{IDC_LONGITUDE_MINUTES, "60"}}, kLongitude,
       IDC_LONGITUDE_MINUTES, ""},
      {"longitude minutes negative", kNone, {{IDC_LONGITUDE_MINUTES, "-1"}}, kLongitude,
       IDC_LONGITUDE_MINUTES, ""},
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
      {"dry bulb one character too many", kNone,
       {{IDC_DRY_BULB, "-25.35"}, {IDC_HUMIDITY_VALUE, "-25.3"}}, kDryBulb, 0, ""},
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

// The element and mode a fresh window has after a click on `button`.
void PickMode(TypedObservation& observation, int button) {
  switch (button) {
    case IDC_RH_MODE: observation.element = HumidityElement::RH; break;
    case IDC_DEW_POINT_MODE: observation.element = HumidityElement::T_dew; break;
    case IDC_BAROMETER_MODE: observation.mode = BarometerMode::B_t; break;
    case IDC_QFE_MODE: observation.mode = BarometerMode::QFE; break;
    default: observation.mode = BarometerMode::None; break;
  }
}

int FailedFieldOf(const std::string& message) {
  const std::pair<std::string, int> fields[] = {
      {kLocation, IDC_LOCATION},        {kElevation, IDC_ELEVATION},
      {kLatitude, IDC_LATITUDE_DEGREES}, {kLongitude, IDC_LONGITUDE_DEGREES},
      {kPrevious, IDC_T_12H_PREVIOUS},  {kDryBulb, IDC_DRY_BULB},
      {kWetBulb, IDC_HUMIDITY_VALUE},   {kRh, IDC_HUMIDITY_VALUE},
      {kDew, IDC_HUMIDITY_VALUE},       {kBaroT, IDC_BAROMETER_TEMPERATURE},
      {kReading, IDC_PRESSURE_READING}, {kQfe, IDC_PRESSURE_READING}};
  for (const auto& [text, control] : fields) {
    if (text == message) return control;
  }
  return 0;
}

TEST(ObservationCore, TheDerivedHumidityTextsSayWhatTheyHoldInEachMode) {
  struct Case {
    HumidityElement element;
    const char* humidity;
    HumidityQuantity first;
    HumidityQuantity second;
    std::string firstText;
    std::string secondText;
  };
  const Case cases[] = {
      {HumidityElement::T_w, "15.0", HumidityQuantity::DewPoint,
       HumidityQuantity::RelativeHumidity, "  10.9", "  55.7"},
      {HumidityElement::RH, "55.7", HumidityQuantity::DewPoint, HumidityQuantity::WetBulb,
       "  10.9", " 14.9964"},
      {HumidityElement::T_dew, "10.9", HumidityQuantity::WetBulb,
       HumidityQuantity::RelativeHumidity, " 15.0033", "  55.8"},
  };
  for (const Case& c : cases) {
    TypedObservation observation;
    observation.element = c.element;
    observation.Type(IDC_HUMIDITY_VALUE, c.humidity);
    const ObservationOutcome outcome = observation.Apply();
    ASSERT_TRUE(outcome.Accepted()) << c.humidity;
    EXPECT_EQ(outcome.result.otherHumidity1, c.first) << c.humidity;
    EXPECT_EQ(outcome.result.otherHumidity2, c.second) << c.humidity;
    EXPECT_EQ(std::string(outcome.result[ShownField::OtherHumidity1].text()), c.firstText);
    EXPECT_EQ(std::string(outcome.result[ShownField::OtherHumidity2].text()), c.secondText);
  }
}

TEST(ObservationCore, EveryCheckPassesAndFailsAtItsBoundary) {
  for (const CheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.name);
    TypedObservation observation;
    PickMode(observation, c.modeButton);
    for (const auto& [id, text] : c.typed) {
      observation.Type(id, text);
    }
    const ObservationOutcome outcome = observation.Apply();
    EXPECT_EQ(outcome.message.str(), Padded85(c.message));
    if (c.message.empty()) {
      const std::string written = Written(outcome, c.shownControl);
      EXPECT_EQ(WithoutTrailingBlanks(written), c.shown);
      EXPECT_EQ(FailedControl(outcome), 0);
    } else {
      EXPECT_EQ(FailedControl(outcome),
                c.shownControl != 0 ? c.shownControl : FailedFieldOf(c.message));
      EXPECT_EQ(Written(outcome, c.typed.front().first), "<none>");
    }
  }
}

// The groups of a high station, through the whole Apply. QFE 871.0 hPa at 1190.8 m
// gives QNH 1004.954, shown as 1005.0: the METAR sends it rounded down once, Q1004
// (FM 15 regulation 15.12; the QNH "rounded down to the nearest hPa", e.g.
// https://atplquestions.com/atplh-ir-atplh-question/meteorology/6). Without a barometer
// the same station sends no pressure group at all (3P0P0P0P0 and 4PPPP only from a
// barometer: http://orap.met.no/Kodeforklaring/Kodebok/koder/P0P0P0.html).
TEST(ObservationCore, AHighStationsQnhGroupAndNoPressureGroupWithoutABarometer) {
  TypedObservation typed;
  typed.Type(IDC_ELEVATION, "1190.8");
  typed.Type(IDC_PRESSURE_READING, " 871.0");
  const ObservationOutcome withQfe = typed.Apply();
  ASSERT_TRUE(withQfe.Accepted());
  ASSERT_EQ(Written(withQfe, IDC_QNH_HPA), "1005.0");
  const StationCodes codes{"40754", false, true};  // 4PPPP and section 555
  const CodedGroups measured =
      MakeCodedGroups(withQfe.result, CodedValuesOf(withQfe.records), codes, 8702);
  EXPECT_NE(measured.synop.find(" 38710 4"), std::string::npos) << measured.synop;
  EXPECT_TRUE(measured.synop.ends_with(" 52008")) << measured.synop;
  EXPECT_TRUE(measured.metar.ends_with(" Q1004")) << measured.metar;

  typed.mode = BarometerMode::None;
  typed.Type(IDC_PRESSURE_READING, "");
  const ObservationOutcome estimated = typed.Apply();
  ASSERT_TRUE(estimated.Accepted());
  const CodedGroups groups =
      MakeCodedGroups(estimated.result, CodedValuesOf(estimated.records), codes, 8702);
  EXPECT_TRUE(groups.synop.ends_with(" 3//// 4//// 5////")) << groups.synop;
  EXPECT_TRUE(groups.metar.ends_with(" Q////")) << groups.metar;
  EXPECT_EQ(SolidusReasonLines(groups), "3//// 4//// 5//// Q////: no barometer\n");
}

// The worked observation's groups, from the texts its report holds: dry bulb 20.0,
// dew point 10.9, QFE 1005.0, QFF 1005.0, 850 hPa 1424.7 sgpm, QNH 1004.7, wet bulb
// 15.0, relative humidity 55.7 %; QFE 1003.7 three hours earlier.
TEST(ObservationCore, TheWorkedObservationsCodedGroups) {
  const ObservationOutcome outcome = TypedObservation{}.Apply();
  ASSERT_TRUE(outcome.Accepted());
  const StationCodes codes{"40754", true, true};
  const CodedGroups groups =
      MakeCodedGroups(outcome.result, CodedValuesOf(outcome.records), codes, 10037);
  EXPECT_EQ(groups.synop, "40754 10200 20109 30050 48425 52013");
  EXPECT_EQ(groups.synop555, "555 10150 29056");
  EXPECT_EQ(groups.metar, "20/11 Q1004");
  EXPECT_EQ(MakeCodedGroups(outcome.result, CodedValuesOf(outcome.records), StationCodes{},
                            std::nullopt)
                .synop,
            "10200 20109 30050 40050 5////");
}

}  // namespace
}  // namespace zl
