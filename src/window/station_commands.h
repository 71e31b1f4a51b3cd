#pragma once
// The main window's own commands, beyond its buttons: the coded groups of the last
// accepted Apply, and the station's psychrometric tables. Both are entries of the
// window's context menu (right mouse button; on Windows also its system menu); the
// coded groups also come with Ctrl+G.

#include <string>
#include <string_view>

#include "dialog/dialog.h"
#include "observation/observation.h"

namespace zl {

// What the coded groups dialog shows before any accepted Apply.
inline constexpr std::string_view kNoObservationYet =
    "No observation yet: the groups come with the first accepted Apply.";

// Gives the main window its commands (each working on `state`, which must outlive the
// record). Before the window is shown.
bool AttachStationCommands(DialogRecord& mainWindow, ProgramState& state);

// The handler of the commands: IDM_CODED_GROUPS, IDM_STATION_TABLES; other ids and
// events do nothing.
void StationCommandHandler(DialogRecord& mainWindow, int commandId, DialogEvent event,
                           ProgramState& state);

// The line above the groups: the observation's UTC date and time, to the minute as its
// report has it ("Observation of 2026-12-13 10:35 UTC").
std::string ObservationTimeLine(const ClockReading& utc);

// The coded groups dialog filled from `state`: the observation's UTC time, its lines
// and why groups are in solidi; or kNoObservationYet (wrapped, whole) with Copy
// disabled. Copy puts the lines on the clipboard. Not yet shown.
bool SetUpCodedGroupsDialog(DialogRecord& dialog, const ProgramState& state);

// Writes the station's tables beside the report file, for the pressure of the last
// accepted Apply (or the station's expected one before any) and the screen the
// ventilation toggle shows, without the detail table, and fills the tables dialog with
// what happened. Its check box IDC_TABLES_DETAIL writes them again, with the detail
// table while it is ticked, and says so in the same lines. Nothing of the main window
// or the report changes. Not yet shown; `state` must outlive the dialog.
bool WriteTablesAndSetUpDialog(DialogRecord& dialog, const ProgramState& state);

}  // namespace zl
