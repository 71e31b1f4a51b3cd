#pragma once
// "Apply" in the main window: the window's side of the observation core.

#include "calendar/date_time_lines.h"
#include "dialog/dialog.h"
#include "observation/observation.h"

namespace zl {

// Reads the main window's eleven input fields, runs the observation core, writes back
// what it decided in the same order; on failure beeps, shows the message on the
// message line and in the Message dialog; on success appends the report when the
// report toggle is on. Leaves the outcome in state.message (all blanks on success).
void ProcessObservation(DialogRecord& mainWindow, ProgramState& state);

// Sets the eight date and time controls from `lines`.
void ShowDateTimeLines(DialogRecord& mainWindow, const DateTimeLines& lines);

}  // namespace zl
