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
#include "observation/field_tooltips.h"
#include "observation/observation_texts.h"

namespace zl {

namespace {

// A layout of one number, parsed once: its general form, and the dedicated one of
// the small Fw.d layouts (F6.1, F5.0, F8.4...) when it is one.
struct NumberLayout {
  Layout general;
  SmallFixedLayout fixed;
  IntegerLayout integer;
  TextLayout text;
  std::int32_t width = 0;  // of a layout of one field
};

NumberLayout NumberLayoutOf(std::string_view notation) {
  return {ParseLayout(notation), ParseSmallFixedLayout(notation), ParseIntegerLayout(notation),
          ParseTextLayout(notation), static_cast<std::int32_t>(LayoutWidth(notation))};
}

// The layouts of the input fields (read and display) and of the shown texts, parsed once.
struct ObservationLayouts {
  std::array<NumberLayout, kTypedFieldCount> read;
  std::array<NumberLayout, kTypedFieldCount> display;
  std::array<NumberLayout, kShownFieldCount> shown;
  NumberLayout derivedWetBulb = NumberLayoutOf(kDerivedWetBulbLayout);

  ObservationLayouts() {
    for (std::size_t field = 0; field < kTypedFieldCount; ++field) {
      read[field] = NumberLayoutOf(kFieldRules[field].readLayout);
      display[field] = NumberLayoutOf(kFieldRules[field].displayLayout);
    }
    for (std::size_t field = 0; field < kShownFieldCount; ++field) {
      if (!kShownFields[field].layout.empty()) {
        shown[field] = NumberLayoutOf(kShownFields[field].layout);
      }
    }
  }
  const NumberLayout& Read(TypedField field) const {
    return read[static_cast<std::size_t>(field)];
  }
  const NumberLayout& Display(TypedField field) const {
    return display[static_cast<std::size_t>(field)];
  }
  const NumberLayout& Of(ShownField field) const { return shown[static_cast<std::size_t>(field)]; }
};

const ObservationLayouts& Layouts() {
  static const ObservationLayouts layouts;
  return layouts;
}

// Reads a fixed-point number; false when the text is not a number. A blank text
// reads as 0 (the callers test blankness themselves).
template <std::size_t N>
bool ReadReal(const FixedText<N>& text, const NumberLayout& layout, float& value) {
  float read = 0.0F;
  const int status = layout.fixed.valid
                         ? ReadFixedField(text.view(), layout.fixed.w, layout.fixed.d, read)
                         : ReadFields(text.view(), layout.general, {&read});
  if (status != kFieldsOk) {
    return false;
  }
  value = read;
  return true;
}

// Reads a whole number of an Iw layout (the width is the layout's).
template <std::size_t N>
bool ReadWhole(const FixedText<N>& text, const NumberLayout& layout, std::int32_t& value) {
  std::int32_t read = 0;
  if (ReadIntegerField(text.view(), layout.width, read) != kFieldsOk) {
    return false;
  }
  value = read;
  return true;
}

template <std::size_t N>
void WriteReal(FixedText<N>& text, const NumberLayout& layout, float value) {
  if (layout.fixed.valid) {
    WriteSmallFixed(text.span(), layout.fixed, value);
  } else {
    WriteFields(text.span(), layout.general, {value});
  }
}

template <std::size_t N>
void WriteWhole(FixedText<N>& text, const NumberLayout& layout, std::int32_t value) {
  if (layout.integer.valid) {
    WriteIntegerField(text.span(), layout.integer, value);
  } else {
    WriteFields(text.span(), layout.general, {value});
  }
}

// One Apply in progress: what it was given and what it decides.
struct ApplyRun {
  const ObservationRequest& request;
  ObservationOutcome& outcome;
  ObservationRecords& records;
  ObservationMessage& message;
  bool failed = false;  // a check failed: `message` says which
  const ObservationLayouts& layouts = Layouts();
  // The water curve at the accepted dry bulb (es(T) and its terms), made the first
  // time a step needs it.
  bool dryBulbSaturationMade = false;
  WaterSaturation dryBulbSaturation{};
  // The station latitude's terms for every pressure formula, made once the latitude is
  // read (or has failed) and before the first formula needs them.
  LatitudeTerms latitude{};
};

// The water curve at the dry bulb, once per Apply however many steps use it (the dew
// point check, the humidity set and its dew point, the derived wet bulb).
const WaterSaturation& DryBulbSaturation(ApplyRun& run) {
  if (!run.dryBulbSaturationMade) {
    run.dryBulbSaturation = DryBulbWaterSaturation(run.records.input.dryBulb);
    run.dryBulbSaturationMade = true;
  }
  return run.dryBulbSaturation;
}

// The text of an input field, cut to (or blank-padded to) the width its check reads.
template <std::size_t N>
void TakeTyped(const ApplyRun& run, TypedField field, FixedText<N>& text) {
  text = FixedText<N>(run.request.typed[static_cast<std::size_t>(field)]);
}

void Show(ApplyRun& run, ShownField field, std::string_view text) {
  run.outcome.result[field].Set(text);
}

template <std::size_t N>
void Show(ApplyRun& run, ShownField field, const FixedText<N>& text) {
  Show(run, field, text.view());
}

template <std::size_t N>
void Show(ApplyRun& run, TypedField field, const FixedText<N>& text) {
  Show(run, ShownOf(field), text.view());
}

// Takes a typed number into `text` by the rule of every typed number: false, with the
// reason kept for the failure, when it is refused. A text that fits its field is taken
// as it is; a longer one that fits without the blanks around it is taken without them.
template <std::size_t N>
bool TakeTypedNumber(ApplyRun& run, TypedField field, FixedText<N>& text) {
  const std::string_view typed = run.request.typed[static_cast<std::size_t>(field)];
  TypedNumberCheck check = CheckTypedNumber(field, typed);
  if (!check.ok) {
    run.outcome.reason = std::move(check.reason);
    return false;
  }
  text = FixedText<N>(typed.size() <= N ? typed : check.number);
  return true;
}

// Takes a field that must hold a number into `text`; false when the text is blank or
// is no number.
template <std::size_t N>
bool ReadTypedNumber(ApplyRun& run, TypedField field, FixedText<N>& text, float& value) {
  return TakeTypedNumber(run, field, text) && !text.IsBlank() &&
         ReadReal(text, run.layouts.Read(field), value);
}

// Writes a result into its text in the layout of its field and shows it.
template <std::size_t N>
void ShowResult(ApplyRun& run, ShownField field, FixedText<N>& text, float value) {
  WriteReal(text, run.layouts.Of(field), value);
  Show(run, field, text);
}

// The message of a failed check (blank-padded to 85 characters) and its field.
void Fail(ApplyRun& run, std::string_view message, TypedField field) {
  run.message = message;
  run.failed = true;
  run.outcome.failedField = field;
}

void Fail(ApplyRun& run, TypedField field) { Fail(run, RuleOf(field).message, field); }

bool Ok(const ApplyRun& run) { return !run.failed; }

// True when the text holds a control character: a line break pasted into the field
// would otherwise reach the report and break its fixed line count.
bool HoldsControlCharacter(std::string_view text) {
  return FirstControlCharacter(text) != std::string_view::npos;
}

// The station name: printable characters, not all blank.
void CheckLocation(ApplyRun& run) {
  constexpr TypedField field = TypedField::Location;
  FixedText<24> typed;
  TakeTyped(run, field, typed);
  FixedText<24> name;
  const NumberLayout& read = run.layouts.Read(field);
  if (typed.IsBlank() || HoldsControlCharacter(typed.view()) ||
      (read.text.valid ? ReadTextField(typed.view(), read.text, name.span())
                       : ReadFields(typed.view(), read.general, {name.span()})) != kFieldsOk) {
    Fail(run, field);
    return;
  }
  run.records.station.name = name;
  const NumberLayout& display = run.layouts.Display(field);
  if (display.text.valid) {
    WriteTextField(run.records.station.nameText.span(), display.text, name.view());
  } else {
    WriteFields(run.records.station.nameText.span(), display.general, {name.view()});
  }
  Show(run, field, run.records.station.nameText);
}

// The elevation, metres, in the range of its rule.
void CheckElevation(ApplyRun& run) {
  constexpr TypedField field = TypedField::Elevation;
  FixedText<6> typed;
  float elevation = 0.0F;
  if (!ReadTypedNumber(run, field, typed, elevation)) {
    Fail(run, field);
    return;
  }
  run.records.station.elevation = elevation;
  if (!InRange(RuleOf(field), elevation)) {
    Fail(run, field);
    return;
  }
  WriteReal(run.records.station.elevationText, run.layouts.Display(field), elevation);
  Show(run, field, run.records.station.elevationText);
}

// Degrees and minutes of latitude or longitude: the minutes in their range and
// ddmm = degrees·100 + minutes (35°41′ gives 3541) in the range of the degrees' rule.
// A negative degree or minute fails, as it does in the station file. The failed field
// is the one at fault: the minutes when they are unreadable or out of their range,
// otherwise the degrees (the pair's position out of range is the degrees' rule).
void CheckAngle(ApplyRun& run, TypedField degreesField, TypedField minutesField,
                std::int32_t& degrees, std::int32_t& minutes, std::int32_t& ddmm,
                FixedText<2>& degreesText, FixedText<2>& minutesText) {
  FixedText<2> typedDegrees;
  FixedText<2> typedMinutes;
  std::int32_t readDegrees = 0;
  std::int32_t readMinutes = 0;
  if (!TakeTypedNumber(run, degreesField, typedDegrees) ||
      !ReadWhole(typedDegrees, run.layouts.Read(degreesField), readDegrees)) {
    Fail(run, degreesField);
    return;
  }
  if (!TakeTypedNumber(run, minutesField, typedMinutes) ||
      !ReadWhole(typedMinutes, run.layouts.Read(minutesField), readMinutes)) {
    Fail(run, minutesField);
    return;
  }
  degrees = readDegrees;
  minutes = readMinutes;
  ddmm = readDegrees * 100 + readMinutes;
  if (readDegrees < 0) {
    Fail(run, degreesField);
    return;
  }
  if (!InRange(RuleOf(minutesField), static_cast<float>(readMinutes))) {
    Fail(run, minutesField);
    return;
  }
  if (!InRange(RuleOf(degreesField), static_cast<float>(ddmm))) {
    Fail(run, degreesField);
    return;
  }
  WriteWhole(degreesText, run.layouts.Display(degreesField), readDegrees);
  WriteWhole(minutesText, run.layouts.Display(minutesField), readMinutes);
  Show(run, degreesField, degreesText);
  Show(run, minutesField, minutesText);
}

// The optional temperature 12 hours earlier, °C.
void CheckPreviousTemperature(ApplyRun& run) {
  constexpr TypedField field = TypedField::PreviousTemperature;
  ObservationInput& input = run.records.input;
  input.previousTemperature = NotAvailable;
  if (!TakeTypedNumber(run, field, input.previousTemperatureText)) {
    Fail(run, field);
    return;
  }
  if (input.previousTemperatureText.IsBlank()) {
    return;
  }
  float value = 0.0F;
  if (!ReadReal(input.previousTemperatureText, run.layouts.Read(field), value) ||
      !InRange(RuleOf(field), value)) {
    Fail(run, field);
    return;
  }
  input.previousTemperature = value;
  WriteReal(input.previousTemperatureText, run.layouts.Display(field), value);
  Show(run, field, input.previousTemperatureText);
}

// The dry bulb, °C.
void CheckDryBulb(ApplyRun& run) {
  constexpr TypedField field = TypedField::DryBulb;
  ObservationInput& input = run.records.input;
  float value = 0.0F;
  if (!ReadTypedNumber(run, field, input.dryBulbText, value)) {
    Fail(run, field);
    return;
  }
  input.dryBulb = value;
  if (!InRange(RuleOf(field), value)) {
    Fail(run, field);
    return;
  }
  WriteReal(input.dryBulbText, run.layouts.Display(field), value);
  Show(run, field, input.dryBulbText);
}

// The humidity element the observer typed, in the range of its element; a dew point
// at most the dry bulb, with a relative humidity of 0 to 100 % made from it.
void CheckHumidity(ApplyRun& run) {
  constexpr TypedField field = TypedField::Humidity;
  ObservationInput& input = run.records.input;
  input.wetBulb = NotAvailable;
  input.relativeHumidity = NotAvailable;
  input.dewPoint = NotAvailable;
  // The message names the humidity label; it is made only when the step fails.
  const auto fail = [&run] {
    Fail(run, HumidityCheckMessage(run.request.modes.humidity), field);
  };
  float v = 0.0F;
  if (!ReadTypedNumber(run, field, input.humidityText, v)) {
    fail();
    return;
  }
  const bool inRange = InRange(HumidityRuleOf(input.humidityElement), v);
  switch (input.humidityElement) {
    case HumidityElement::T_w:
      input.wetBulb = v;
      if (!inRange) {
        fail();
      }
      break;
    case HumidityElement::RH:
      input.relativeHumidity = v;
      if (!inRange) {
        fail();
      }
      break;
    case HumidityElement::T_dew:
      input.dewPoint = v;
      if (!(inRange && v <= input.dryBulb)) {
        fail();
        break;
      }
      input.relativeHumidity =
          RelativeHumidityFromDewPoint(input.dryBulb, v, DryBulbSaturation(run).pressure);
      if (!InRange(HumidityRuleOf(HumidityElement::RH), input.relativeHumidity)) {
        fail();
      }
      break;
  }
  if (!Ok(run)) {
    return;
  }
  WriteReal(input.humidityText, run.layouts.Display(field), v);
  Show(run, field, input.humidityText);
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
  computed.expectedPressure =
      ExpectedStationPressure(run.latitude, station.elevation, input.dryBulb);
}

// The temperature of the barometer's attached thermometer, °C.
void CheckBarometerTemperature(ApplyRun& run) {
  constexpr TypedField field = TypedField::BarometerTemperature;
  ObservationInput& input = run.records.input;
  if (input.barometerMode != BarometerMode::B_t) {
    Show(run, ShownOf(field), " ");
    return;
  }
  float value = 0.0F;
  if (!ReadTypedNumber(run, field, input.barometerTemperatureText, value)) {
    Fail(run, field);
    return;
  }
  input.barometerTemperature = value;
  if (!InRange(RuleOf(field), value)) {
    Fail(run, field);
    return;
  }
  WriteReal(input.barometerTemperatureText, run.layouts.Display(field), value);
  Show(run, field, input.barometerTemperatureText);
}

// The pressure reading in the range of its rule, and QFE within kQfeTolerance of the
// expected station pressure, in 4-byte arithmetic (at elevation 0 the expected pressure
// is 1013.25 hPa, so QFE may lie from 978.25 to 1048.25 hPa).
void CheckPressure(ApplyRun& run) {
  constexpr TypedField field = TypedField::Pressure;
  ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  if (input.barometerMode == BarometerMode::None) {
    Show(run, ShownOf(field), " ");
    computed.qfe = computed.expectedPressure;
    return;
  }
  // The message names the barometer label; it is made only when the step fails.
  const auto fail = [&run] {
    Fail(run, PressureCheckMessage(run.request.modes.barometer), field);
  };
  float reading = 0.0F;
  if (!ReadTypedNumber(run, field, input.pressureText, reading)) {
    fail();
    return;
  }
  input.pressureReading = reading;
  if (!InRange(RuleOf(field), reading)) {
    fail();
    return;
  }
  if (input.barometerMode == BarometerMode::B_t) {
    const StationRecord& station = run.records.station;
    const BarometerCorrectionResult corrected =
        BarometerCorrection(run.latitude, station.elevation, input.barometerTemperature, reading);
    computed.correction = corrected.correction;
    computed.qfe = corrected.qfe;
  } else {
    computed.qfe = reading;
  }
  const float lowest = computed.expectedPressure - kQfeTolerance;
  const float highest = computed.expectedPressure + kQfeTolerance;
  if (!(computed.qfe >= lowest && computed.qfe <= highest)) {
    run.outcome.reason = QfeRuleFailure(
        computed.qfe, {computed.expectedPressure, run.records.station.elevation, input.dryBulb});
    fail();
    return;
  }
  WriteReal(input.pressureText, run.layouts.Display(field), reading);
  Show(run, field, input.pressureText);
}

// The first half of the run, which reads and checks; leaves the message blank when all pass.
void ReadAndCheck(ApplyRun& run) {
  run.message = ObservationMessage();
  run.records.input.humidityElement = run.request.modes.humidity;
  run.records.input.barometerMode = run.request.modes.barometer;
  StationRecord& station = run.records.station;

  CheckLocation(run);
  if (Ok(run)) {
    CheckElevation(run);
  }
  if (Ok(run)) {
    CheckAngle(run, TypedField::LatitudeDegrees, TypedField::LatitudeMinutes,
               station.latitudeDegrees, station.latitudeMinutes, station.latitudeDdmm,
               station.latitudeDegreesText, station.latitudeMinutesText);
  }
  if (Ok(run)) {
    CheckAngle(run, TypedField::LongitudeDegrees, TypedField::LongitudeMinutes,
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
  run.latitude = MakeLatitudeTerms(station.latitudeDegrees, station.latitudeMinutes);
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
                                       input.previousTemperature, vapourPressure, run.latitude);
    if (computed.qff > 1060.0F) {
      computed.qff = NotAvailable;
    }
  }

  computed.qnh = AltimeterSettingQnh(computed.qfe, station.elevation);
  // QNH in inches of mercury: hPa / 33.8638916 (4-byte); 1013.25 hPa gives 29.92 in.
  computed.qnhInches = computed.qnh / kHectopascalsPerInchOfMercury;

  computed.height850 = NotAvailable;
  if (previousGiven) {
    computed.height850 = Height850(run.latitude, station.elevation, input.dryBulb, computed.qfe,
                                   850.0F, input.previousTemperature, vapourPressure);
  }
  // Computed also from NotAvailable: about −6.3e6 m, shown as asterisks.
  computed.height850Metres =
      static_cast<float>(GeometricHeight(run.latitude, static_cast<double>(computed.height850)));
  computed.gravity =
      static_cast<float>(LocalGravity(run.latitude, static_cast<double>(station.elevation)));
}

// Writes the nineteen result texts and shows them, in display order.
void ShowResults(ApplyRun& run) {
  const ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  const HumidityResult& humidity = computed.humidity;
  ResultTexts& texts = computed.texts;
  ObservationResult& result = run.outcome.result;

  if (!IsNotAvailable(computed.correction)) {
    ShowResult(run, ShownField::BarometerCorrection, texts.correctionText, computed.correction);
  }
  if (input.barometerMode != BarometerMode::QFE) {
    ShowResult(run, ShownField::StationPressure, texts.qfeText, computed.qfe);
  }
  ShowResult(run, ShownField::QnhHpa, texts.qnhText, computed.qnh);
  ShowResult(run, ShownField::QnhInches, texts.qnhInchesText, computed.qnhInches);
  ShowResult(run, ShownField::Qff, texts.qffText, computed.qff);
  ShowResult(run, ShownField::Height850Sgpm, texts.height850Text, computed.height850);
  ShowResult(run, ShownField::Height850Metres, texts.height850MetresText,
             computed.height850Metres);
  // The dew point and relative humidity texts are made in every mode (the report holds
  // them); the derived wet bulb takes the place of the one the observer typed.
  ShowResult(run, ShownField::OtherHumidity1, texts.dewPointText, humidity.dewPoint);
  ShowResult(run, ShownField::OtherHumidity2, texts.relativeHumidityText,
             humidity.relativeHumidity);
  result.otherHumidity1 = HumidityQuantity::DewPoint;
  result.otherHumidity2 = HumidityQuantity::RelativeHumidity;
  if (input.humidityElement != HumidityElement::T_w) {
    WriteReal(texts.wetBulbText, run.layouts.derivedWetBulb, input.wetBulb);
    const bool inPlaceOfDewPoint = input.humidityElement == HumidityElement::T_dew;
    Show(run, inPlaceOfDewPoint ? ShownField::OtherHumidity1 : ShownField::OtherHumidity2,
         texts.wetBulbText);
    (inPlaceOfDewPoint ? result.otherHumidity1 : result.otherHumidity2) = HumidityQuantity::WetBulb;
  }
  ShowResult(run, ShownField::VapourPressure, texts.vapourPressureText, humidity.vapourPressure);
  ShowResult(run, ShownField::SpecificHumidity, texts.specificHumidityText,
             humidity.specificHumidity);
  ShowResult(run, ShownField::AbsoluteHumidity, texts.absoluteHumidityText,
             humidity.absoluteHumidity);
  ShowResult(run, ShownField::MixingRatio, texts.mixingRatioText, humidity.mixingRatio);
  ShowResult(run, ShownField::VirtualTemperature, texts.virtualTemperatureText,
             computed.virtualTemperature);
  ShowResult(run, ShownField::AirDensity, texts.airDensityText, computed.airDensity);
  ShowResult(run, ShownField::DewPointDepression, texts.depressionText,
             humidity.dewPointDepression);
  ShowResult(run, ShownField::FrostPoint, texts.frostPointText, humidity.frostPoint);
  ShowResult(run, ShownField::SaturationDeficit, texts.saturationDeficitText,
             humidity.saturationDeficit);
  ShowResult(run, ShownField::Gravity, texts.gravityText, computed.gravity);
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

std::string_view HumidityLabelOf(HumidityElement element) {
  switch (element) {
    case HumidityElement::RH: return kRelativeHumidityLabel;
    case HumidityElement::T_dew: return kDewPointLabel;
    case HumidityElement::T_w: break;
  }
  return kWetBulbLabel;
}

std::string_view BarometerLabelOf(BarometerMode mode) {
  switch (mode) {
    case BarometerMode::QFE: return kQfeLabel;
    case BarometerMode::None: return kNoBarometerLabel;
    case BarometerMode::B_t: break;
  }
  return kBarometerLabel;
}

ObservationModes ModesFrom(const SavedCaptions& captions) {
  return {HumidityElementFrom(captions), BarometerModeFrom(captions),
          ScreenVentilationFrom(captions), captions.reportCaption == kSaveReportCaption};
}

std::string HumidityCheckMessage(HumidityElement element) {
  return std::string(kCheckInputPrefix) + std::string(HumidityLabelOf(element)) + ")";
}

std::string PressureCheckMessage(BarometerMode mode) {
  return std::string(kCheckInputPrefix) + std::string(BarometerLabelOf(mode)) + " )";
}

std::string NoConvergenceMessage(HumidityElement element, BarometerMode mode) {
  const bool pressureTyped = mode != BarometerMode::None;
  return std::string(kNoConvergencePrefix) + std::string(HumidityLabelOf(element)) +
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

void ShownText::Set(std::string_view text) {
  shown = true;
  const std::size_t taken = std::min(text.size(), chars.size());
  length = static_cast<std::uint8_t>(taken);
  std::copy_n(text.begin(), taken, chars.begin());
}

void ShowDateTime(const DateTimeLines& lines, ObservationResult& result) {
  result[ShownField::Weekday].Set(lines.weekLine.Slice<1, 16>().view());
  result[ShownField::SolarDate].Set(lines.solarLine.Slice<13, 27>().view());
  result[ShownField::SolarYear].Set(lines.solarLine.Slice<28, 31>().view());
  result[ShownField::GregorianDate].Set(lines.gregorianLine.Slice<13, 27>().view());
  result[ShownField::GregorianYear].Set(lines.gregorianLine.Slice<28, 31>().view());
  result[ShownField::LocalTime].Set(lines.timeLine.Slice<1, 21>().view());
  result[ShownField::UtcOffset].Set(lines.timeLine.Slice<22, 26>().view());
  result[ShownField::UtcTime].Set(lines.timeLine.Slice<27, 42>().view());
}

namespace {

// The lines of `instant`, from the recent ones when it is one of theirs; else made,
// in place of the less recently used of the two. The one used last comes first.
const DateTimeLines& DateTimeLinesOf(
    const ClockInstant& instant, std::array<ObservationOutcome::RecentDateTime, 2>& recent) {
  if (recent[0].instant == instant) return recent[0].lines;
  if (recent[1].instant != instant) {
    recent[1].lines = BuildDateTimeLines(instant);
    recent[1].instant = instant;
  }
  std::swap(recent[0], recent[1]);
  return recent[0].lines;
}

}  // namespace

void ApplyObservation(const ObservationRequest& request, ObservationOutcome& outcome) {
  for (ShownText& text : outcome.result.texts) text.shown = false;
  outcome.message = ObservationMessage();
  outcome.failedField = TypedField::Location;
  outcome.reason.clear();
  outcome.records = request.records;
  outcome.dateTimeMade = false;
  outcome.reportWanted = false;
  outcome.report.clear();
  outcome.reason.clear();
  ApplyRun run{request, outcome, outcome.records, outcome.message};

  ReadAndCheck(run);
  if (!Ok(run)) {
    return;
  }

  // The humidity set.
  ObservationInput& input = run.records.input;
  ComputedQuantities& computed = run.records.computed;
  SavedCaptions& captions = run.records.captions;
  const ObservationModes& modes = request.modes;
  if (input.humidityElement == HumidityElement::T_w) {
    computed.humidity = HumidityFromWetBulb(computed.qfe, input.dryBulb, input.wetBulb,
                                            modes.ventilation);
  } else {
    computed.humidity = HumidityFromRelativeHumidity(computed.qfe, input.dryBulb,
                                                     input.relativeHumidity, DryBulbSaturation(run));
    input.wetBulb = WetBulbFromVapourPressure(input.dryBulb, computed.qfe,
                                              computed.humidity.vapourPressure,
                                              modes.ventilation,
                                              DryBulbSaturation(run).pressure);
  }
  if (computed.humidity.status != 1) {
    Fail(run, NoConvergenceMessage(modes.humidity, modes.barometer), TypedField::Humidity);
    return;
  }
  Show(run, ShownField::MessageLine, "      ");

  ComputeQuantities(run);
  ShowResults(run);

  outcome.reportWanted = modes.saveReport;
  if (request.showDateTime || outcome.reportWanted) {
    outcome.dateTime = DateTimeLinesOf(request.clock, outcome.recentDateTime);
    outcome.dateTimeMade = true;
  }
  if (request.showDateTime) {
    ShowDateTime(outcome.dateTime, outcome.result);
  }

  if (captions.tablesCaption == kCreateTablesCaption) {
    captions.tablesCaption = kDiscardTablesCaption;
  }

  if (outcome.reportWanted) {
    ComposeReport(run.records.station, captions, input, computed.texts, outcome.dateTime,
                  outcome.report);
  }
}

}  // namespace zl
