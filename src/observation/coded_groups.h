#pragma once
// The observer's coded message: the SYNOP and METAR groups (WMO-No. 306, FM 12 and
// FM 15) made from the texts an accepted Apply shows, so that the code always agrees
// with what the window and the report hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "observation/observation_core.h"

namespace zl {

// The groups of one observation, each set separated by single blanks.
struct CodedGroups {
  std::string synop;     // [IIiii] 1snTTT 2snTdTdTd 3P0P0P0P0 4PPPP|4a3hhh 5appp
  std::string synop555;  // "555 1snTwTwTw 29UUU", empty when the station does not send it
  std::string metar;     // T'T'/T'dT'd QPPPP
};

// A decimal text as the window shows it ("  -1.5", "14.9934") in ten-thousandths;
// nothing for a blank text, asterisks or anything that is not a plain decimal number.
std::optional<std::int64_t> TenThousandths(std::string_view text);

// The station pressure (QFE) the observation shows, in tenths of a hectopascal: the
// computed one in modes B_t and None, the typed one in mode QFE.
std::optional<std::int32_t> ShownQfeTenths(const ObservationResult& result);

// The groups of an accepted observation. `earlierQfeTenths` is the station pressure
// of 3 hours before (tenths of a hectopascal), when one was found; without it the
// tendency group is 5////.
CodedGroups MakeCodedGroups(const ObservationResult& result, const StationCodes& codes,
                            std::optional<std::int32_t> earlierQfeTenths);

// Puts the tendency group made from the two station pressures (tenths of a
// hectopascal) in place of the last group of `groups.synop`, which is the tendency's.
void SetTendency(CodedGroups& groups, std::optional<std::int32_t> qfeTenths,
                 std::optional<std::int32_t> earlierQfeTenths);

// The three sections as lines, in the order they are sent (the 555 line only when
// there is one), each ended by a line feed: what Copy puts on the clipboard.
std::string CodedGroupLines(const CodedGroups& groups);

}  // namespace zl
