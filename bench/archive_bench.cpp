// The report archive's lookup of one Apply (the tendency's earlier pressure) in a
// report file of any size whose reports do not qualify (none 3 hours before): the
// search reads at most the last 2048 reports or 4 MiB, so its time stays the same
// however large the file is. The sizes are 1 MB and 100 MB of reports; a run by hand
// with ZL_ARCHIVE_BENCH_MB=2048 adds a 2 GB file (sparse before its last 16 MB of
// reports). The files are made in the temporary folder and removed afterwards.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialog/dialog.h"
#include "observation/observation.h"
#include "observation/observation_texts.h"
#include "observation/report_archive.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "window/main_window.h"
#include "worked_window.h"

namespace {

using namespace zl;

namespace fs = std::filesystem;

// The worked observation's report, as one Apply of the window writes it, and its station.
struct WrittenReport {
  std::string bytes;
  ReportStation station;
};

WrittenReport WorkedReport() {
  const fs::path path = fs::temp_directory_path() / "zl_archive_bench_one.ou";
  fs::remove(path);
  SelectDialogBackend(DialogBackend::Headless);
  DialogRecord window;
  ProgramState state;
  bench::PrepareMainWindow(window, state, path.string());
  state.captions.reportCaption = kSaveReportCaption;
  ApplyHandler(window, IDC_APPLY, DialogEvent::Clicked, state);
  std::ifstream in(path, std::ios::binary);
  WrittenReport written{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                        ReportStationOf(state.station)};
  ReleaseDialog(window);
  fs::remove(path);
  return written;
}

// A file of `megabytes` MB ending in copies of `report`; larger than 256 MB, all
// but its last 16 MB is a hole.
bool MakeFile(const std::string& path, std::int64_t megabytes, const std::string& report) {
  const std::int64_t size = megabytes * 1'000'000;
  const std::int64_t written = size > 256'000'000 ? 16'000'000 : size;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = ::ftruncate(::fileno(out), static_cast<off_t>(size - written)) == 0 &&
            std::fseek(out, 0, SEEK_END) == 0;
  for (std::int64_t done = 0; ok && done < written; done += static_cast<std::int64_t>(report.size())) {
    ok = std::fwrite(report.data(), 1, report.size(), out) == report.size();
  }
  return std::fclose(out) == 0 && ok;
}

void BM_FindEarlierPressure(benchmark::State& bench) {
  static const WrittenReport report = WorkedReport();
  const std::string path =
      (fs::temp_directory_path() / ("zl_archive_bench_" + std::to_string(::getpid()) + ".ou"))
          .string();
  if (report.bytes.empty() || !MakeFile(path, bench.range(0), report.bytes)) {
    bench.SkipWithError("the report file could not be made");
    fs::remove(path);
    return;
  }
  // 10 hours after the reports: none of them qualifies, so the whole bound is read.
  const std::int64_t minute = UtcMinuteOf(zl::bench::WorkedClock().utc) + 600;
  for (auto _ : bench) {
    std::string why;
    const auto found = FindEarlierPressure(path, report.station, minute, &why);
    if (found || !why.empty()) bench.SkipWithError("a report was found, or the file unread");
    benchmark::DoNotOptimize(found);
  }
  bench.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
  fs::remove(path);
}
BENCHMARK(BM_FindEarlierPressure)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The file of the size asked for by hand (ZL_ARCHIVE_BENCH_MB), if any.
const bool kHandSize = [] {
  const char* megabytes = std::getenv("ZL_ARCHIVE_BENCH_MB");
  if (megabytes != nullptr && std::atoll(megabytes) > 0) {
    BENCHMARK(BM_FindEarlierPressure)->Arg(std::atoll(megabytes))->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
