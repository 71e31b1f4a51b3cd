#pragma once
// What "Apply" does: read and check the observation, compute, show, report.
// The program holds one ProgramState for its whole run; every operation here
// reads and writes it as the records' owners say.

#include <cstdint>
#include <functional>
#include <string>

#include "calendar/date_time_lines.h"
#include "dialog/dialog.h"
#include "fields/fixed_text.h"
#include "formulas/humidity.h"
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

using ObservationMessage = FixedText<85>;

// Small seams to the platform: the clock, the beep and the report file's path.
struct PlatformSeams {
  std::function<ClockInstant()> readClock;
  std::function<void(int frequencyHz, int durationMs)> beep;
  std::string reportPath = "ZEPHRA_LUND.OU";
};

struct ProgramState {
  StationRecord station;
  SavedCaptions captions;
  ObservationInput input;
  ComputedQuantities computed;
  ObservationMessage message;
  DateTimeLines dateTime;
  PlatformSeams seams;
};

// Reads the main window's eleven input fields, checks, computes, shows; leaves the
// outcome in state.message (all blanks on success).
void ProcessObservation(DialogRecord& mainWindow, ProgramState& state);

// Appends the 31-line report to state.seams.reportPath. False when it could not be
// written (nothing partial is left behind).
bool AppendReport(ProgramState& state);

// Sets the eight date and time controls from state.dateTime.
void ShowDateTimeLines(DialogRecord& mainWindow, const DateTimeLines& lines);

}  // namespace zl
