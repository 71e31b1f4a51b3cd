// zephra_lund_batch, phase by phase, per row: parsing the CSV (reader and row
// checks), computing (the observation core per row: modes, typed texts, Apply, reading
// the fields back), formatting the output CSV, and the whole run from memory to
// /dev/null. One thread.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "batch_run.h"
#include "batch_row.h"
#include "columns.h"
#include "csv.h"

namespace zl::batch {
namespace {

// Observations over the modes and elements, pressures near the expected station
// pressure, as scripts/bench-batch.sh generates them.
std::string GenerateCsv(std::size_t rows) {
  std::mt19937 random(20041122);
  const auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto pick = [&random](int count) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(random));
  };
  std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated,observed_at\n";
  const double elevations[] = {0.0, 26.5, 1190.8, 1550.0, 2000.0};
  const char* elements[] = {"T_w", "RH", "T_dew"};
  const char* modes[] = {"B_t", "QFE", "None"};
  char line[512];
  for (std::size_t i = 0; i < rows; ++i) {
    const double elevation = elevations[pick(5)];
    const double dry = uniform(-10.0, 40.0);
    const int element = pick(3);
    const int mode = pick(3);
    char t12[16] = "";
    if (uniform(0.0, 1.0) >= 0.1) std::snprintf(t12, sizeof t12, "%.1f", dry + uniform(-8, 8));
    char humidity[16];
    if (element == 0) std::snprintf(humidity, sizeof humidity, "%.1f", dry - uniform(0, 6));
    if (element == 1) std::snprintf(humidity, sizeof humidity, "%.0f", uniform(15, 100));
    if (element == 2) std::snprintf(humidity, sizeof humidity, "%.1f", dry - uniform(0.5, 15));
    const double expected = 1013.25 * std::pow(1 - 2.25577e-5 * elevation, 5.25588);
    char pressure[16] = "";
    if (mode != 2) std::snprintf(pressure, sizeof pressure, "%.1f", expected + uniform(-20, 20));
    char barometer[16] = "";
    if (mode == 0) std::snprintf(barometer, sizeof barometer, "%.1f", uniform(5, 30));
    char when[40] = "";
    if (i % 2 == 0) {
      std::snprintf(when, sizeof when, "2004-11-22T14:%02zu:%02zu+03:30", i % 60, (i / 60) % 60);
    }
    std::snprintf(line, sizeof line, "Station %zu,%.1f,%d,%02d,%d,%02d,%s,%.1f,%s,%s,%s,%s,%s,%s,%s\n",
                  i % 97, elevation, 26 + pick(13), pick(60), 45 + pick(18), pick(60), t12, dry,
                  elements[element], humidity, modes[mode], barometer, pressure,
                  pick(2) == 0 ? "yes" : "no", when);
    csv += line;
  }
  return csv;
}

constexpr std::size_t kRows = 20000;

const std::string& Csv() {
  static const std::string csv = GenerateCsv(kRows);
  return csv;
}

std::FILE* OpenText(const std::string& text) {
  return fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

// Every data record and its row, parsed once.
struct ParsedRows {
  std::vector<CsvRecord> records;
  std::vector<BatchRow> rows;
};

const ParsedRows& Parsed() {
  static const ParsedRows parsed = [] {
    ParsedRows out;
    std::FILE* file = OpenText(Csv());
    CsvReader reader = MakeCsvReader(file);
    CsvRecord record;
    ReadCsvRecord(reader, record);
    std::vector<std::string> problems;
    const HeaderMap header = ReadHeader(record, false, problems);
    while (ReadCsvRecord(reader, record) == CsvRead::Record) out.records.push_back(record);
    std::fclose(file);
    std::vector<RowProblem> rowProblems;
    for (const CsvRecord& r : out.records) {
      out.rows.emplace_back();
      ReadRow(r, header, out.rows.back(), rowProblems);
    }
    return out;
  }();
  return parsed;
}

void BM_Parse(benchmark::State& state) {
  const std::string& csv = Csv();
  std::vector<std::string> problems;
  std::vector<RowProblem> rowProblems;
  BatchRow row;
  for (auto _ : state) {
    std::FILE* file = OpenText(csv);
    CsvReader reader = MakeCsvReader(file);
    CsvRecord record;
    ReadCsvRecord(reader, record);
    const HeaderMap header = ReadHeader(record, false, problems);
    while (ReadCsvRecord(reader, record) == CsvRead::Record) {
      rowProblems.clear();
      ReadRow(record, header, row, rowProblems);
      benchmark::DoNotOptimize(row);
    }
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Compute(benchmark::State& state) {
  const ParsedRows& parsed = Parsed();
  const RowSetup setup;
  RowWorkspace work;
  RowResult result;
  RowsOutput output;
  for (auto _ : state) {
    for (const BatchRow& row : parsed.rows) {
      output.Clear();
      ProcessRow(setup, row, work, result, output);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parsed.rows.size()));
}
BENCHMARK(BM_Compute)->Unit(benchmark::kMillisecond);

void BM_Format(benchmark::State& state) {
  const ParsedRows& parsed = Parsed();
  const RowSetup setup;
  RowWorkspace work;
  std::vector<RowResult> results(parsed.rows.size());
  RowsOutput output;
  for (std::size_t i = 0; i < parsed.rows.size(); ++i) {
    ProcessRow(setup, parsed.rows[i], work, results[i], output);
  }
  std::FILE* sink = std::fopen("/dev/null", "wb");
  CsvWriter writer = MakeCsvWriter(sink);
  for (auto _ : state) {
    for (const RowResult& result : results) WriteResultRow(writer, result, output.HeadOf(result));
    FlushCsvWriter(writer);
  }
  std::fclose(sink);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(results.size()));
}
BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);

void BM_WholeRun(benchmark::State& state) {
  const std::string& csv = Csv();
  std::FILE* sink = std::fopen("/dev/null", "wb");
  std::FILE* quiet = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    BatchStreams streams;
    streams.input = OpenText(csv);
    streams.inputName = "bench";
    streams.output = sink;
    streams.errors = quiet;
    benchmark::DoNotOptimize(RunBatch(BatchOptions{}, streams));
    std::fclose(streams.input);
  }
  std::fclose(sink);
  std::fclose(quiet);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zl::batch
