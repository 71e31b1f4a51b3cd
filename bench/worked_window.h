#pragma once
// A main window as start-up leaves it, with the worked station and observation typed
// in (mode QFE, wet bulb), at 13 December 2026 14:05:09 local (10:35:09 UTC): what
// the benchmarks of an Apply start from.

#include <string>
#include <string_view>

#include "dialog/dialog.h"
#include "observation/observation.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "window/main_window.h"
#include "worked_typing.h"

namespace zl::bench {

inline ClockInstant WorkedClock() {
  return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
}

inline void PrepareMainWindow(DialogRecord& window, ProgramState& state,
                              const std::string& report) {
  state.seams.readClock = [] { return WorkedClock(); };
  state.seams.beep = [](int, int) {};
  state.seams.reportPath = report;
  SetUpMainWindow(window, state);
  worked::TypeStation([&](int id, std::string_view text) { SetControlText(window, id, text); });
  OptionsHandler(window, IDC_QFE_MODE, DialogEvent::Clicked, state);
  SetControlText(window, IDC_T_12H_PREVIOUS, worked::kT12hPrevious);
  SetControlText(window, IDC_DRY_BULB, worked::kDryBulb);
  SetControlText(window, IDC_HUMIDITY_VALUE, worked::kWetBulb);
  SetControlText(window, IDC_PRESSURE_READING, worked::kQfe);
}

}  // namespace zl::bench
