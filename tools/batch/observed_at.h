#pragma once
// The observed_at column: the local date-time of an observation with its offset to
// UTC, written as ISO 8601 has it, for example 2004-11-22T14:05:33+03:30.

#include <string>
#include <string_view>

#include "calendar/date_time_lines.h"

namespace zl::batch {

// Accepted: YYYY-MM-DD, then 'T' (or a blank), then hh:mm or hh:mm:ss with an
// optional fraction of a second (dropped, as the clock's own reading drops it),
// then 'Z' or an offset +hh:mm, +hhmm or +hh (or '-'). The offset is required: the
// UTC date-time of the instant is the local one minus the offset. The local year
// must lie in 1917 to 3833, the years the calendar converts.
// On failure returns false and says why in `why`.
bool ParseObservedAt(std::string_view text, ClockInstant& instant, std::string& why);

}  // namespace zl::batch
