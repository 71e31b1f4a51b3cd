// zephra_lund: the observer's window program.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"
#include "observation/observation.h"
#include "shell/program_options.h"
#include "shell/seams.h"
#include "shell/shell.h"

namespace {

// The records of the run live as long as the process.
zl::ProgramState programState;

// With ZL_TRACE_STARTUP set, each start-up stage prints
// "zl-trace <stage> <seconds> <cpu seconds>" on standard error: CLOCK_MONOTONIC and
// the processor time the process has used so far (scripts/measure-startup.sh reads
// them). The program reads nothing else from the environment.
std::function<void()> Trace(bool enabled, const char* stage) {
  if (!enabled) return {};
  return [stage] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(now).count();
    const double cpuSeconds = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    std::fprintf(stderr, "zl-trace %s %.6f %.6f\n", stage, seconds, cpuSeconds);
    std::fflush(stderr);
  };
}

// Prints `text` on standard output; the exit status says whether it got there.
int PrintAndEnd(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0;
  return std::fflush(stdout) == 0 && written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own options are answered before any toolkit starts, so --help and
  // --version need no display.
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  const zl::ProgramOptions options = zl::ReadProgramOptions(arguments);
  switch (options.action) {
    case zl::ProgramAction::PrintUsage:
      return PrintAndEnd(zl::UsageText());
    case zl::ProgramAction::PrintVersion:
      return PrintAndEnd("zephra_lund " ZL_VERSION "\n");
    case zl::ProgramAction::MissingText:
      std::fputs("zephra_lund: --message needs the text to show\n\n", stderr);
      std::fputs(zl::UsageText().c_str(), stderr);
      return zl::kExitWrongUsage;
    case zl::ProgramAction::ShowMessage:
    case zl::ProgramAction::OpenWindow:
      break;
  }
  // Past a file-size limit a write then fails with EFBIG instead of killing the
  // program mid-report: the report is cut back and the failure shown.
  std::signal(SIGXFSZ, SIG_IGN);
  const bool tracing = std::getenv("ZL_TRACE_STARTUP") != nullptr;
  if (auto started = Trace(tracing, "main")) started();

  if (!zl::StartDialogPlatform(zl::QtDialogWindows(), argc, argv)) {
    std::fputs("zephra_lund: cannot open a window: no display available\n", stderr);
    return zl::kExitNoWindow;
  }
  if (auto platformStarted = Trace(tracing, "platform-started")) platformStarted();
  if (options.action == zl::ProgramAction::ShowMessage) {
    return zl::ShowMessageWindow(options.message);
  }
  programState.seams = zl::SystemSeams();
  zl::StartupHooks hooks{Trace(tracing, "about-shown"), Trace(tracing, "about-closed"), {}};
  if (auto mainShown = Trace(tracing, "main-shown")) {
    hooks.mainShown = [mainShown](zl::DialogRecord&) { mainShown(); };
  }
  return zl::WinMain(programState, zl::kShowNormal, hooks);
}
