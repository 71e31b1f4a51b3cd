// "Apply": reading and checking the eleven input fields, the computation sequence,
// the result display and the hand-over to the report.
// Every limit test is written as "not inside the accepted range", so a value that
// is not a number fails it as well.

#include "observation/observation.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fields/fields.h"
#include "formulas/humidity.h"
#include "formulas/pressure.h"
#include "observation/observation_texts.h"
#include "resources/control_ids.h"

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

template <std::size_t N>
void Show(DialogRecord& window, int controlId, const FixedText<N>& text) {
  SetControlText(window, controlId, text.view());
}

// Reads a field that must hold a number into `text` (its width cuts what was typed);
// false when the text is blank or is no number.
template <std::size_t N>
bool ReadTypedNumber(DialogRecord& window, int controlId, FixedText<N>& text,
                     const Layout& layout, float& value) {
  GetControlText(window, controlId, text);
  return !text.IsBlank() && ReadReal(text, layout, value);
}

// Writes a result into its text and shows the text in its control.
template <std::size_t N>
void ShowResult(DialogRecord& window, int controlId, FixedText<N>& text, const Layout& layout,
                float value) {
  WriteReal(text, layout, value);
  Show(window, controlId, text);
}

// The message of a failed check: the fixed text, blank-padded to 85 characters.
void Fail(ProgramState& state, std::string_view message) { state.message = message; }

bool Ok(const ProgramState& state) { return state.message.IsBlank(); }

// Step 2: the station name.
void CheckLocation(DialogRecord& window, ProgramState& state) {
  FixedText<24> typed;
  GetControlText(window, IDC_LOCATION, typed);
  FixedText<24> name;
  if (typed.IsBlank() || ReadFields(typed.view(), Layouts().a24, {name.span()}) != kFieldsOk) {
    Fail(state, kLocationMessage);
    return;
  }
  state.station.name = name;
  WriteFields(state.station.nameText.span(), Layouts().a24, {name.view()});
  Show(window, IDC_LOCATION, state.station.nameText);
}

// Step 3: the elevation, metres, −100 < h < 6000.
void CheckElevation(DialogRecord& window, ProgramState& state) {
  FixedText<6> typed;
  float elevation = 0.0F;
  if (!ReadTypedNumber(window, IDC_ELEVATION, typed, Layouts().f60, elevation)) {
    Fail(state, kElevationMessage);
    return;
  }
  state.station.elevation = elevation;
  if (!(elevation > -100.0F && elevation < 6000.0F)) {
    Fail(state, kElevationMessage);
    return;
  }
  WriteReal(state.station.elevationText, Layouts().f61, elevation);
  Show(window, IDC_ELEVATION, state.station.elevationText);
}

// Steps 4 and 5: degrees and minutes of latitude or longitude; ddmm = degrees·100 +
// minutes (35°41′ gives 3541) must lie strictly between `lowDdmm` and `highDdmm`.
// A negative degree or minute fails, as it does in the station file.
struct AngleFields {
  int degreesControl;
  int minutesControl;
  std::int32_t lowDdmm;
  std::int32_t highDdmm;
  std::string_view message;
};

void CheckAngle(DialogRecord& window, ProgramState& state, const AngleFields& fields,
                std::int32_t& degrees, std::int32_t& minutes, std::int32_t& ddmm,
                FixedText<2>& degreesText, FixedText<2>& minutesText) {
  FixedText<2> typedDegrees;
  FixedText<2> typedMinutes;
  GetControlText(window, fields.degreesControl, typedDegrees);
  GetControlText(window, fields.minutesControl, typedMinutes);
  std::int32_t readDegrees = 0;
  std::int32_t readMinutes = 0;
  if (!ReadWhole(typedDegrees, Layouts().i2, readDegrees) ||
      !ReadWhole(typedMinutes, Layouts().i2, readMinutes)) {
    Fail(state, fields.message);
    return;
  }
  degrees = readDegrees;
  minutes = readMinutes;
  ddmm = readDegrees * 100 + readMinutes;
  if (readDegrees < 0 || readMinutes < 0 || readMinutes >= 60 || ddmm <= fields.lowDdmm ||
      ddmm >= fields.highDdmm) {
    Fail(state, fields.message);
    return;
  }
  WriteWhole(degreesText, Layouts().i22, readDegrees);
  WriteWhole(minutesText, Layouts().i22, readMinutes);
  Show(window, fields.degreesControl, degreesText);
  Show(window, fields.minutesControl, minutesText);
}

