// Start-up wiring of the main window.

#include "window/main_window.h"

#include "resources/control_ids.h"
#include "window/handlers.h"
#include "window/observation_window.h"
#include "window/station_commands.h"

namespace zl {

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

void ReadSavedCaptions(DialogRecord& mainWindow, SavedCaptions& captions) {
  GetControlText(mainWindow, IDC_VENTILATION_TOGGLE, captions.ventilationCaption);
  GetControlText(mainWindow, IDC_TABLES_TOGGLE, captions.tablesCaption);
  GetControlText(mainWindow, IDC_REPORT_TOGGLE, captions.reportCaption);
  GetControlText(mainWindow, IDC_HUMIDITY_LABEL, captions.humidityLabel);
  GetControlText(mainWindow, IDC_PRESSURE_READING_LABEL, captions.barometerLabel);
}

bool SetUpMainWindow(DialogRecord& record, ProgramState& state) {
  // The record and its own handler.
  if (!InitDialog(IDD_MAIN_WINDOW, record)) return false;
  SetHandler(record, IDD_MAIN_WINDOW, MainWindowHandler);

  // Station texts, then the date and time pieces.
  ShowStationTexts(record, state.station);
  if (state.seams.readClock) {
    state.dateTime = BuildDateTimeLines(state.seams.readClock());
    ShowDateTimeLines(record, state.dateTime);
  }

  // The mode buttons and toggles, in registration order.
  for (const int controlId : kOptionControls) {
    SetHandler(record, controlId, [&state](DialogRecord& window, int id, DialogEvent event) {
      OptionsHandler(window, id, event, state);
    });
  }

  // The captions that carry the modes, as the template gives them.
  ReadSavedCaptions(record, state.captions);
  ShowFieldToolTips(record, state);

  // Apply and Clear; Exit keeps the default of a push button: it closes the window.
  SetHandler(record, IDC_APPLY, [&state](DialogRecord& window, int id, DialogEvent event) {
    ApplyHandler(window, id, event, state);
  });
  SetHandler(record, IDC_CLEAR, [&state](DialogRecord& window, int id, DialogEvent event) {
    ClearHandler(window, id, event, state);
  });

  // The coded groups and the station's tables: context menu, shortcut, system menu.
  AttachStationCommands(record, state);
  return true;
}

}  // namespace zl
