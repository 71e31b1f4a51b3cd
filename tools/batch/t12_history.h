#pragma once
// --t12-from-rows: the dry bulbs of the accepted rows of the whole input, by station
// and UTC minute, gathered in the first pass over it, for the temperature 12 hours
// earlier of every row. The row is chosen by the report archive's rule
// (observation/report_archive.h) at 12 hours: the same station's row whose observed_at
// lies 12 h +- 10 min before, the nearest to 12 h, of two as near the later in the
// input, wherever it stands in the input.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zl::batch {

class T12History {
 public:
  // The dry bulb of the row 12 hours before an observation of `stationKey` at
  // `minute` (UTC), as that row shows it; nothing when there is none. Only reads: the
  // rows' threads look up at once.
  const std::string* Find(const std::string& stationKey, std::int64_t minute) const;
  // Keeps an accepted row's dry bulb, the rows in input order; of two rows of one
  // minute the later stands.
  void Keep(const std::string& stationKey, std::int64_t minute, std::string_view dryBulb);

 private:
  struct Kept {
    std::string dryBulb;
    std::uint64_t order = 0;  // in the input
  };
  // Each station's rows by UTC minute.
  std::map<std::string, std::map<std::int64_t, Kept>, std::less<>> stations_;
  std::uint64_t rowsKept_ = 0;
};

}  // namespace zl::batch
