// The tooltip of each typed field: what it holds, its unit and its accepted range, the
// range made from the field rules (field_rules.h).

#include "observation/field_tooltips.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "fields/fields.h"

namespace zl {
namespace {

// A bound as the observer types it: "60", "-5", "1060"; degrees and minutes "25,03".
std::string BoundText(const FieldRule& rule, float bound) {
  const auto whole = static_cast<std::int32_t>(std::lround(bound));
  if (rule.range == RangeOf::DegreesAndMinutes) {
    const std::int32_t minutes = whole % 100;
    return std::to_string(whole / 100) + (minutes < 10 ? ",0" : ",") + std::to_string(minutes);
  }
  if (static_cast<float>(whole) == bound) return std::to_string(whole);
  std::array<char, 32> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), bound);
  return std::string(digits.data(), written.ptr);
}

// What a field holds and its unit; the humidity and pressure fields by mode.
std::string_view FieldWords(TypedField field, HumidityElement element, BarometerMode mode) {
  switch (field) {
    case TypedField::Location: return "Station name or location";
    case TypedField::Elevation: return "Elevation, m";
    case TypedField::LatitudeDegrees: return "Latitude north, degrees,minutes";
    case TypedField::LatitudeMinutes: return "Latitude, minutes";
    case TypedField::LongitudeDegrees: return "Longitude east, degrees,minutes";
    case TypedField::LongitudeMinutes: return "Longitude, minutes";
    case TypedField::PreviousTemperature: return "Temperature 12 hours earlier, \xB0" "C";
    case TypedField::DryBulb: return "Dry bulb, \xB0" "C";
    case TypedField::Humidity:
      switch (element) {
        case HumidityElement::T_w: return "Wet bulb, \xB0" "C";
        case HumidityElement::RH: return "Relative humidity, %";
        case HumidityElement::T_dew: return "Dew point, \xB0" "C";
      }
      break;
    case TypedField::BarometerTemperature: return "Temperature at the barometer, \xB0" "C";
    case TypedField::Pressure:
      return mode == BarometerMode::QFE ? "Station pressure QFE, hPa" : "Barometer reading, hPa";
  }
  return {};
}

// A value as the window's fixed-point layouts write it, to `decimals` places, blanks
// dropped: 879.8 with 1, "1013.25" with 2.
std::string DecimalText(float value, int decimals) {
  std::array<char, 12> field{};
  WriteFields(std::span<char>(field.data(), field.size()),
              ParseLayout(decimals == 1 ? "F12.1" : "F12.2"), {value});
  const std::string_view text(field.data(), field.size());
  const std::size_t first = text.find_first_not_of(' ');
  return std::string(first == std::string_view::npos ? text : text.substr(first));
}

// A pressure of the rule, to the hundredth: the window's ends are 4-byte values such as
// 978.25 that a tenth would misstate.
std::string Hectopascals(float value) { return DecimalText(value, 2); }

// "the station pressure expected at 1190.8 m for the dry bulb 20.0 \xB0C"
std::string ExpectedWords(const ExpectedPressure& expected) {
  return "the station pressure expected at " + DecimalText(expected.elevation, 1) +
         " m for the dry bulb " + DecimalText(expected.dryBulb, 1) + " \xB0" "C";
}

// The pressure field's rule beyond its range: QFE within kQfeTolerance of the expected
// station pressure, with the value and the window once an Apply has expected one.
std::string QfeRuleWords(BarometerMode mode, const std::optional<ExpectedPressure>& expected) {
  const std::string tolerance = BoundText(RuleOf(TypedField::Pressure), kQfeTolerance);
  std::string words = mode == BarometerMode::QFE ? ", and within " : "; the QFE it gives within ";
  words += tolerance + " of ";
  if (!expected || IsNotAvailable(expected->pressure)) {
    return words + "the station pressure expected at the elevation for the dry bulb";
  }
  // The window's ends as the check computes them (4-byte).
  const float lowest = expected->pressure - kQfeTolerance;
  const float highest = expected->pressure + kQfeTolerance;
  return words + ExpectedWords(*expected) + ", " + Hectopascals(expected->pressure) + ": " +
         Hectopascals(lowest) + " to " + Hectopascals(highest);
}

}  // namespace

std::string QfeRuleFailure(float qfe, const ExpectedPressure& expected) {
  const float difference = qfe - expected.pressure;
  return "QFE " + DecimalText(qfe, 1) + " hPa is " +
         Hectopascals(difference < 0.0F ? -difference : difference) + " hPa " +
         (difference < 0.0F ? "below " : "above ") + ExpectedWords(expected) + ", " +
         Hectopascals(expected.pressure) + " hPa; it must lie within " +
         BoundText(RuleOf(TypedField::Pressure), kQfeTolerance) + " hPa of it";
}

std::string RangeWords(const FieldRule& rule) {
  std::string words = (rule.lowOpen ? "more than " : "at least ") + BoundText(rule, rule.low);
  if (std::isinf(rule.high)) return words;
  return words + " and " + (rule.highOpen ? "less than " : "at most ") + BoundText(rule, rule.high);
}

std::string FieldToolTip(TypedField field, HumidityElement element, BarometerMode mode,
                         const std::optional<ExpectedPressure>& expected) {
  std::string tip(FieldWords(field, element, mode));
  const FieldRule& rule =
      field == TypedField::Humidity ? HumidityRuleOf(element) : RuleOf(field);
  switch (rule.range) {
    case RangeOf::Nothing:
      return tip + ": up to " + std::to_string(LayoutWidth(rule.readLayout)) +
             " characters, not all blank";
    case RangeOf::HumidityElement:  // the element's own rule is taken above
    case RangeOf::Value:
    case RangeOf::DegreesAndMinutes:
      break;
  }
  tip += ": " + RangeWords(rule);
  if (field == TypedField::Humidity && element == HumidityElement::T_dew) {
    tip += ", at most the dry bulb";
  }
  if (field == TypedField::PreviousTemperature) tip += "; may be left empty";
  if (field == TypedField::Pressure && mode != BarometerMode::None) {
    tip += QfeRuleWords(mode, expected);
  }
  return tip;
}

}  // namespace zl
