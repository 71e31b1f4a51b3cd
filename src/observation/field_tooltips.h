#pragma once
// The tooltip of each typed field, from the field rules: what it holds, its unit and
// its accepted range, in the program's texts (Windows-1256, so "\xB0" is the degree
// sign). Example: "Dry bulb, \xB0" "C: more than -60 and less than 60".

#include <optional>
#include <string>

#include "observation/field_rules.h"
#include "observation/observation.h"

namespace zl {

// A rule's range in words: "more than -60 and less than 60", "at least 0 and at most
// 100", "more than 25,03 and less than 39,47" (degrees,minutes), "more than -80".
std::string RangeWords(const FieldRule& rule);

// The tooltip of a field; the humidity field's follows the element, the pressure
// field's the barometer mode and, once an Apply has expected a station pressure, states
// it with the window QFE must lie in:
// "Station pressure QFE, hPa: at least 500 and at most 1060, and within 35 of the
// station pressure expected at 0.0 m for the dry bulb 20.0 \xB0C, 1013.25: 978.25 to
// 1048.25".
std::string FieldToolTip(TypedField field, HumidityElement element, BarometerMode mode,
                         const std::optional<ExpectedPressure>& expected = std::nullopt);

// Why QFE failed the plausibility rule: "QFE 1013.2 hPa is 133.41 hPa above the station
// pressure expected at 1190.8 m for the dry bulb 20.0 \xB0C, 879.79 hPa; it must lie
// within 35 hPa of it" (the figures here only show the form).
std::string QfeRuleFailure(float qfe, const ExpectedPressure& expected);

}  // namespace zl
