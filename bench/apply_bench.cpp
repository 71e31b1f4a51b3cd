// The time of one Apply: ApplyHandler from its start to its return, on the worked
// observation (mode QFE, wet bulb), headless and with real widgets (offscreen).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"
#include "observation/observation.h"
#include "observation/observation_texts.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "window/main_window.h"
#include "worked_window.h"

namespace {

using namespace zl;

using bench::PrepareMainWindow;

std::string ReportPath() {
  return (std::filesystem::temp_directory_path() / "zl_apply_bench_ZEPHRA_LUND.OU").string();
}

void BM_ApplyHeadless(benchmark::State& bench) {
  SelectDialogBackend(DialogBackend::Headless);
  DialogRecord window;
  ProgramState state;
  PrepareMainWindow(window, state, ReportPath());
  for (auto _ : bench) {
    ApplyHandler(window, IDC_APPLY, DialogEvent::Clicked, state);
  }
  if (!state.message.IsBlank()) {
    bench.SkipWithError("the observation was rejected");
  }
  ReleaseDialog(window);
}
BENCHMARK(BM_ApplyHeadless);

// With the report toggle on: the run also appends the 31-line report.
void BM_ApplyHeadlessWithReport(benchmark::State& bench) {
  SelectDialogBackend(DialogBackend::Headless);
  const std::string report = ReportPath();
  std::filesystem::remove(report);
  DialogRecord window;
  ProgramState state;
  PrepareMainWindow(window, state, report);
  for (auto _ : bench) {
    state.captions.reportCaption = kSaveReportCaption;
    ApplyHandler(window, IDC_APPLY, DialogEvent::Clicked, state);
  }
  if (!state.message.IsBlank()) {
    bench.SkipWithError("the report was not written");
  }
  ReleaseDialog(window);
  std::filesystem::remove(report);
}
BENCHMARK(BM_ApplyHeadlessWithReport)->Iterations(2000);

// Composing the 31-line report alone, from the records of an accepted Apply, into
// storage kept from call to call (as the batch tool composes one per row).
void BM_ComposeReport(benchmark::State& bench) {
  SelectDialogBackend(DialogBackend::Headless);
  DialogRecord window;
  ProgramState state;
  PrepareMainWindow(window, state, ReportPath());
  ApplyHandler(window, IDC_APPLY, DialogEvent::Clicked, state);
  std::string bytes;
  for (auto _ : bench) {
    ComposeReport(state.station, state.captions, state.input, state.computed.texts,
                  state.dateTime, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  if (!state.message.IsBlank() || bytes.empty()) {
    bench.SkipWithError("no report was composed");
  }
  ReleaseDialog(window);
}
BENCHMARK(BM_ComposeReport);

// Real widgets on the offscreen platform: the click as the dialog layer delivers it,
// the handler and the push of every text it set to the widgets.
void BM_ApplyQtOffscreen(benchmark::State& bench) {
  static int argc = 1;
  static char name[] = "apply_bench";
  static char* argv[] = {name, nullptr};
  static const bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return StartDialogPlatform(QtDialogWindows(), argc, argv);
  }();
  if (!started) {
    bench.SkipWithError("no Qt platform");
    return;
  }
  SelectDialogBackend(DialogBackend::Qt);
  DialogRecord window;
  ProgramState state;
  PrepareMainWindow(window, state, ReportPath());
  ShowModeless(window, 1);
  for (auto _ : bench) {
    ClickControl(window, IDC_APPLY);
  }
  if (!state.message.IsBlank()) {
    bench.SkipWithError("the observation was rejected");
  }
  CloseDialog(window);
  ReleaseDialog(window);
  SelectDialogBackend(DialogBackend::Headless);
}
BENCHMARK(BM_ApplyQtOffscreen);

}  // namespace
