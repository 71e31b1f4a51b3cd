#pragma once
// The characteristic `a` of the pressure tendency (WMO-No. 306, Manual on Codes,
// Volume I.1, code table 0200: "Characteristic of pressure tendency during the three
// hours preceding the time of observation") from the station pressures of four hourly
// reports: 3 hours before, 2 hours before, 1 hour before and now.

#include <array>
#include <cstdint>

namespace zl {

// Station pressures in tenths of a hectopascal, oldest first: -3 h, -2 h, -1 h, now.
using HourlyPressures = std::array<std::int32_t, 4>;

// The code figure '0' to '8' the curve through the four pressures takes. The curve is
// read hour by hour: an hour is "increasing" when the pressure rose by at least a
// tenth of a hectopascal (the group's resolution), "decreasing" when it fell by at
// least a tenth, and "steady" when the tenths are equal. With only four points a
// change of rate ("increasing more slowly", "more rapidly") is not told apart from
// unsteady increase or decrease: those wordings are not chosen, and their code
// figures are given by their other wordings (see the table in the source).
char TendencyCharacteristic(const HourlyPressures& tenths);

}  // namespace zl
