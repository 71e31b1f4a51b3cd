// "Apply" without a window: checking the eleven input fields, the computation
// sequence, the result texts and the report.
// Every limit test is written as "not inside the accepted range", so a value that
// is not a number fails it as well.

#include "observation/observation_core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fields/fields.h"
#include "formulas/humidity.h"
#include "formulas/pressure.h"
#include "observation/observation_texts.h"

namespace zl {

namespace {

// The layouts of the input fields and of the result texts, parsed once.
struct ObservationLayouts {
  Layout a24 = ParseLayout("A24");
  Layout f60 = ParseLayout("F6.0");
  Layout f61 = ParseLayout("F6.1");
  Layout f62 = ParseLayout("F6.2");
  Layout f64 = ParseLayout("F6.4");
  Layout f84 = ParseLayout("F8.4");
  Layout i2 = ParseLayout("I2");
  Layout i22 = ParseLayout("I2.2");
  Layout f50 = ParseLayout("F5.0");
  Layout f51 = ParseLayout("F5.1");
  Layout f40 = ParseLayout("F4.0");
  Layout f41 = ParseLayout("F4.1");
};

const ObservationLayouts& Layouts() {
  static const ObservationLayouts layouts;
  return layouts;
}

// Reads a fixed-point number; false when the text is not a number. A blank text
// reads as 0 (the callers test blankness themselves).
template <std::size_t N>
bool ReadReal(const FixedText<N>& text, const Layout& layout, float& value) {
  float read = 0.0F;
  if (ReadFields(text.view(), layout, {&read}) != kFieldsOk) {
    return false;
  }
  value = read;
  return true;
}

template <std::size_t N>
bool ReadWhole(const FixedText<N>& text, const Layout& layout, std::int32_t& value) {
  std::int32_t read = 0;
  if (ReadFields(text.view(), layout, {&read}) != kFieldsOk) {
    return false;
  }
  value = read;
  return true;
}

template <std::size_t N>
void WriteReal(FixedText<N>& text, const Layout& layout, float value) {
  WriteFields(text.span(), layout, {value});
}

template <std::size_t N>
void WriteWhole(FixedText<N>& text, const Layout& layout, std::int32_t value) {
  WriteFields(text.span(), layout, {value});
}

// One Apply in progress: what it was given and what it decides.
struct ApplyRun {
  const ObservationRequest& request;
  ObservationOutcome& outcome;
  ObservationRecords& records;
  ObservationMessage& message;
};

// The text of an input field, cut to (or blank-padded to) the width its check reads.
template <std::size_t N>
void TakeTyped(const ApplyRun& run, TypedField field, FixedText<N>& text) {
  text = FixedText<N>(run.request.typed[static_cast<std::size_t>(field)]);
}

void Show(ApplyRun& run, int controlId, std::string_view text) {
  ObservationOutcome& outcome = run.outcome;
  FieldWrite& write = outcome.writes.at(outcome.writeCount++);
  write.controlId = controlId;
  const std::size_t length = std::min(text.size(), write.chars.size());
  write.length = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, write.chars.begin());
}

template <std::size_t N>
void Show(ApplyRun& run, int controlId, const FixedText<N>& text) {
  Show(run, controlId, text.view());
}

// Takes a field that must hold a number into `text`; false when the text is blank or
// is no number.
template <std::size_t N>
bool ReadTypedNumber(const ApplyRun& run, TypedField field, FixedText<N>& text,
                     const Layout& layout, float& value) {
  TakeTyped(run, field, text);
  return !text.IsBlank() && ReadReal(text, layout, value);
}

// Writes a result into its text and shows the text in its control.
template <std::size_t N>
void ShowResult(ApplyRun& run, int controlId, FixedText<N>& text, const Layout& layout,
                float value) {
  WriteReal(text, layout, value);
  Show(run, controlId, text);
}

// The message of a failed check (blank-padded to 85 characters) and its field.
void Fail(ApplyRun& run, std::string_view message, TypedField field) {
  run.message = message;
  run.outcome.failedControl = kTypedFieldControls[static_cast<std::size_t>(field)];
}

bool Ok(const ApplyRun& run) { return run.message.IsBlank(); }

// True when the text holds a control character: a line break pasted into the field
// would otherwise reach the report and break its fixed line count.
bool HoldsControlCharacter(std::string_view text) {
  return FirstControlCharacter(text) != std::string_view::npos;
}

// The station name: printable characters, not all blank.
void CheckLocation(ApplyRun& run) {
  FixedText<24> typed;
  TakeTyped(run, TypedField::Location, typed);
  FixedText<24> name;
  if (typed.IsBlank() || HoldsControlCharacter(typed.view()) ||
      ReadFields(typed.view(), Layouts().a24, {name.span()}) != kFieldsOk) {
    Fail(run, kLocationMessage, TypedField::Location);
    return;
  }
  run.records.station.name = name;
  WriteFields(run.records.station.nameText.span(), Layouts().a24, {name.view()});
  Show(run, IDC_LOCATION, run.records.station.nameText);
}

// The elevation, metres, −100 < h < 6000.
void CheckElevation(ApplyRun& run) {
  FixedText<6> typed;
  float elevation = 0.0F;
  if (!ReadTypedNumber(run, TypedField::Elevation, typed, Layouts().f60, elevation)) {
    Fail(run, kElevationMessage, TypedField::Elevation);
    return;
  }
  run.records.station.elevation = elevation;
  if (!(elevation > -100.0F && elevation < 6000.0F)) {
    Fail(run, kElevationMessage, TypedField::Elevation);
    return;
  }
  WriteReal(run.records.station.elevationText, Layouts().f61, elevation);
  Show(run, IDC_ELEVATION, run.records.station.elevationText);
}

// Degrees and minutes of latitude or longitude; ddmm = degrees·100 +
// minutes (35°41′ gives 3541) must lie strictly between `lowDdmm` and `highDdmm`.
// A negative degree or minute fails, as it does in the station file.
struct AngleFields {
  TypedField degreesField;
  TypedField minutesField;
  std::int32_t lowDdmm;
  std::int32_t highDdmm;
  std::string_view message;
};

void CheckAngle(ApplyRun& run, const AngleFields& fields,
                std::int32_t& degrees, std::int32_t& minutes, std::int32_t& ddmm,
                FixedText<2>& degreesText, FixedText<2>& minutesText) {
  FixedText<2> typedDegrees;
  FixedText<2> typedMinutes;
  TakeTyped(run, fields.degreesField, typedDegrees);
  TakeTyped(run, fields.minutesField, typedMinutes);
  std::int32_t readDegrees = 0;
  std::int32_t readMinutes = 0;
  if (!ReadWhole(typedDegrees, Layouts().i2, readDegrees) ||
      !ReadWhole(typedMinutes, Layouts().i2, readMinutes)) {
    Fail(run, fields.message, fields.degreesField);
    return;
  }
  degrees = readDegrees;
  minutes = readMinutes;
  ddmm = readDegrees * 100 + readMinutes;
  if (readDegrees < 0 || readMinutes < 0 || readMinutes >= 60 || ddmm <= fields.lowDdmm ||
      ddmm >= fields.highDdmm) {
    Fail(run, fields.message, fields.degreesField);
    return;
  }
  WriteWhole(degreesText, Layouts().i22, readDegrees);
  WriteWhole(minutesText, Layouts().i22, readMinutes);
  Show(run, kTypedFieldControls[static_cast<std::size_t>(fields.degreesField)], degreesText);
  Show(run, kTypedFieldControls[static_cast<std::size_t>(fields.minutesField)], minutesText);
}

// The optional temperature 12 hours earlier, °C, |t| < 60.
void CheckPreviousTemperature(ApplyRun& run) {
  ObservationInput& input = run.records.input;
  input.previousTemperature = NotAvailable;
  TakeTyped(run, TypedField::PreviousTemperature, input.previousTemperatureText);
  if (input.previousTemperatureText.IsBlank()) {
    return;
  }
  float value = 0.0F;
  if (!ReadReal(input.previousTemperatureText, Layouts().f50, value) ||
      !(std::fabs(value) < 60.0F)) {
    Fail(run, kPreviousTemperatureMessage, TypedField::PreviousTemperature);
    return;
  }
  input.previousTemperature = value;
  WriteReal(input.previousTemperatureText, Layouts().f51, value);
  Show(run, IDC_T_12H_PREVIOUS, input.previousTemperatureText);
}

// The dry bulb, °C, |t| < 60.
void CheckDryBulb(ApplyRun& run) {
  ObservationInput& input = run.records.input;
  float value = 0.0F;
  if (!ReadTypedNumber(run, TypedField::DryBulb, input.dryBulbText, Layouts().f50, value)) {
    Fail(run, kDryBulbMessage, TypedField::DryBulb);
    return;
  }
  input.dryBulb = value;
  if (!(std::fabs(value) < 60.0F)) {
    Fail(run, kDryBulbMessage, TypedField::DryBulb);
    return;
  }
  WriteReal(input.dryBulbText, Layouts().f51, value);
  Show(run, IDC_DRY_BULB, input.dryBulbText);
}

// The humidity element the observer typed.
void CheckHumidity(ApplyRun& run) {
  ObservationInput& input = run.records.input;
  input.wetBulb = NotAvailable;
  input.relativeHumidity = NotAvailable;
  input.dewPoint = NotAvailable;
  // The message names the humidity label; it is made only when the step fails.
  const auto fail = [&run] {
    Fail(run, HumidityCheckMessage(run.records.captions), TypedField::Humidity);
  };
  float v = 0.0F;
  if (!ReadTypedNumber(run, TypedField::Humidity, input.humidityText, Layouts().f50, v)) {
    fail();
    return;
  }
  switch (input.humidityElement) {
    case HumidityElement::T_w:
      input.wetBulb = v;
      if (!(std::fabs(v) < 60.0F)) {
        fail();
      }
      break;
    case HumidityElement::RH:
      input.relativeHumidity = v;
      if (!(v >= 0.0F && v <= 100.0F)) {
        fail();
      }
      break;
    case HumidityElement::T_dew:
      input.dewPoint = v;
      if (!(v <= input.dryBulb && v > -80.0F)) {
        fail();
        break;
      }
      input.relativeHumidity = RelativeHumidityFromDewPoint(input.dryBulb, v);
      if (!(input.relativeHumidity >= 0.0F && input.relativeHumidity <= 100.0F)) {
        fail();
      }
      break;
  }
  if (!Ok(run)) {
    return;
  }
  WriteReal(input.humidityText, Layouts().f51, v);
  Show(run, IDC_HUMIDITY_VALUE, input.humidityText);
}

// Always, whatever failed before: the barometer data start as not available, and the expected
// station pressure gives the plausibility window of QFE.
void PrepareBarometerData(ApplyRun& run) {
  ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  input.barometerTemperatureText = FixedText<4>();
  input.barometerTemperature = NotAvailable;
  input.pressureReading = NotAvailable;
  computed.correction = NotAvailable;
  computed.qfe = NotAvailable;
  const StationRecord& station = run.records.station;
  computed.expectedPressure = ExpectedStationPressure(
      station.latitudeDegrees, station.latitudeMinutes, station.elevation, input.dryBulb);
}

// The temperature of the barometer's attached thermometer, −5 to 45 °C.
void CheckBarometerTemperature(ApplyRun& run) {
  ObservationInput& input = run.records.input;
  if (input.barometerMode != BarometerMode::B_t) {
    Show(run, IDC_BAROMETER_TEMPERATURE, " ");
    return;
  }
  float value = 0.0F;
  if (!ReadTypedNumber(run, TypedField::BarometerTemperature, input.barometerTemperatureText,
                       Layouts().f40, value)) {
    Fail(run, kBarometerTemperatureMessage, TypedField::BarometerTemperature);
    return;
  }
  input.barometerTemperature = value;
  if (!(value >= -5.0F && value <= 45.0F)) {
    Fail(run, kBarometerTemperatureMessage, TypedField::BarometerTemperature);
    return;
  }
  WriteReal(input.barometerTemperatureText, Layouts().f41, value);
  Show(run, IDC_BAROMETER_TEMPERATURE, input.barometerTemperatureText);
}

// The pressure reading, 500 to 1060 hPa, and QFE within 35 hPa of the
// expected station pressure, both ends included, in 4-byte arithmetic (at elevation
// 0 the expected pressure is 1013.25 hPa, so QFE may lie from 978.25 to 1048.25 hPa).
void CheckPressure(ApplyRun& run) {
  ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  if (input.barometerMode == BarometerMode::None) {
    Show(run, IDC_PRESSURE_READING, " ");
    computed.qfe = computed.expectedPressure;
    return;
  }
  // The message names the barometer label; it is made only when the step fails.
  const auto fail = [&run] {
    Fail(run, PressureCheckMessage(run.records.captions), TypedField::Pressure);
  };
  float reading = 0.0F;
  if (!ReadTypedNumber(run, TypedField::Pressure, input.pressureText, Layouts().f60,
                       reading)) {
    fail();
    return;
  }
  input.pressureReading = reading;
  if (!(reading >= 500.0F && reading <= 1060.0F)) {
    fail();
    return;
  }
  if (input.barometerMode == BarometerMode::B_t) {
    const StationRecord& station = run.records.station;
    const BarometerCorrectionResult corrected =
        BarometerCorrection(station.latitudeDegrees, station.latitudeMinutes, station.elevation,
                            input.barometerTemperature, reading);
    computed.correction = corrected.correction;
    computed.qfe = corrected.qfe;
  } else {
    computed.qfe = reading;
  }
  const float lowest = computed.expectedPressure - 35.0F;
  const float highest = computed.expectedPressure + 35.0F;
  if (!(computed.qfe >= lowest && computed.qfe <= highest)) {
    fail();
    return;
  }
  WriteReal(input.pressureText, Layouts().f61, reading);
  Show(run, IDC_PRESSURE_READING, input.pressureText);
}

// The first half of the run, which reads and checks; leaves the message blank when all pass.
void ReadAndCheck(ApplyRun& run) {
  run.message = ObservationMessage();
  run.records.input.humidityElement = HumidityElementFrom(run.records.captions);
  run.records.input.barometerMode = BarometerModeFrom(run.records.captions);
  StationRecord& station = run.records.station;

  CheckLocation(run);
  if (Ok(run)) {
    CheckElevation(run);
  }
  if (Ok(run)) {
    CheckAngle(run,
               {TypedField::LatitudeDegrees, TypedField::LatitudeMinutes, 2503, 3947,
                kLatitudeMessage},
               station.latitudeDegrees, station.latitudeMinutes, station.latitudeDdmm,
               station.latitudeDegreesText, station.latitudeMinutesText);
  }
  if (Ok(run)) {
    CheckAngle(run,
               {TypedField::LongitudeDegrees, TypedField::LongitudeMinutes, 4405, 6318,
                kLongitudeMessage},
               station.longitudeDegrees, station.longitudeMinutes, station.longitudeDdmm,
               station.longitudeDegreesText, station.longitudeMinutesText);
  }
  if (Ok(run)) {
    CheckPreviousTemperature(run);
  }
  if (Ok(run)) {
    CheckDryBulb(run);
  }
  if (Ok(run)) {
    CheckHumidity(run);
  }
  PrepareBarometerData(run);
  if (Ok(run)) {
    CheckBarometerTemperature(run);
  }
  if (Ok(run)) {
    CheckPressure(run);
  }
}

// The computation of every output quantity (after the humidity set), in order.
void ComputeQuantities(ApplyRun& run) {
  const StationRecord& station = run.records.station;
  const ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  const float vapourPressure = computed.humidity.vapourPressure;
  const float mixingRatio = computed.humidity.mixingRatio;

  computed.virtualTemperature = VirtualTemperature(input.dryBulb, mixingRatio);
  computed.airDensity = AirDensity(computed.qfe, input.dryBulb, mixingRatio);

  const bool previousGiven = !IsNotAvailable(input.previousTemperature);
  computed.qff = NotAvailable;
  if (previousGiven) {
    computed.qff = SeaLevelPressureQff(computed.qfe, station.elevation, input.dryBulb,
                                       input.previousTemperature, vapourPressure,
                                       station.latitudeDegrees, station.latitudeMinutes);
    if (computed.qff > 1060.0F) {
      computed.qff = NotAvailable;
    }
  }

  computed.qnh = AltimeterSettingQnh(computed.qfe, station.elevation);
  // QNH in inches of mercury: hPa / 33.8638916 (4-byte); 1013.25 hPa gives 29.92 in.
  computed.qnhInches = computed.qnh / kHectopascalsPerInchOfMercury;

  computed.height850 = NotAvailable;
  if (previousGiven) {
    computed.height850 = Height850(station.latitudeDegrees, station.latitudeMinutes,
                                   station.elevation, input.dryBulb, computed.qfe, 850.0F,
                                   input.previousTemperature, vapourPressure);
  }
  // Computed also from NotAvailable: about −6.3e6 m, shown as asterisks.
  computed.height850Metres = static_cast<float>(GeometricHeight(
      station.latitudeDegrees, station.latitudeMinutes, static_cast<double>(computed.height850)));
  computed.gravity = static_cast<float>(LocalGravity(
      station.latitudeDegrees, station.latitudeMinutes, static_cast<double>(station.elevation)));
}

// Writes the nineteen result texts and shows them, in display order.
void ShowResults(ApplyRun& run) {
  const ObservationLayouts& layouts = Layouts();
  const ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  const HumidityResult& humidity = computed.humidity;
  ResultTexts& texts = computed.texts;

  if (!IsNotAvailable(computed.correction)) {
    ShowResult(run, IDC_BAROMETER_CORRECTION, texts.correctionText, layouts.f61,
               computed.correction);
  }
  if (input.barometerMode != BarometerMode::QFE) {
    ShowResult(run, IDC_STATION_PRESSURE, texts.qfeText, layouts.f61, computed.qfe);
  }
  ShowResult(run, IDC_QNH_HPA, texts.qnhText, layouts.f61, computed.qnh);
  ShowResult(run, IDC_QNH_INHG, texts.qnhInchesText, layouts.f62, computed.qnhInches);
  ShowResult(run, IDC_QFF, texts.qffText, layouts.f61, computed.qff);
  ShowResult(run, IDC_H850_SGPM, texts.height850Text, layouts.f61, computed.height850);
  ShowResult(run, IDC_H850_METRES, texts.height850MetresText, layouts.f61,
             computed.height850Metres);
  ShowResult(run, IDC_OTHER_HUMIDITY_1, texts.dewPointText, layouts.f61, humidity.dewPoint);
  if (input.humidityElement == HumidityElement::T_dew) {
    ShowResult(run, IDC_OTHER_HUMIDITY_1, texts.wetBulbText, layouts.f84, input.wetBulb);
  }
  ShowResult(run, IDC_OTHER_HUMIDITY_2, texts.relativeHumidityText, layouts.f61,
             humidity.relativeHumidity);
  if (input.humidityElement == HumidityElement::RH) {
    ShowResult(run, IDC_OTHER_HUMIDITY_2, texts.wetBulbText, layouts.f84, input.wetBulb);
  }
  ShowResult(run, IDC_VAPOUR_PRESSURE, texts.vapourPressureText, layouts.f62,
             humidity.vapourPressure);
  ShowResult(run, IDC_SPECIFIC_HUMIDITY, texts.specificHumidityText, layouts.f61,
             humidity.specificHumidity);
  ShowResult(run, IDC_ABSOLUTE_HUMIDITY, texts.absoluteHumidityText, layouts.f61,
             humidity.absoluteHumidity);
  ShowResult(run, IDC_MIXING_RATIO, texts.mixingRatioText, layouts.f62, humidity.mixingRatio);
  ShowResult(run, IDC_VIRTUAL_TEMPERATURE, texts.virtualTemperatureText, layouts.f62,
             computed.virtualTemperature);
  ShowResult(run, IDC_AIR_DENSITY, texts.airDensityText, layouts.f64, computed.airDensity);
  ShowResult(run, IDC_DEW_POINT_DEPRESSION, texts.depressionText, layouts.f61,
             humidity.dewPointDepression);
  ShowResult(run, IDC_FROST_POINT, texts.frostPointText, layouts.f61, humidity.frostPoint);
  ShowResult(run, IDC_SATURATION_DEFICIT, texts.saturationDeficitText, layouts.f62,
             humidity.saturationDeficit);
  ShowResult(run, IDC_GRAVITY, texts.gravityText, layouts.f62, computed.gravity);
}

}  // namespace

