#pragma once
// Earlier observations of the same station and of another, in any order, before an
// observation at 13:35 UTC on 13 December 2026 with QFE 1005.0 typed: the tendency
// group each gives. The window (its report file) and the batch tool (its rows) are
// both checked against this one table. With this station's observations of 2 hours
// and 1 hour before (+- 10 minutes) there too, the characteristic a follows the curve
// through the four pressures by the definitions of WMO-No. 306, Manual on Codes,
// Volume I.1, code table 0200, quoted in each case; an hour is steady when its tenths
// of a hectopascal are equal.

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
      // The hourly reports of 2 h and 1 h before are there: 1004.0 1002.0 1001.0 1005.0
      // is "Decreasing or steady, then increasing", now higher.
      {"descending order",
       {{60, "1001.0", kHere}, {120, "1002.0", kHere}, {180, "1004.0", kHere},
        {240, "1000.0", kHere}},
       "53010"},
      // 1006.0 1002.0 1001.0 1005.0: "Decreasing, then increasing; atmospheric pressure
      // the same or lower than three hours ago".
      {"random order",
       {{240, "1000.0", kHere}, {60, "1001.0", kHere}, {180, "1006.0", kHere},
        {120, "1002.0", kHere}},
       "55010"},
      {"2 h 50 then 3 h 10: the one written last", {{170, "1006.0", kHere}, {190, "1004.0", kHere}},
       "52010"},
      {"without a barometer", {{180, "", kHere}}, "5////"},
      // The whole input: rows after the observation's own.
      {"the right one after the observation", {{180, "1004.0", kHere}}, "52010", 1},
      {"descending order, the observation first",
       {{60, "1001.0", kHere}, {120, "1002.0", kHere}, {180, "1004.0", kHere},
        {240, "1000.0", kHere}},
       "53010", 4},
      {"random order around the observation",
       {{240, "1000.0", kHere}, {60, "1001.0", kHere}, {180, "1006.0", kHere},
        {120, "1002.0", kHere}},
       "55010", 2},
      {"2 h 50 before the observation, 3 h 10 after it: the one later in the input",
       {{170, "1006.0", kHere}, {190, "1004.0", kHere}}, "52010", 1},
      {"another station's after the observation", {{180, "1000.0", "Karaj"}}, "5////", 1},
      {"without a barometer, after the observation", {{180, "", kHere}}, "5////", 1},
      // Code table 0200, one or more cases for each code figure.
      {"0: Increasing, then decreasing; the same as three hours ago",
       {{180, "1005.0", kHere}, {120, "1006.0", kHere}, {60, "1005.5", kHere}}, "50000"},
      {"0: Increasing, then decreasing; higher than three hours ago",
       {{180, "1003.0", kHere}, {120, "1006.0", kHere}, {60, "1007.0", kHere}}, "50020"},
      {"1: Increasing, then steady; now higher than three hours ago",
       {{180, "1003.0", kHere}, {120, "1004.0", kHere}, {60, "1005.0", kHere}}, "51020"},
      {"2: Increasing (steadily); now higher than three hours ago",
       {{180, "1003.0", kHere}, {120, "1003.5", kHere}, {60, "1004.5", kHere}}, "52020"},
      {"2: Increasing (unsteadily); now higher than three hours ago",
       {{180, "1003.0", kHere}, {120, "1004.0", kHere}, {60, "1003.8", kHere}}, "52020"},
      {"3: Steady, then increasing; now higher than three hours ago",
       {{180, "1003.0", kHere}, {120, "1003.0", kHere}, {60, "1004.0", kHere}}, "53020"},
      {"3: Decreasing, then increasing; now higher than three hours ago",
       {{180, "1004.0", kHere}, {120, "1003.0", kHere}, {60, "1004.0", kHere}}, "53010"},
      {"4: Steady; the same as three hours ago",
       {{180, "1005.0", kHere}, {120, "1005.0", kHere}, {60, "1005.0", kHere}}, "54000"},
      {"5: Decreasing, then increasing; the same as three hours ago",
       {{180, "1005.0", kHere}, {120, "1004.0", kHere}, {60, "1004.5", kHere}}, "55000"},
      {"5: Decreasing, then increasing; lower than three hours ago",
       {{180, "1007.0", kHere}, {120, "1004.0", kHere}, {60, "1003.0", kHere}}, "55020"},
      {"6: Decreasing, then steady; now lower than three hours ago",
       {{180, "1007.0", kHere}, {120, "1006.0", kHere}, {60, "1005.0", kHere}}, "56020"},
      {"7: Decreasing (steadily); now lower than three hours ago",
       {{180, "1007.0", kHere}, {120, "1006.5", kHere}, {60, "1005.5", kHere}}, "57020"},
      {"8: Steady, then decreasing; now lower than three hours ago",
       {{180, "1007.0", kHere}, {120, "1007.0", kHere}, {60, "1006.0", kHere}}, "58020"},
      {"8: Increasing, then decreasing; now lower than three hours ago",
       {{180, "1006.0", kHere}, {120, "1007.0", kHere}, {60, "1006.0", kHere}}, "58010"},
      {"the hourly reports 10 minutes off their hour still count",
       {{110, "1006.0", kHere}, {180, "1003.0", kHere}, {70, "1007.0", kHere}}, "50020"},
      {"the hourly reports 11 minutes off: the two pressures alone",
       {{109, "1006.0", kHere}, {180, "1003.0", kHere}, {71, "1007.0", kHere}}, "52020"},
      {"no report of 2 hours before: the two pressures alone",
       {{180, "1003.0", kHere}, {60, "1007.0", kHere}}, "52020"},
      {"the report of 2 hours before is another station's: the two pressures alone",
       {{180, "1007.0", kHere}, {120, "1003.0", "Karaj"}, {60, "1006.0", kHere}}, "57020"},
      {"the report of 1 hour before has no barometer: the two pressures alone",
       {{180, "1005.0", kHere}, {120, "1006.0", kHere}, {60, "", kHere}}, "54000"},
  };
  return cases;
}

}  // namespace zl::worked
