#include "t12_history.h"

#include "observation/report_archive.h"

namespace zl::batch {

const std::string* T12History::Find(const std::string& stationKey, std::int64_t minute) const {
  const auto station = stations_.find(stationKey);
  if (station == stations_.end()) return nullptr;
  const std::map<std::int64_t, Kept>& rows = station->second;
  const auto end = rows.upper_bound(minute - (kT12Minutes - kTendencyToleranceMinutes));
  auto chosen = end;
  for (auto at = rows.lower_bound(minute - kT12Minutes - kTendencyToleranceMinutes); at != end;
       ++at) {
    if (chosen == end || TakesOverAt(at->first, at->second.order > chosen->second.order,
                                     chosen->first, minute, kT12Minutes)) {
      chosen = at;
    }
  }
  return chosen == end ? nullptr : &chosen->second.dryBulb;
}

void T12History::Keep(const std::string& stationKey, std::int64_t minute,
                      std::string_view dryBulb) {
  stations_[stationKey][minute] = Kept{std::string(dryBulb), ++rowsKept_};
}

}  // namespace zl::batch
