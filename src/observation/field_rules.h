#pragma once
// The rules of the eleven typed fields: how a field's text is read, how it is shown
// again, the accepted range with which of its ends are open, and the message of a
// failed check. The checks of an Apply, the station file reader and the batch tool's
// help all read them from here. Rules that span several fields (a dew point against
// the dry bulb, QFE against the expected station pressure) are code in the checks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "fields/typed_number.h"
#include "observation/observation.h"
#include "observation/observation_texts.h"

namespace zl {

// The eleven input fields, in the order of the checks.
enum class TypedField : std::uint8_t {
  Location,
  Elevation,
  LatitudeDegrees,
  LatitudeMinutes,
  LongitudeDegrees,
  LongitudeMinutes,
  PreviousTemperature,
  DryBulb,
  Humidity,
  BarometerTemperature,
  Pressure,
};
inline constexpr std::size_t kTypedFieldCount = 11;

// What the range of a rule bounds.
enum class RangeOf : std::uint8_t {
  Nothing,            // a text: no range
  Value,              // the number read
  DegreesAndMinutes,  // degrees·100 + minutes of this field and the next (35°41′ is 3541)
  HumidityElement,    // the range of the element in use (kHumidityRules)
};

struct FieldRule {
  TypedField field;
  std::string_view readLayout;     // how the typed text is read
  std::string_view displayLayout;  // how the accepted value is shown again
  RangeOf range;
  float low;
  bool lowOpen;  // the value must be above `low` (else at least `low`)
  float high;
  bool highOpen;  // the value must be below `high` (else at most `high`)
  std::string_view message;  // empty: made from the mode's label
};

inline constexpr float kNoUpperBound = std::numeric_limits<float>::infinity();

inline constexpr std::array<FieldRule, kTypedFieldCount> kFieldRules = {{
    {TypedField::Location, "A24", "A24", RangeOf::Nothing, 0.0F, false, 0.0F, false,
     kLocationMessage},
    {TypedField::Elevation, "F6.0", "F6.1", RangeOf::Value, -100.0F, true, 6000.0F, true,
     kElevationMessage},
    {TypedField::LatitudeDegrees, "I2", "I2.2", RangeOf::DegreesAndMinutes, 2503.0F, true, 3947.0F,
     true, kLatitudeMessage},
    {TypedField::LatitudeMinutes, "I2", "I2.2", RangeOf::Value, 0.0F, false, 60.0F, true,
     kLatitudeMessage},
    {TypedField::LongitudeDegrees, "I2", "I2.2", RangeOf::DegreesAndMinutes, 4405.0F, true,
     6318.0F, true, kLongitudeMessage},
    {TypedField::LongitudeMinutes, "I2", "I2.2", RangeOf::Value, 0.0F, false, 60.0F, true,
     kLongitudeMessage},
    {TypedField::PreviousTemperature, "F5.0", "F5.1", RangeOf::Value, -60.0F, true, 60.0F, true,
     kPreviousTemperatureMessage},
    {TypedField::DryBulb, "F5.0", "F5.1", RangeOf::Value, -60.0F, true, 60.0F, true,
     kDryBulbMessage},
    {TypedField::Humidity, "F5.0", "F5.1", RangeOf::HumidityElement, 0.0F, false, 0.0F, false, {}},
    {TypedField::BarometerTemperature, "F4.0", "F4.1", RangeOf::Value, -5.0F, false, 45.0F, false,
     kBarometerTemperatureMessage},
    {TypedField::Pressure, "F6.0", "F6.1", RangeOf::Value, 500.0F, false, 1060.0F, false, {}},
}};

// The plausibility rule of the station pressure: QFE (typed, or made from the barometer
// reading) lies within this many hPa of the station pressure expected at the station's
// elevation for the dry bulb, both ends included, in 4-byte arithmetic.
inline constexpr float kQfeTolerance = 35.0F;

// The range of the humidity field by element (T_w, RH, T_dew). A dew point must also
// be at most the dry bulb, and the relative humidity made from it 0 to 100 %.
inline constexpr std::array<FieldRule, 3> kHumidityRules = {{
    {TypedField::Humidity, "F5.0", "F5.1", RangeOf::Value, -60.0F, true, 60.0F, true, {}},
    {TypedField::Humidity, "F5.0", "F5.1", RangeOf::Value, 0.0F, false, 100.0F, false, {}},
    {TypedField::Humidity, "F5.0", "F5.1", RangeOf::Value, -80.0F, true, kNoUpperBound, false, {}},
}};

constexpr const FieldRule& RuleOf(TypedField field) {
  return kFieldRules[static_cast<std::size_t>(field)];
}

constexpr const FieldRule& HumidityRuleOf(HumidityElement element) {
  return kHumidityRules[static_cast<std::size_t>(element)];
}

// True when `value` lies in the rule's range; a value that is not a number never does.
constexpr bool InRange(const FieldRule& rule, float value) {
  return (rule.lowOpen ? value > rule.low : value >= rule.low) &&
         (rule.highOpen ? value < rule.high : value <= rule.high);
}

// The width of a layout of one item, "F6.1" -> 6, "A24" -> 24.
constexpr std::size_t LayoutWidth(std::string_view layout) {
  std::size_t width = 0;
  for (std::size_t at = 1; at < layout.size() && layout[at] >= '0' && layout[at] <= '9'; ++at) {
    width = width * 10 + static_cast<std::size_t>(layout[at] - '0');
  }
  return width;
}

static_assert(LayoutWidth("A24") == 24 && LayoutWidth("F6.1") == 6);

// The digits after the point of a layout of one number: "F6.1" -> 1; an I layout, whose
// ".m" is a count of digits, and "F6" -> 0.
constexpr int LayoutDecimals(std::string_view layout) {
  const std::size_t point = layout.find('.');
  if (layout.empty() || layout.front() != 'F' || point == std::string_view::npos) return 0;
  int decimals = 0;
  for (std::size_t at = point + 1; at < layout.size() && layout[at] >= '0' && layout[at] <= '9';
       ++at) {
    decimals = decimals * 10 + (layout[at] - '0');
  }
  return decimals;
}

static_assert(LayoutDecimals("F6.1") == 1 && LayoutDecimals("I2.2") == 0);

// A number typed into a field, by the rule of every typed number (fields/typed_number.h):
// at most as many characters as its read layout takes, a suggestion rounded to the
// decimals it is shown with. The window's checks and the batch tool's cells both ask here.
inline TypedNumberCheck CheckTypedNumber(TypedField field, std::string_view typed) {
  const FieldRule& rule = RuleOf(field);
  return CheckTypedNumber(typed, LayoutWidth(rule.readLayout), LayoutDecimals(rule.displayLayout));
}

}  // namespace zl
