#pragma once
// The tooltip of each typed field, from the field rules: what it holds, its unit and
// its accepted range, in the program's texts (Windows-1256, so "\xB0" is the degree
// sign). Example: "Dry bulb, \xB0" "C: more than -60 and less than 60".

#include <string>

#include "observation/field_rules.h"
#include "observation/observation.h"

namespace zl {

// A rule's range in words: "more than -60 and less than 60", "at least 0 and at most
// 100", "more than 25,03 and less than 39,47" (degrees,minutes), "more than -80".
std::string RangeWords(const FieldRule& rule);

// The tooltip of a field; the humidity field's follows the element, the pressure
// field's the barometer mode.
std::string FieldToolTip(TypedField field, HumidityElement element, BarometerMode mode);

}  // namespace zl
