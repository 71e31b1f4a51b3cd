#pragma once
// The one station the program serves: filled from the station file at start-up and
// refilled from the window's station fields by every Apply.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fields/fixed_text.h"

namespace zl {

// The standard isobaric surfaces a high station may report in 4a3hhh, with a3 from
// WMO-No. 306, Manual on Codes, Vol. I.1, code table 0264 (1 1000 hPa, 2 925 hPa,
// 5 500 hPa, 7 700 hPa, 8 850 hPa): the three a station file or the batch tool may
// choose, as line 13 of the station file writes them.
struct StandardLevel {
  std::int32_t hectopascals;
  char a3;
  std::string_view choice;  // columns 16-20 of line 13
};
inline constexpr std::array<StandardLevel, 3> kStandardLevels = {{
    {925, '2', "42hhh"},
    {850, '8', "48hhh"},
    {700, '7', "47hhh"},
}};
inline constexpr std::int32_t kDefaultStandardLevel = 850;  // hPa

// The level of `hectopascals`, or nullptr for a level not in the table.
constexpr const StandardLevel* StandardLevelOf(std::int32_t hectopascals) {
  for (const StandardLevel& level : kStandardLevels) {
    if (level.hectopascals == hectopascals) return &level;
  }
  return nullptr;
}

// The wind speed indicator iw of section 0 when the station file does not set it.
inline constexpr char kWindIndicatorNotSet = '/';

// What a station asks of its coded message, from the optional lines after line 11 of
// the station file. A file of eleven lines gives these defaults.
struct StationCodes {
  std::string index;             // the WMO station index IIiii, five digits; empty for none
  bool upperAirGroup = false;    // 4a3hhh (a standard level's height) in place of 4PPPP (QFF)
  bool nationalSection = false;  // section 555 with the wet bulb and relative humidity
  std::int32_t standardLevel = kDefaultStandardLevel;  // hPa of 4a3hhh, one of kStandardLevels
  char windIndicator = kWindIndicatorNotSet;  // iw of AAXX YYGGiw (code table 1855)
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
