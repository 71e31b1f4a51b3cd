// Cost of the calendar conversion and of the date and time texts that the run
// loop rebuilds for every message it takes.

#include <benchmark/benchmark.h>

#include "calendar/calendar.h"
#include "calendar/date_time_lines.h"

namespace {

void BM_ConvertCalendarDate(benchmark::State& state) {
  std::int32_t year = 2026, month = 7, day = 15;
  for (auto _ : state) {
    benchmark::DoNotOptimize(year);
    benchmark::DoNotOptimize(month);
    benchmark::DoNotOptimize(day);
    benchmark::DoNotOptimize(zl::ConvertCalendarDate(year, month, day));
  }
}
BENCHMARK(BM_ConvertCalendarDate);

void BM_BuildDateTimeLines(benchmark::State& state) {
  // 15 July 2026 14:05:33 at +3:30.
  zl::ClockInstant instant{{2026, 7, 15, 14, 5, 33}, {2026, 7, 15, 10, 35, 33}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(instant);
    benchmark::DoNotOptimize(zl::BuildDateTimeLines(instant));
  }
}
BENCHMARK(BM_BuildDateTimeLines);

void BM_LocalTimeWithSeconds(benchmark::State& state) {
  zl::ClockInstant instant{{2026, 7, 15, 14, 5, 33}, {2026, 7, 15, 10, 35, 33}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(instant);
    benchmark::DoNotOptimize(zl::LocalTimeWithSeconds(instant));
  }
}
BENCHMARK(BM_LocalTimeWithSeconds);

}  // namespace
