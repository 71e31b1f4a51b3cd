// Cost of one field: WriteFields with F6.1 and ReadFields with F5.0 (time per field).

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "fields/fields.h"

namespace {

// Values as an observation gives them, a tie, and the not-available marker.
constexpr std::array<float, 8> kValues = {12.34F, -0.26F, 1013.25F, 0.25F,
                                          -10.54F, 1190.8F, 1.0e20F, 99.95F};
constexpr std::array<std::string_view, 8> kTexts = {"  25 ", "12.5", " -3.2", "1e2",
                                                    "1013.", " 2 5 ", "    0", "0.004"};

void BM_WriteF6_1(benchmark::State& state) {
  static const zl::Layout layout = zl::ParseLayout("F6.1");
  std::array<char, 6> text{};
  std::size_t i = 0;
  for (auto _ : state) {
    const int status = zl::WriteFields(std::span<char>(text), layout, {kValues[i]});
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(text);
    i = (i + 1) % kValues.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteF6_1);

void BM_WriteF6_1NotAvailable(benchmark::State& state) {
  static const zl::Layout layout = zl::ParseLayout("F6.1");
  std::array<char, 6> text{};
  float value = 1.0e20F;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    const int status = zl::WriteFields(std::span<char>(text), layout, {value});
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteF6_1NotAvailable);

void BM_ReadF5_0(benchmark::State& state) {
  static const zl::Layout layout = zl::ParseLayout("F5.0");
  float value = 0.0F;
  std::size_t i = 0;
  for (auto _ : state) {
    const int status = zl::ReadFields(kTexts[i], layout, {&value});
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(value);
    i = (i + 1) % kTexts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadF5_0);

}  // namespace
