#pragma once
// The main window's behaviour: the mode buttons and toggles, Apply and Clear.

#include "dialog/dialog.h"
#include "observation/observation.h"
#include "resources/control_ids.h"
#include "window/observation_window.h"

namespace zl {

void OptionsHandler(DialogRecord& mainWindow, int controlId, DialogEvent event,
                    ProgramState& state);
void ApplyHandler(DialogRecord& mainWindow, int controlId, DialogEvent event,
                  ProgramState& state);
void ClearHandler(DialogRecord& mainWindow, int controlId, DialogEvent event,
                  ProgramState& state);

// Each typed field's tooltip: what it holds, its unit and its accepted range, the
// humidity and pressure fields' by the modes the captions hold; the pressure field's
// with the station pressure the last Apply expected (state.expectedPressure).
void ShowFieldToolTips(DialogRecord& mainWindow, const ProgramState& state);

// The nine mode buttons and toggles, in registration order.
inline constexpr int kOptionControls[] = {
    IDC_VENTILATION_TOGGLE, IDC_TABLES_TOGGLE, IDC_REPORT_TOGGLE,
    IDC_WET_BULB_MODE,      IDC_RH_MODE,       IDC_DEW_POINT_MODE,
    IDC_BAROMETER_MODE,     IDC_QFE_MODE,      IDC_NO_BAROMETER_MODE};

}  // namespace zl