// Step 6: the optional temperature 12 hours earlier, °C, |t| < 60.
void CheckPreviousTemperature(DialogRecord& window, ProgramState& state) {
  ObservationInput& input = state.input;
  input.previousTemperature = NotAvailable;
  GetControlText(window, IDC_T_12H_PREVIOUS, input.previousTemperatureText);
  if (input.previousTemperatureText.IsBlank()) {
    return;
  }
  float value = 0.0F;
  if (!ReadReal(input.previousTemperatureText, Layouts().f50, value) ||
      !(std::fabs(value) < 60.0F)) {
    Fail(state, kPreviousTemperatureMessage);
    return;
  }
  input.previousTemperature = value;
  WriteReal(input.previousTemperatureText, Layouts().f51, value);
  Show(window, IDC_T_12H_PREVIOUS, input.previousTemperatureText);
}

// Step 7: the dry bulb, °C, |t| < 60.
void CheckDryBulb(DialogRecord& window, ProgramState& state) {
  ObservationInput& input = state.input;
  float value = 0.0F;
  if (!ReadTypedNumber(window, IDC_DRY_BULB, input.dryBulbText, Layouts().f50, value)) {
    Fail(state, kDryBulbMessage);
    return;
  }
  input.dryBulb = value;
  if (!(std::fabs(value) < 60.0F)) {
    Fail(state, kDryBulbMessage);
    return;
  }
  WriteReal(input.dryBulbText, Layouts().f51, value);
  Show(window, IDC_DRY_BULB, input.dryBulbText);
}

