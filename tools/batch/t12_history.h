#pragma once
// --t12-from-rows: the dry bulbs of the accepted rows run so far, by station and UTC
// minute, for the temperature 12 hours earlier of later rows. The row is chosen by the
// report archive's rule (observation/report_archive.h) at 12 hours: the same
// station's row whose observed_at lies 12 h +- 10 min before, the nearest to 12 h, of
// two as near the one run later. Each station keeps its last kTendencyReportsRead
// rows, so memory stays small however many rows come.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zl::batch {

class T12History {
 public:
  // The dry bulb of the row 12 hours before an observation of `stationKey` at
  // `minute` (UTC), as that row shows it; nothing when there is none.
  const std::string* Find(const std::string& stationKey, std::int64_t minute) const;
  // Keeps an accepted row's dry bulb; of two rows of one minute the later stands.
  void Keep(const std::string& stationKey, std::int64_t minute, std::string_view dryBulb);

 private:
  struct Kept {
    std::string dryBulb;
    std::uint64_t order = 0;  // of running
  };
  struct Station {
    std::map<std::int64_t, Kept> rows;                           // by UTC minute
    std::deque<std::pair<std::int64_t, std::uint64_t>> written;  // minute and order
  };
  std::map<std::string, Station, std::less<>> stations_;
  std::uint64_t rowsKept_ = 0;
};

}  // namespace zl::batch