HumidityElement HumidityElementFrom(const SavedCaptions& captions) {
  if (captions.humidityLabel == kRelativeHumidityLabel) {
    return HumidityElement::RH;
  }
  if (captions.humidityLabel == kDewPointLabel) {
    return HumidityElement::T_dew;
  }
  return HumidityElement::T_w;
}

BarometerMode BarometerModeFrom(const SavedCaptions& captions) {
  if (captions.barometerLabel == kQfeLabel) {
    return BarometerMode::QFE;
  }
  if (captions.barometerLabel.IsBlank()) {
    return BarometerMode::None;
  }
  return BarometerMode::B_t;
}

ScreenVentilation ScreenVentilationFrom(const SavedCaptions& captions) {
  return captions.ventilationCaption == kVentilatedCaption ? ScreenVentilation::Ventilated
                                                           : ScreenVentilation::NotVentilated;
}

std::string HumidityCheckMessage(const SavedCaptions& captions) {
  return std::string(kCheckInputPrefix) + captions.humidityLabel.str() + ")";
}

std::string PressureCheckMessage(const SavedCaptions& captions) {
  return std::string(kCheckInputPrefix) + captions.barometerLabel.str() + " )";
}

std::string NoConvergenceMessage(const SavedCaptions& captions) {
  const bool pressureTyped = BarometerModeFrom(captions) != BarometerMode::None;
  return std::string(kNoConvergencePrefix) + captions.humidityLabel.str() +
         (pressureTyped ? ", QFE" : "     ");
}

