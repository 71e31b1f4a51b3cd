#pragma once
// The observer's coded message: the SYNOP and METAR groups (WMO-No. 306, FM 12 and
// FM 15) of an accepted Apply. A group in tenths is made from the text the window and
// the report show (it equals it); a group coarser than its shown text (29UUU in whole
// per cent, 4a3hhh in whole metres, the METAR Q group in whole hectopascals) is
// rounded once, from the computed value, by its own rule, never from the rounded
// text. Without a barometer every pressure group is in solidi.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "observation/observation_core.h"

namespace zl {

// Why groups are in solidi, for the observer: one flag per cause the groups tell.
struct SolidusReasons {
  bool noBarometer = false;            // 3//// 4//// (or 4a3///) 5//// Q////
  bool noPreviousTemperature = false;  // 4//// or 4a3///: QFF and the level's height need it
  bool noEarlierReport = false;        // 5////: no station pressure 3 h +- 10 min before
};

// The groups of one observation, each set separated by single blanks.
struct CodedGroups {
  std::string header;    // section 0, "AAXX YYGGiw"; empty when the station has no index
  std::string synop;     // [IIiii] 1snTTT 2snTdTdTd 3P0P0P0P0 4PPPP|4a3hhh 5appp
  std::string synop555;  // "555 1snTwTwTw 29UUU", empty when the station does not send it
  std::string metar;     // T'T'/T'dT'd QPPPP
  SolidusReasons solidi;
};

// The computed values behind the groups coarser than their shown texts, and whether a
// barometer was read (modes B_t and QFE) or the pressure only estimated (mode None).
struct CodedValues {
  bool barometer = true;
  bool previousTemperature = true;        // a temperature 12 hours earlier was typed
  float relativeHumidity = NotAvailable;  // %: the typed one in mode RH, else computed
  float qnh = NotAvailable;               // hPa
  float height850 = NotAvailable;         // standard geopotential metres
  float height925 = NotAvailable;         // the same formula at 925 hPa
  float height700 = NotAvailable;         // and at 700 hPa
};

// The values of an accepted Apply's records; the heights of the standard levels by the
// 850 hPa height's own formula and inputs, each with its level's pressure.
CodedValues CodedValuesOf(const ObservationRecords& records);

// Relative humidity in whole per cent, a half up, rounded once from the value (exactly,
// on its binary value: 79.463 -> 79, 79.5 -> 80, 54.49998 -> 54); nothing when it is not
// available or below zero. The 29UUU group and the station tables both round by it.
std::optional<std::int32_t> WholePercent(float relativeHumidity);

// A decimal text as the window shows it ("  -1.5", "14.9934") in ten-thousandths;
// nothing for a blank text, asterisks or anything that is not a plain decimal number.
std::optional<std::int64_t> TenThousandths(std::string_view text);

// The station pressure (QFE) the observation shows, in tenths of a hectopascal: the
// computed one in modes B_t and None, the typed one in mode QFE.
std::optional<std::int32_t> ShownQfeTenths(const ObservationResult& result);

// The groups of an accepted observation. `earlierQfeTenths` is the station pressure
// of 3 hours before (tenths of a hectopascal), when one was found; without it the
// tendency group is 5////.
CodedGroups MakeCodedGroups(const ObservationResult& result, const CodedValues& values,
                            const StationCodes& codes,
                            std::optional<std::int32_t> earlierQfeTenths);

// The station pressures of the hourly reports 2 hours and 1 hour before the
// observation, in tenths of a hectopascal.
struct HourlyBetween {
  std::int32_t twoHoursTenths = 0;
  std::int32_t oneHourTenths = 0;
};

// Puts the tendency group made from the two station pressures (tenths of a
// hectopascal) in place of the last group of `groups.synop`, which is the tendency's;
// groups made without a barometer keep 5////. With the hourly pressures between
// (`between`), its characteristic follows the curve through all four.
void SetTendency(CodedGroups& groups, std::optional<std::int32_t> qfeTenths,
                 std::optional<std::int32_t> earlierQfeTenths,
                 const std::optional<HourlyBetween>& between = std::nullopt);

// Section 0 of the message, "AAXX YYGGiw", for a station with an index (empty for one
// without): YY the day of the month and GG the hour of the observation's UTC time
// rounded to the nearest whole hour, a half hour up (23:50 on 31 December -> 01 00 of
// the next month), "////" without a time; iw the station's wind indicator.
std::string MessageHeader(const StationCodes& codes, const std::optional<ClockReading>& utc);

// The sections as lines (the header on its own line first when there is one), in the order they are sent (the 555 line only when
// there is one), each ended by a line feed: what Copy puts on the clipboard.
std::string CodedGroupLines(const CodedGroups& groups);

// One short line for each cause of solidi, each ended by a line feed; empty when none:
// "3//// 4//// 5//// Q////: no barometer".
std::string SolidusReasonLines(const CodedGroups& groups);

}  // namespace zl
