// The time of one Apply with the Win32 backend: the click as the dialog layer delivers
// it (BM_CLICK on the real button), ApplyHandler on the worked observation (mode QFE,
// wet bulb) and the push of every text it set to the controls; the headless Apply of
// the same run as the peer. Google Benchmark is not built for Windows here: this
// program times each run with the steady clock and prints the median.
//   apply_win32_bench.exe [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "observation/observation.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "window/main_window.h"
#include "../worked_window.h"

namespace {

using namespace zl;

using bench::PrepareMainWindow;

// Median of `runs` timings of `apply`, in microseconds.
double MedianMicroseconds(int runs, const std::function<void()>& apply) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    apply();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  const std::string report =
      (std::filesystem::temp_directory_path() / "zl_apply_win32_bench.OU").string();

  ProgramState headlessState;
  DialogRecord headless;
  PrepareMainWindow(headless, headlessState, report);
  const double headlessMedian = MedianMicroseconds(runs, [&] {
    ApplyHandler(headless, IDC_APPLY, DialogEvent::Clicked, headlessState);
  });
  ReleaseDialog(headless);

  int zero = 0;
  if (!StartDialogPlatform(Win32DialogWindows(), zero, nullptr)) {
    std::fputs("apply_win32_bench: no windows\n", stderr);
    return 1;
  }
  ProgramState state;
  DialogRecord window;
  PrepareMainWindow(window, state, report);
  ShowModeless(window, 1);
  const double win32Median = MedianMicroseconds(runs, [&] { ClickControl(window, IDC_APPLY); });
  const bool accepted = state.message.IsBlank();
  CloseDialog(window);
  ReleaseDialog(window);
  if (!accepted || !headlessState.message.IsBlank()) {
    std::fputs("apply_win32_bench: the observation was rejected\n", stderr);
    return 1;
  }
  std::printf("Apply, Win32 backend: median %.1f us over %d runs\n", win32Median, runs);
  std::printf("Apply, headless:      median %.1f us over %d runs\n", headlessMedian, runs);
  return 0;
}
