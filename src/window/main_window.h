#pragma once
// The main window as start-up leaves it: record, handlers, station texts, date and
// time, captions. One wiring for the program, the tests and the benchmarks.

#include "dialog/dialog.h"
#include "observation/observation.h"

namespace zl {

// Loads the main window's record from its template and attaches its own handler,
// shows state.station's texts and the date and time of state.seams.readClock, attaches
// the mode buttons, toggles, Apply, Clear and the window's commands (all working on
// `state`, which must outlive the record) and reads the captions into state.captions.
// Not yet shown. False when the template cannot be loaded.
bool SetUpMainWindow(DialogRecord& record, ProgramState& state);

// The main window's own handler (registered under 101): posts the quit message
// with code 0 when the window is destroyed, ignores everything else.
void MainWindowHandler(DialogRecord& record, int controlId, DialogEvent event);

// The station's display texts into the six station fields.
void ShowStationTexts(DialogRecord& mainWindow, const StationRecord& station);

// The five captions that carry the modes, read back from the window's controls.
void ReadSavedCaptions(DialogRecord& mainWindow, SavedCaptions& captions);

}  // namespace zl
