#pragma once
// The program's entry: the about dialog, the station file, the main window and the
// run loop.

#include <functional>
#include <string_view>

#include "dialog/dialog.h"
#include "observation/observation.h"
#include "window/main_window.h"

namespace zl {

// The show state of a window shown normally.
inline constexpr int kShowNormal = 1;

// Exit status when no window can be made (no display).
inline constexpr int kExitNoWindow = 2;
// Exit status after the start-up error dialog: the station file could not be used.
inline constexpr int kExitStationFile = 3;

// Period of the main window's timer message, which keeps the clock's seconds going.
inline constexpr int kClockTickMilliseconds = 1000;

// Optional observers of the start-up (timing traces, tests); each may be empty.
// The clock's timer period is a seam as well: a test runs it fast.
struct StartupHooks {
  std::function<void()> aboutShown;   // the about dialog's window exists (DialogInit)
  std::function<void()> aboutClosed;  // its OK was pressed
  std::function<void(DialogRecord&)> mainShown;  // the main window is shown
  int clockTickMilliseconds = kClockTickMilliseconds;
};

// Start-up, run loop and stop. Reads the station file relative to the current
// directory. Returns the exit status: 0, kExitStationFile after the start-up error
// dialog, or kExitNoWindow when the main window cannot be made.
int WinMain(ProgramState& state, int showState, const StartupHooks& hooks = {});

// The per-message clock refresh: rebuilds state.dateTime from the clock seam, shows
// the local time with seconds, the UTC offset and the UTC time.
void RefreshClock(DialogRecord& mainWindow, ProgramState& state);

// The Message dialog alone, showing `text` (one line in the program's 8-bit text)
// until its OK: how the program says something when asked from the command line.
// Returns 0, or kExitNoWindow when the dialog cannot be made.
int ShowMessageWindow(std::string_view text);

}  // namespace zl