std::string ReportWriteFailureMessage(std::string_view reportPath) {
  std::string_view name = reportPath;
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) {
    name = name.substr(slash + 1);
  }
  constexpr std::string_view kBefore = "Error : Report File ";
  constexpr std::string_view kAfter = " Could Not Be Written";
  const std::size_t room = ObservationMessage::width - kBefore.size() - kAfter.size();
  if (name.size() > room) {
    name = name.substr(0, room);
  }
  return std::string(kBefore) + std::string(name) + std::string(kAfter);
}

const FieldWrite* ObservationOutcome::LastWrite(int controlId) const {
  for (std::size_t index = writeCount; index > 0; --index) {
    if (writes[index - 1].controlId == controlId) return &writes[index - 1];
  }
  return nullptr;
}

void ApplyObservation(const ObservationRequest& request, ObservationOutcome& outcome) {
  outcome.writeCount = 0;
  outcome.message = ObservationMessage();
  outcome.failedControl = 0;
  outcome.records = request.records;
  outcome.dateTimeMade = false;
  outcome.reportWanted = false;
  outcome.reportComposed = false;
  outcome.report.clear();
  ApplyRun run{request, outcome, outcome.records, outcome.message};

  ReadAndCheck(run);
  if (!Ok(run)) {
    return;
  }

  // The humidity set; the ventilation caption is read at each formula call.
  ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  SavedCaptions& captions = run.records.captions;
  if (input.humidityElement == HumidityElement::T_w) {
    computed.humidity = HumidityFromWetBulb(computed.qfe, input.dryBulb, input.wetBulb,
                                            ScreenVentilationFrom(captions));
  } else {
    computed.humidity =
        HumidityFromRelativeHumidity(computed.qfe, input.dryBulb, input.relativeHumidity);
    input.wetBulb = WetBulbFromVapourPressure(input.dryBulb, computed.qfe,
                                              computed.humidity.vapourPressure,
                                              ScreenVentilationFrom(captions));
  }
  if (computed.humidity.status != 1) {
    Fail(run, NoConvergenceMessage(captions), TypedField::Humidity);
    return;
  }
  Show(run, IDC_MESSAGE_LINE, "      ");

  ComputeQuantities(run);
  ShowResults(run);

  outcome.reportWanted = captions.reportCaption == kSaveReportCaption;
  if (request.showDateTime || outcome.reportWanted) {
    outcome.dateTime = BuildDateTimeLines(request.clock);
    outcome.dateTimeMade = true;
  }
  if (request.showDateTime) {
    const DateTimeLines& lines = outcome.dateTime;
    Show(run, IDC_WEEKDAY, lines.weekLine.Slice<1, 16>());
    Show(run, IDC_SOLAR_DATE, lines.solarLine.Slice<13, 27>());
    Show(run, IDC_SOLAR_YEAR, lines.solarLine.Slice<28, 31>());
    Show(run, IDC_GREGORIAN_DATE, lines.gregorianLine.Slice<13, 27>());
    Show(run, IDC_GREGORIAN_YEAR, lines.gregorianLine.Slice<28, 31>());
    Show(run, IDC_LOCAL_TIME, lines.timeLine.Slice<1, 21>());
    Show(run, IDC_UTC_OFFSET, lines.timeLine.Slice<22, 26>());
    Show(run, IDC_UTC_TIME, lines.timeLine.Slice<27, 42>());
  }

  if (captions.tablesCaption == kCreateTablesCaption) {
    captions.tablesCaption = kDiscardTablesCaption;
  }

  if (outcome.reportWanted) {
    outcome.reportComposed = ComposeReport(run.records.station, captions, input, computed.texts,
                                           outcome.dateTime, outcome.report);
  }
}

}  // namespace zl
