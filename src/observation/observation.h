#pragma once
// The records of one observation: the modes, the typed inputs, the computed
// quantities and their texts. The program holds one ProgramState for its whole run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calendar/date_time_lines.h"
#include "fields/fixed_text.h"
#include "formulas/humidity.h"
#include "observation/report_append.h"
#include "observation/station_record.h"

namespace zl {

// The modes, carried as texts and compared over their full width.
struct SavedCaptions {
  FixedText<26> ventilationCaption;
  FixedText<14> tablesCaption;
  FixedText<23> reportCaption;
  FixedText<22> humidityLabel;
  FixedText<23> barometerLabel;
};

enum class HumidityElement { T_w, RH, T_dew };
enum class BarometerMode { B_t, QFE, None };

HumidityElement HumidityElementFrom(const SavedCaptions& captions);
BarometerMode BarometerModeFrom(const SavedCaptions& captions);
ScreenVentilation ScreenVentilationFrom(const SavedCaptions& captions);

struct ObservationInput {
  float previousTemperature = NotAvailable;
  FixedText<5> previousTemperatureText;
  float dryBulb = NotAvailable;
  FixedText<5> dryBulbText;
  HumidityElement humidityElement = HumidityElement::T_w;
  FixedText<5> humidityText;
  float wetBulb = NotAvailable;
  float relativeHumidity = NotAvailable;
  float dewPoint = NotAvailable;
  BarometerMode barometerMode = BarometerMode::B_t;
  float barometerTemperature = NotAvailable;
  FixedText<4> barometerTemperatureText;
  float pressureReading = NotAvailable;
  FixedText<6> pressureText;
};

struct ResultTexts {
  FixedText<6> correctionText, qfeText, qnhText, qnhInchesText, qffText, height850Text,
      height850MetresText, dewPointText, relativeHumidityText, vapourPressureText,
      specificHumidityText, absoluteHumidityText, mixingRatioText, virtualTemperatureText,
      airDensityText, depressionText, frostPointText, saturationDeficitText, gravityText;
  FixedText<8> wetBulbText;
};

struct ComputedQuantities {
  float expectedPressure = NotAvailable;
  float correction = NotAvailable;
  float qfe = NotAvailable;
  HumidityResult humidity;
  float virtualTemperature = NotAvailable;
  float airDensity = NotAvailable;
  float qff = NotAvailable;
  float qnh = NotAvailable;
  float qnhInches = NotAvailable;
  float height850 = NotAvailable;
  float height850Metres = NotAvailable;
  float gravity = NotAvailable;
  ResultTexts texts;
};

// The station pressure an Apply expected (ExpectedStationPressure, hPa), with the
// elevation (m) and dry bulb (°C) it was expected for: the centre of QFE's window.
struct ExpectedPressure {
  float pressure = NotAvailable;
  float elevation = 0.0F;
  float dryBulb = NotAvailable;
};

using ObservationMessage = FixedText<85>;

// Small seams to the platform: the clock, the beep, the report file's path and how
// long an append waits for another program that holds the report file.
struct PlatformSeams {
  std::function<ClockInstant()> readClock;
  std::function<void(int frequencyHz, int durationMs)> beep;
  std::string reportPath = "ZEPHRA_LUND.OU";
  AppendWait reportWait;
};

struct ProgramState {
  StationRecord station;
  SavedCaptions captions;
  ObservationInput input;
  ComputedQuantities computed;
  ObservationMessage message;
  DateTimeLines dateTime;
  PlatformSeams seams;
  // Of the last accepted Apply (a failed one changes neither): its coded groups, one
  // line per section (empty before any), why groups are in solidi (a line each), the
  // UTC time of its observation, and its station pressure, hPa.
  std::string codedGroupLines;
  std::string codedGroupReasons;
  ClockReading codedGroupsUtc{};
  float lastAcceptedQfe = NotAvailable;
  // Of the last Apply whose elevation and dry bulb passed their checks: the station
  // pressure it expected, which the pressure field's tooltip states; none before one.
  std::optional<ExpectedPressure> expectedPressure;
};

// Composes the 31-line report of an accepted observation into `bytes` (replacing
// what it held; its storage is reused). Every text has the width of its field, which
// the compiler checks, so a report is always composed whole.
void ComposeReport(const StationRecord& station, const SavedCaptions& captions,
                   const ObservationInput& input, const ResultTexts& texts,
                   const DateTimeLines& dateTime, std::string& bytes);

// Appends the 31-line report of the state's records to state.seams.reportPath. False
// when it could not be written (nothing partial is left behind).
bool AppendReport(ProgramState& state);

}  // namespace zl
