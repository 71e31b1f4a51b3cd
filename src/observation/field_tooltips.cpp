// The tooltip of each typed field: what it holds, its unit and its accepted range, the
// range made from the field rules (field_rules.h).

#include "observation/field_tooltips.h"

#include <array>
#include <charconv>
#include <cmath>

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

}  // namespace

std::string RangeWords(const FieldRule& rule) {
  std::string words = (rule.lowOpen ? "more than " : "at least ") + BoundText(rule, rule.low);
  if (std::isinf(rule.high)) return words;
  return words + " and " + (rule.highOpen ? "less than " : "at most ") + BoundText(rule, rule.high);
}

std::string FieldToolTip(TypedField field, HumidityElement element, BarometerMode mode) {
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
  return tip;
}

}  // namespace zl
