#pragma once
// The main window's behaviour: the mode buttons and toggles, Apply and Clear.

#include "dialog/dialog.h"
#include "observation/observation.h"

namespace zl {

void OptionsHandler(DialogRecord& mainWindow, int controlId, DialogEvent event,
                    ProgramState& state);
void ApplyHandler(DialogRecord& mainWindow, int controlId, DialogEvent event,
                  ProgramState& state);
void ClearHandler(DialogRecord& mainWindow, int controlId, DialogEvent event,
                  ProgramState& state);

// The nine mode buttons and toggles, in registration order.
inline constexpr int kOptionControls[] = {1069, 1071, 1070, 1035, 1036, 1037, 1038, 1039, 1040};

}  // namespace zl