// Step 8: the humidity element the observer typed.
void CheckHumidity(DialogRecord& window, ProgramState& state) {
  ObservationInput& input = state.input;
  input.wetBulb = NotAvailable;
  input.relativeHumidity = NotAvailable;
  input.dewPoint = NotAvailable;
  // The message names the humidity label; it is made only when the step fails.
  const auto fail = [&state] { Fail(state, HumidityCheckMessage(state.captions)); };
  float v = 0.0F;
  if (!ReadTypedNumber(window, IDC_HUMIDITY_VALUE, input.humidityText, Layouts().f50, v)) {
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
  if (!Ok(state)) {
    return;
  }
  WriteReal(input.humidityText, Layouts().f51, v);
  Show(window, IDC_HUMIDITY_VALUE, input.humidityText);
}

// Step 9, always: the barometer data start as not available, and the expected
// station pressure gives the plausibility window of QFE.
void PrepareBarometerData(ProgramState& state) {
  ObservationInput& input = state.input;
  ComputedQuantities& computed = state.computed;
  input.barometerTemperatureText = FixedText<4>();
  input.barometerTemperature = NotAvailable;
  input.pressureReading = NotAvailable;
  computed.correction = NotAvailable;
  computed.qfe = NotAvailable;
  computed.expectedPressure =
      ExpectedStationPressure(state.station.latitudeDegrees, state.station.latitudeMinutes,
                              state.station.elevation, input.dryBulb);
}

// Step 10: the temperature of the barometer's attached thermometer, −5 to 45 °C.
void CheckBarometerTemperature(DialogRecord& window, ProgramState& state) {
  ObservationInput& input = state.input;
  if (input.barometerMode != BarometerMode::B_t) {
    SetControlText(window, IDC_BAROMETER_TEMPERATURE, " ");
    return;
  }
  float value = 0.0F;
  if (!ReadTypedNumber(window, IDC_BAROMETER_TEMPERATURE, input.barometerTemperatureText,
                       Layouts().f40, value)) {
    Fail(state, kBarometerTemperatureMessage);
    return;
  }
  input.barometerTemperature = value;
  if (!(value >= -5.0F && value <= 45.0F)) {
    Fail(state, kBarometerTemperatureMessage);
    return;
  }
  WriteReal(input.barometerTemperatureText, Layouts().f41, value);
  Show(window, IDC_BAROMETER_TEMPERATURE, input.barometerTemperatureText);
}

// Step 11: the pressure reading, 500 to 1060 hPa, and QFE within 35 hPa of the
// expected station pressure, both ends included, in 4-byte arithmetic (at elevation
// 0 the expected pressure is 1013.25 hPa, so QFE may lie from 978.25 to 1048.25 hPa).
void CheckPressure(DialogRecord& window, ProgramState& state) {
  ObservationInput& input = state.input;
  ComputedQuantities& computed = state.computed;
  if (input.barometerMode == BarometerMode::None) {
    SetControlText(window, IDC_PRESSURE_READING, " ");
    computed.qfe = computed.expectedPressure;
    return;
  }
  // The message names the barometer label; it is made only when the step fails.
  const auto fail = [&state] { Fail(state, PressureCheckMessage(state.captions)); };
  float reading = 0.0F;
  if (!ReadTypedNumber(window, IDC_PRESSURE_READING, input.pressureText, Layouts().f60,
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
    const BarometerCorrectionResult corrected = BarometerCorrection(
        state.station.latitudeDegrees, state.station.latitudeMinutes, state.station.elevation,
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
  Show(window, IDC_PRESSURE_READING, input.pressureText);
}

// The first half of the run, which reads and checks; leaves state.message blank when all pass.
void ReadAndCheck(DialogRecord& window, ProgramState& state) {
  state.message = ObservationMessage();
  state.input.humidityElement = HumidityElementFrom(state.captions);
  state.input.barometerMode = BarometerModeFrom(state.captions);
  StationRecord& station = state.station;

  CheckLocation(window, state);
  if (Ok(state)) {
    CheckElevation(window, state);
  }
  if (Ok(state)) {
    CheckAngle(window, state,
               {IDC_LATITUDE_DEGREES, IDC_LATITUDE_MINUTES, 2503, 3947, kLatitudeMessage},
               station.latitudeDegrees, station.latitudeMinutes, station.latitudeDdmm,
               station.latitudeDegreesText, station.latitudeMinutesText);
  }
  if (Ok(state)) {
    CheckAngle(window, state,
               {IDC_LONGITUDE_DEGREES, IDC_LONGITUDE_MINUTES, 4405, 6318, kLongitudeMessage},
               station.longitudeDegrees, station.longitudeMinutes, station.longitudeDdmm,
               station.longitudeDegreesText, station.longitudeMinutesText);
  }
  if (Ok(state)) {
    CheckPreviousTemperature(window, state);
  }
  if (Ok(state)) {
    CheckDryBulb(window, state);
  }
  if (Ok(state)) {
    CheckHumidity(window, state);
  }
  PrepareBarometerData(state);
  if (Ok(state)) {
    CheckBarometerTemperature(window, state);
  }
  if (Ok(state)) {
    CheckPressure(window, state);
  }
}

// The computation of every output quantity (after the humidity set), in order.
void ComputeQuantities(ProgramState& state) {
  const StationRecord& station = state.station;
  const ObservationInput& input = state.input;
  ComputedQuantities& computed = state.computed;
  const float vapourPressure = computed.humidity.vapourPressure;
  const float mixingRatio = computed.humidity.mixingRatio;

  computed.virtualTemperature = VirtualTemperature(input.dryBulb, mixingRatio);
  computed.airDensity = AirDensity(computed.qfe, input.dryBulb, mixingRatio);

  // The temperature 12 hours earlier counts as given when its magnitude is below 99.
  const bool previousGiven = std::fabs(input.previousTemperature) < 99.0F;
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

// Writes the nineteen result texts and sets their controls, in display order.
void ShowResults(DialogRecord& window, ProgramState& state) {
  const ObservationLayouts& layouts = Layouts();
  const ObservationInput& input = state.input;
  ComputedQuantities& computed = state.computed;
  const HumidityResult& humidity = computed.humidity;
  ResultTexts& texts = computed.texts;

  if (computed.correction < 99.0F) {
    ShowResult(window, IDC_BAROMETER_CORRECTION, texts.correctionText, layouts.f61,
               computed.correction);
  }
  if (input.barometerMode != BarometerMode::QFE) {
    ShowResult(window, IDC_STATION_PRESSURE, texts.qfeText, layouts.f61, computed.qfe);
  }
  ShowResult(window, IDC_QNH_HPA, texts.qnhText, layouts.f61, computed.qnh);
  ShowResult(window, IDC_QNH_INHG, texts.qnhInchesText, layouts.f62, computed.qnhInches);
  ShowResult(window, IDC_QFF, texts.qffText, layouts.f61, computed.qff);
  ShowResult(window, IDC_H850_SGPM, texts.height850Text, layouts.f61, computed.height850);
  ShowResult(window, IDC_H850_METRES, texts.height850MetresText, layouts.f61,
             computed.height850Metres);
  ShowResult(window, IDC_OTHER_HUMIDITY_1, texts.dewPointText, layouts.f61, humidity.dewPoint);
  if (input.humidityElement == HumidityElement::T_dew) {
    ShowResult(window, IDC_OTHER_HUMIDITY_1, texts.wetBulbText, layouts.f84, input.wetBulb);
  }
  ShowResult(window, IDC_OTHER_HUMIDITY_2, texts.relativeHumidityText, layouts.f61,
             humidity.relativeHumidity);
  if (input.humidityElement == HumidityElement::RH) {
    ShowResult(window, IDC_OTHER_HUMIDITY_2, texts.wetBulbText, layouts.f84, input.wetBulb);
  }
  ShowResult(window, IDC_VAPOUR_PRESSURE, texts.vapourPressureText, layouts.f62,
             humidity.vapourPressure);
  ShowResult(window, IDC_SPECIFIC_HUMIDITY, texts.specificHumidityText, layouts.f61,
             humidity.specificHumidity);
  ShowResult(window, IDC_ABSOLUTE_HUMIDITY, texts.absoluteHumidityText, layouts.f61,
             humidity.absoluteHumidity);
  ShowResult(window, IDC_MIXING_RATIO, texts.mixingRatioText, layouts.f62, humidity.mixingRatio);
  ShowResult(window, IDC_VIRTUAL_TEMPERATURE, texts.virtualTemperatureText, layouts.f62,
             computed.virtualTemperature);
  ShowResult(window, IDC_AIR_DENSITY, texts.airDensityText, layouts.f64, computed.airDensity);
  ShowResult(window, IDC_DEW_POINT_DEPRESSION, texts.depressionText, layouts.f61,
             humidity.dewPointDepression);
  ShowResult(window, IDC_FROST_POINT, texts.frostPointText, layouts.f61, humidity.frostPoint);
  ShowResult(window, IDC_SATURATION_DEFICIT, texts.saturationDeficitText, layouts.f62,
             humidity.saturationDeficit);
  ShowResult(window, IDC_GRAVITY, texts.gravityText, layouts.f62, computed.gravity);
}

// The failure report: beep, the message line, then the Message dialog until closed.
void ReportFailure(DialogRecord& window, ProgramState& state) {
  if (state.seams.beep) {
    state.seams.beep(500, 300);
  }
  SetControlText(window, IDC_MESSAGE_LINE, state.message.view());
  DialogRecord messageDialog;
  InitDialog(IDD_MESSAGE, messageDialog);
  SetControlText(messageDialog, IDC_MESSAGE_TEXT, state.message.view());
  ShowModal(messageDialog);
  ReleaseDialog(messageDialog);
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

void ShowDateTimeLines(DialogRecord& mainWindow, const DateTimeLines& lines) {
  Show(mainWindow, IDC_WEEKDAY, lines.weekLine.Slice<1, 16>());
  Show(mainWindow, IDC_SOLAR_DATE, lines.solarLine.Slice<13, 27>());
  Show(mainWindow, IDC_SOLAR_YEAR, lines.solarLine.Slice<28, 31>());
  Show(mainWindow, IDC_GREGORIAN_DATE, lines.gregorianLine.Slice<13, 27>());
  Show(mainWindow, IDC_GREGORIAN_YEAR, lines.gregorianLine.Slice<28, 31>());
  Show(mainWindow, IDC_LOCAL_TIME, lines.timeLine.Slice<1, 21>());
  Show(mainWindow, IDC_UTC_OFFSET, lines.timeLine.Slice<22, 26>());
  Show(mainWindow, IDC_UTC_TIME, lines.timeLine.Slice<27, 42>());
}

void ProcessObservation(DialogRecord& mainWindow, ProgramState& state) {
  ReadAndCheck(mainWindow, state);
  if (!Ok(state)) {
    ReportFailure(mainWindow, state);
    return;
  }

  // Humidity set; the ventilation caption is read at each formula call.
  ObservationInput& input = state.input;
  ComputedQuantities& computed = state.computed;
  if (input.humidityElement == HumidityElement::T_w) {
    computed.humidity = HumidityFromWetBulb(computed.qfe, input.dryBulb, input.wetBulb,
                                            ScreenVentilationFrom(state.captions));
  } else {
    computed.humidity =
        HumidityFromRelativeHumidity(computed.qfe, input.dryBulb, input.relativeHumidity);
    input.wetBulb = WetBulbFromVapourPressure(input.dryBulb, computed.qfe,
                                              computed.humidity.vapourPressure,
                                              ScreenVentilationFrom(state.captions));
  }
  if (computed.humidity.status != 1) {
    state.message = ObservationMessage(NoConvergenceMessage(state.captions));
    ReportFailure(mainWindow, state);
    return;
  }
  SetControlText(mainWindow, IDC_MESSAGE_LINE, "      ");

  ComputeQuantities(state);
  ShowResults(mainWindow, state);

  state.dateTime = BuildDateTimeLines(state.seams.readClock());
  ShowDateTimeLines(mainWindow, state.dateTime);

  if (state.captions.tablesCaption == kCreateTablesCaption) {
    state.captions.tablesCaption = kDiscardTablesCaption;
  }

  if (state.captions.reportCaption == kSaveReportCaption && !AppendReport(state)) {
    // The results stay in the window; the toggle stays on for the next Apply.
    state.message = ObservationMessage(ReportWriteFailureMessage(state.seams.reportPath));
    ReportFailure(mainWindow, state);
  }
}

}  // namespace zl
