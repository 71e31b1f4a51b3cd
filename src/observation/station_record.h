#pragma once
// The one station the program serves: filled from the station file at start-up and
// refilled from the window's station fields by every Apply.

#include <cstdint>

#include "fields/fixed_text.h"

namespace zl {

struct StationRecord {
  FixedText<24> name;
  float elevation = 0.0F;  // m
  std::int32_t latitudeDegrees = 0;
  std::int32_t latitudeMinutes = 0;
  std::int32_t latitudeDdmm = 0;
  std::int32_t longitudeDegrees = 0;
  std::int32_t longitudeMinutes = 0;
  std::int32_t longitudeDdmm = 0;
  FixedText<24> nameText;
  FixedText<6> elevationText;
  FixedText<2> latitudeDegreesText;
  FixedText<2> latitudeMinutesText;
  FixedText<2> longitudeDegreesText;
  FixedText<2> longitudeMinutesText;
};

}  // namespace zl
