// Start-up, the run loop and the orderly stop.

#include "shell/shell.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "shell/station_file.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "window/main_window.h"

namespace zl {
namespace {

// A modal dialog from show to OK; what it returns is not needed.
void ShowModalDialog(DialogRecord& record, int resourceId, const std::function<void()>& shown) {
  InitDialog(resourceId, record);
  if (shown) {
    SetHandler(record, resourceId, [&shown](DialogRecord&, int, DialogEvent event) {
      if (event == DialogEvent::DialogInit) shown();
    });
  }
  ShowModal(record);
  ReleaseDialog(record);
}

}  // namespace

void RefreshClock(DialogRecord& mainWindow, ProgramState& state) {
  // One reading serves the date and time lines and the seconds, so the three
  // controls always show the same instant.
  const ClockInstant now = state.seams.readClock();
  state.dateTime = BuildDateTimeLines(now);
  const FixedText<21> localTime(std::string("Time (Local) ") +
                                std::string(LocalTimeWithSeconds(now).view()));
  SetControlText(mainWindow, IDC_LOCAL_TIME, localTime.view());
  SetControlText(mainWindow, IDC_UTC_OFFSET, state.dateTime.timeLine.Slice<22, 26>().view());
  SetControlText(mainWindow, IDC_UTC_TIME, state.dateTime.timeLine.Slice<27, 42>().view());
}

int ShowMessageWindow(std::string_view text) {
  DialogRecord dialog;
  if (!InitDialog(IDD_MESSAGE, dialog)) return kExitNoWindow;
  SetControlText(dialog, IDC_MESSAGE_TEXT, text);
  ShowModal(dialog);
  ReleaseDialog(dialog);
  return 0;
}

int WinMain(ProgramState& state, int showState, const StartupHooks& hooks) {
  DialogRecord record;

  // The about dialog, before the station file is touched.
  ShowModalDialog(record, IDD_ABOUT, hooks.aboutShown);
  if (hooks.aboutClosed) hooks.aboutClosed();

  // The station file; any defect ends the program with its status after the start-up
  // error dialog. Its cause goes to standard error as one line, and the same text
  // below the dialog's list of causes, where an observer without a terminal reads it.
  std::string cause;
  std::optional<StationRecord> station = ReadStationFile(kStationFilePath, &cause);
  if (!station) {
    std::fprintf(stderr, "zephra_lund: station file %s\n", cause.c_str());
    InitDialog(IDD_STARTUP_ERROR, record);
    SetControlText(record, IDC_STARTUP_CAUSE, LiteralControlText(cause));
    ShowModal(record);
    ReleaseDialog(record);
    return kExitStationFile;
  }
  state.station = *station;

  // The main window: record, handlers, station texts, date and time, captions.
  SetUpMainWindow(record, state);

  // Shown without waiting. Without a window the loop would wait for ever.
  if (!ShowModeless(record, showState)) {
    ReleaseDialog(record);
    std::fputs("zephra_lund: the main window could not be created\n", stderr);
    return kExitNoWindow;
  }
  if (hooks.mainShown) hooks.mainShown(record);
  SetDialogTimer(record, hooks.clockTickMilliseconds);  // the clock ticks while the window is idle

  // The run loop: the clock is refreshed for every message taken, the timer's too.
  DialogMessage message;
  int quitCode = 0;
  while (GetDialogMessage(message, quitCode)) {
    RefreshClock(record, state);
    if (TakeDialogMessage(message)) continue;
    DispatchDialogMessage(message);
  }

  // The window is gone; its record goes too.
  ReleaseDialog(record);
  return quitCode;
}

}  // namespace zl
