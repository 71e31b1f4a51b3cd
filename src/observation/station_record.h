#pragma once
// The one station the program serves: filled from the station file at start-up and
// refilled from the window's station fields by every Apply.

#include <cstdint>
#include <string>

#include "fields/fixed_text.h"

namespace zl {

// What a station asks of its coded message, from the optional lines after line 11 of
// the station file. A file of eleven lines gives these defaults.
struct StationCodes {
  std::string index;             // the WMO station index IIiii, five digits; empty for none
  bool upperAirGroup = false;    // 4a3hhh (850 hPa height) in place of 4PPPP (QFF)
  bool nationalSection = false;  // section 555 with the wet bulb and relative humidity
};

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
  StationCodes codes;  // not typed in the window: kept from the station file
};

}  // namespace zl
