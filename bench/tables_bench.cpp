// Time of the station's whole set of psychrometric tables: every cell computed (with
// its iterative dew and frost points), the printable pages and the CSV written, for
// a high station (880 hPa) and a low one (1013 hPa); both files written; and the same
// through the main window's "Station tables" command.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "observation/tables.h"
#include "observation/tables_file.h"
#include "resources/control_ids.h"
#include "window/station_commands.h"

namespace {

zl::TablesRequest Station(const char* pressure) {
  zl::TablesRequest request;
  request.stationName = "Tehran Mehrabad";
  request.elevation = 1190.8F;
  zl::ReadTablesPressure(pressure, request.stationPressure);
  return request;
}

void ComputeOnly(benchmark::State& state) {
  const zl::TablesRequest request = Station(state.range(0) == 0 ? "880" : "1013");
  std::size_t cells = 0;
  for (auto _ : state) {
    const zl::PsychrometricTables tables = zl::ComputeTables(request);
    cells = tables.CellCount();
    benchmark::DoNotOptimize(tables.grid.data());
  }
  state.counters["cells"] = static_cast<double>(cells);
}

void WholeSet(benchmark::State& state) {
  const zl::TablesRequest request = Station(state.range(0) == 0 ? "880" : "1013");
  std::string text;
  std::string csv;
  int pages = 0;
  for (auto _ : state) {
    const zl::PsychrometricTables tables = zl::ComputeTables(request);
    pages = zl::WriteTablesText(tables, text);
    zl::WriteTablesCsv(tables, csv);
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["pages"] = pages;
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["csv_bytes"] = static_cast<double>(csv.size());
}

// What the window waits for: the set computed and both files written beside a report
// file in the system's temporary folder, each flushed to the disk and renamed over the
// earlier one.
void WriteFiles(benchmark::State& state) {
  const zl::TablesRequest request = Station("880");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zl_tables_bench";
  std::filesystem::create_directories(folder);
  const std::string reportPath = (folder / "ZEPHRA_LUND.OU").string();
  for (auto _ : state) {
    const zl::TablesFilesOutcome outcome = zl::WriteTablesFiles(reportPath, request);
    if (!outcome.written) state.SkipWithError(outcome.error.c_str());
  }
  std::filesystem::remove_all(folder);
}

// The "Station tables" command of the main window, headless: the pressure chosen,
// both files written, the dialog filled and shown (the headless dialog returns at once).
void FromTheWindow(benchmark::State& state) {
  zl::SelectDialogBackend(zl::DialogBackend::Headless);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zl_tables_window_bench";
  std::filesystem::create_directories(folder);
  zl::ProgramState program;
  program.station.name = "Tehran Mehrabad";
  program.station.elevation = 1190.8F;
  program.station.latitudeDegrees = 35;
  program.station.latitudeMinutes = 41;
  program.lastAcceptedQfe = 879.6F;
  program.seams.reportPath = (folder / "ZEPHRA_LUND.OU").string();
  zl::DialogRecord window;
  zl::InitDialog(zl::IDD_MAIN_WINDOW, window);
  zl::AttachStationCommands(window, program);
  for (auto _ : state) {
    zl::RunDialogCommand(window, zl::IDM_STATION_TABLES);
  }
  if (zl::HeadlessShownDialogs().back().texts.front().second.rfind("Written: ", 0) != 0) {
    state.SkipWithError("the tables were not written");
  }
  zl::HeadlessShownDialogs().clear();
  zl::ReleaseDialog(window);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(FromTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
