// The dedicated writer of the small Fw.d layouts against the general field writer,
// over every layout the results and the shown fields use: for each layout a dense
// sweep of floats (every 251st bit pattern up to past the field's overflow, both
// signs), the halves of the last digit with the floats on either side of them, and
// the edge values (zeros, infinities, NaN, the not-available marker, the largest
// and smallest floats). Counts the values compared and the differences in the
// characters or the status; any difference fails the run. The per-value time of
// each writer is printed too.

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "fields/fields.h"

namespace zl {
namespace {

struct SweepLayout {
  const char* notation;
  int w;
  int d;
};

// The results' F6.1, F6.2 and F6.4, the derived wet bulb's F8.4, and the shown
// input fields' F6.1, F5.1 and F4.1.
constexpr SweepLayout kLayouts[] = {{"F6.1", 6, 1}, {"F6.2", 6, 2}, {"F6.4", 6, 4},
                                    {"F8.4", 8, 4}, {"F5.1", 5, 1}, {"F4.1", 4, 1}};

// The values of one layout.
std::vector<float> SweepValues(const SweepLayout& layout) {
  std::vector<float> values = {0.0F, -0.0F, 1.0e20F, -1.0e20F,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min()};
  // Dense: every 251st float from 0 to twice the first value that overflows.
  const float overflow = 2.0F * std::pow(10.0F, static_cast<float>(layout.w - layout.d - 1));
  const std::uint32_t last = std::bit_cast<std::uint32_t>(overflow);
  for (std::uint32_t bits = 0; bits <= last; bits += 251U) {
    const float value = std::bit_cast<float>(bits);
    values.push_back(value);
    values.push_back(-value);
  }
  // Halves of the last digit, k + 1/2 units, and their neighbours.
  const double unit = std::pow(10.0, -layout.d);
  const auto halves = static_cast<std::int64_t>(std::pow(10.0, layout.w - 1) / 2.0);
  const std::int64_t step = halves / 300000 + 1;
  for (std::int64_t k = -halves; k <= halves; k += step) {
    const float half = static_cast<float>((static_cast<double>(k) + 0.5) * unit);
    values.push_back(half);
    values.push_back(std::nextafter(half, 1.0e30F));
    values.push_back(std::nextafter(half, -1.0e30F));
  }
  return values;
}

void BM_SmallFixedAgainstGeneral(benchmark::State& state) {
  std::uint64_t compared = 0;
  std::uint64_t differences = 0;
  double generalSeconds = 0.0;
  double smallSeconds = 0.0;
  for (auto _ : state) {
    for (const SweepLayout& layout : kLayouts) {
      const std::vector<float> values = SweepValues(layout);
      const Layout general = ParseLayout(layout.notation);
      const SmallFixedLayout small = ParseSmallFixedLayout(layout.notation);
      const std::size_t w = static_cast<std::size_t>(layout.w);
      std::vector<char> expected(values.size() * w);
      std::vector<char> got(values.size() * w);
      std::vector<int> expectedStatus(values.size());
      std::vector<int> gotStatus(values.size());
      auto start = std::chrono::steady_clock::now();
      for (std::size_t i = 0; i < values.size(); ++i) {
        expectedStatus[i] = WriteFields(std::span<char>(expected.data() + i * w, w), general,
                                        {values[i]});
      }
      auto middle = std::chrono::steady_clock::now();
      for (std::size_t i = 0; i < values.size(); ++i) {
        gotStatus[i] = WriteSmallFixed(std::span<char>(got.data() + i * w, w), small, values[i]);
      }
      auto end = std::chrono::steady_clock::now();
      generalSeconds += std::chrono::duration<double>(middle - start).count();
      smallSeconds += std::chrono::duration<double>(end - middle).count();
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (gotStatus[i] != expectedStatus[i] ||
            std::memcmp(got.data() + i * w, expected.data() + i * w, w) != 0) {
          if (differences++ < 10) {
            std::fprintf(stderr, "%s %a: '%.*s' against '%.*s'\n", layout.notation,
                         static_cast<double>(values[i]), layout.w, got.data() + i * w, layout.w,
                         expected.data() + i * w);
          }
        }
      }
      compared += values.size();
    }
  }
  state.counters["values"] = static_cast<double>(compared);
  state.counters["differences"] = static_cast<double>(differences);
  state.counters["general_ns"] = generalSeconds * 1e9 / static_cast<double>(compared);
  state.counters["small_ns"] = smallSeconds * 1e9 / static_cast<double>(compared);
  if (differences != 0) state.SkipWithError("the two writers differ");
}
BENCHMARK(BM_SmallFixedAgainstGeneral)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zl
