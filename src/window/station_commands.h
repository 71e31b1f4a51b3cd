#pragma once
// The main window's own commands, beyond its buttons: the coded groups of the last
// accepted Apply, the station's psychrometric tables, and T12 from the report file.
// All are entries of the window's context menu (right mouse button; on Windows also
// its system menu); the coded groups also come with Ctrl+G, T12 with Ctrl+T.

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

// What T12 from the report file says when it finds no temperature.
inline constexpr std::string_view kNoT12FromReport =
    "No temperature 12 hours earlier in the report file";

// The temperature 12 hours earlier from the report file: the dry bulb of this station's
// whole report whose UTC time lies 12 hours +- 10 minutes before the clock's time now,
// chosen by the tendency's rule (observation/report_archive.h); else why there is
// none ("there is no report file", "no report of this station 12 hours \xB1 10
// minutes earlier", or why the file could not be read), in the window's code page.
struct T12Lookup {
  std::string dryBulb;  // as the report shows it: "12.0"
  std::string reason;   // empty when found
};
T12Lookup LookUpT12(const ProgramState& state);

// The handler of the commands: IDM_CODED_GROUPS, IDM_STATION_TABLES,
// IDM_T12_FROM_REPORT (fills T At 12 Hours Previous from LookUpT12, or shows the
// Message dialog with the reason; Apply does not run); other ids and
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
