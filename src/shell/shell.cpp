// Start-up, the run loop and the orderly stop.

#include "shell/shell.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "shell/station_file.h"
#include "resources/control_ids.h"
#include "window/handlers.h"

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

void MainWindowHandler(DialogRecord&, int, DialogEvent event) {
  if (event == DialogEvent::DialogDestroyed) PostQuitMessage(0);
}

void ShowStationTexts(DialogRecord& mainWindow, const StationRecord& station) {
  SetControlText(mainWindow, IDC_LOCATION, station.nameText.view());
  SetControlText(mainWindow, IDC_ELEVATION, station.elevationText.view());
  SetControlText(mainWindow, IDC_LATITUDE_DEGREES, station.latitudeDegreesText.view());
  SetControlText(mainWindow, IDC_LATITUDE_MINUTES, station.latitudeMinutesText.view());
  SetControlText(mainWindow, IDC_LONGITUDE_DEGREES, station.longitudeDegreesText.view());
  SetControlText(mainWindow, IDC_LONGITUDE_MINUTES, station.longitudeMinutesText.view());
}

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

void ReadSavedCaptions(DialogRecord& mainWindow, SavedCaptions& captions) {
  GetControlText(mainWindow, IDC_VENTILATION_TOGGLE, captions.ventilationCaption);
  GetControlText(mainWindow, IDC_TABLES_TOGGLE, captions.tablesCaption);
  GetControlText(mainWindow, IDC_REPORT_TOGGLE, captions.reportCaption);
  GetControlText(mainWindow, IDC_HUMIDITY_LABEL, captions.humidityLabel);
  GetControlText(mainWindow, IDC_PRESSURE_READING_LABEL, captions.barometerLabel);
}

int WinMain(ProgramState& state, int showState, const StartupHooks& hooks) {
  DialogRecord record;

  // 1. The about dialog, before the station file is touched.
  ShowModalDialog(record, IDD_ABOUT, hooks.aboutShown);
  if (hooks.aboutClosed) hooks.aboutClosed();

  // 2. The station file; any defect ends the program after the start-up error dialog.
  std::optional<StationRecord> station = ReadStationFile();
  if (!station) {
    ShowModalDialog(record, IDD_STARTUP_ERROR, {});
    return 0;
  }
  state.station = *station;

  // 3.-4. The main window's record and its own handler.
  InitDialog(IDD_MAIN_WINDOW, record);
  SetHandler(record, IDD_MAIN_WINDOW, MainWindowHandler);

  // 5.-6. Station texts, then the date and time pieces.
  ShowStationTexts(record, state.station);
  state.dateTime = BuildDateTimeLines(state.seams.readClock());
  ShowDateTimeLines(record, state.dateTime);

  // 7. The mode buttons and toggles, in registration order.
  for (int controlId : kOptionControls) {
    SetHandler(record, controlId, [&state](DialogRecord& window, int id, DialogEvent event) {
      OptionsHandler(window, id, event, state);
    });
  }

  // 8. The captions that carry the modes, as the resource gives them.
  ReadSavedCaptions(record, state.captions);

  // Apply and Clear; Exit keeps the default of a push button: it closes the window.
  SetHandler(record, IDC_APPLY, [&state](DialogRecord& window, int id, DialogEvent event) {
    ApplyHandler(window, id, event, state);
  });
  SetHandler(record, IDC_CLEAR, [&state](DialogRecord& window, int id, DialogEvent event) {
    ClearHandler(window, id, event, state);
  });

  // 9. Shown without waiting. Without a window the loop would wait for ever.
  if (!ShowModeless(record, showState)) {
    ReleaseDialog(record);
    std::fputs("zephra_lund: the main window could not be created\n", stderr);
    return kExitNoWindow;
  }
  if (hooks.mainShown) hooks.mainShown(record);

  // 10. The run loop: the clock is refreshed for every message taken.
  DialogMessage message;
  int quitCode = 0;
  while (GetDialogMessage(message, quitCode)) {
    RefreshClock(record, state);
    if (TakeDialogMessage(message)) continue;
    DispatchDialogMessage(message);
  }

  // 11. The window is gone; its record goes too.
  ReleaseDialog(record);
  return quitCode;
}

}  // namespace zl
