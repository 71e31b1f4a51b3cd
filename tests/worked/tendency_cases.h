#pragma once
// Earlier observations of the same station and of another, in any order, before an
// observation at 13:35 UTC on 13 December 2026 with QFE 1005.0 typed: the tendency
// group each gives. The window (its report file) and the batch tool (its rows) are
// both checked against this one table.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zl::worked {

struct EarlierObservation {
  std::int64_t minutesBefore;  // before 13:35 UTC
  const char* qfe;             // empty: no barometer (mode None)
  const char* location;
};

struct TendencyCase {
  const char* what;
  std::vector<EarlierObservation> earlier;  // in the order they are written
  const char* group;
  // The batch tool's input puts the last `rowsAfter` of the earlier observations after
  // the observation's own row: its partner may stand anywhere in the input. The window,
  // whose report file holds every earlier report before its Apply, gives the same group.
  std::size_t rowsAfter = 0;
};

inline constexpr const char* kHere = "Tessavar Synoptic";

inline const std::vector<TendencyCase>& TendencyCases() {
  static const std::vector<TendencyCase> cases = {
      {"10:40 then 10:30: as near, the one written last",
       {{175, "1006.0", kHere}, {185, "1004.0", kHere}}, "52010"},
      {"another station's only", {{180, "1000.0", "Karaj"}}, "5////"},
      {"another station's nearer", {{185, "1004.0", kHere}, {180, "1000.0", "Karaj"}}, "52010"},
      {"one 3 days older after the right one",
       {{180, "1004.0", kHere}, {180 + 3 * 1440, "1000.0", kHere}}, "52010"},
      {"descending order",
       {{60, "1001.0", kHere}, {120, "1002.0", kHere}, {180, "1004.0", kHere},
        {240, "1000.0", kHere}},
       "52010"},
      {"random order",
       {{240, "1000.0", kHere}, {60, "1001.0", kHere}, {180, "1006.0", kHere},
        {120, "1002.0", kHere}},
       "57010"},
      {"2 h 50 then 3 h 10: the one written last", {{170, "1006.0", kHere}, {190, "1004.0", kHere}},
       "52010"},
      {"without a barometer", {{180, "", kHere}}, "5////"},
      // The whole input: rows after the observation's own.
      {"the right one after the observation", {{180, "1004.0", kHere}}, "52010", 1},
      {"descending order, the observation first",
       {{60, "1001.0", kHere}, {120, "1002.0", kHere}, {180, "1004.0", kHere},
        {240, "1000.0", kHere}},
       "52010", 4},
      {"random order around the observation",
       {{240, "1000.0", kHere}, {60, "1001.0", kHere}, {180, "1006.0", kHere},
        {120, "1002.0", kHere}},
       "57010", 2},
      {"2 h 50 before the observation, 3 h 10 after it: the one later in the input",
       {{170, "1006.0", kHere}, {190, "1004.0", kHere}}, "52010", 1},
      {"another station's after the observation", {{180, "1000.0", "Karaj"}}, "5////", 1},
      {"without a barometer, after the observation", {{180, "", kHere}}, "5////", 1},
  };
  return cases;
}

}  // namespace zl::worked
