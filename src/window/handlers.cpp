// The main window's behaviour: mode buttons relabel, clear and enable their rows,
// toggles flip their captions, Apply runs the observation, Clear empties it.

#include "window/handlers.h"

#include <iterator>
#include <string_view>

#include "observation/field_tooltips.h"
#include "observation/observation_texts.h"
#include "observation/shown_fields.h"
#include "resources/control_ids.h"

namespace zl {

namespace {

// Humidity element buttons: the label and the five texts that follow it.
struct HumidityModeRow {
  int controlId;
  std::string_view humidityLabel;
  std::string_view humidityUnit;
  std::string_view otherHumidity1Label;
  std::string_view otherHumidity2Label;
  std::string_view otherHumidity2Unit;
};

constexpr HumidityModeRow kHumidityModes[] = {
    {IDC_WET_BULB_MODE, kWetBulbLabel, "c", "Dew Point Temperature", "Relative Humidity    ",
     "%"},
    {IDC_RH_MODE, kRelativeHumidityLabel, "%", "Dew Point Temperature", "Wet Bulb Temperature",
     "c"},
    {IDC_DEW_POINT_MODE, kDewPointLabel, "c", "Wet Bulb Temperature ", "Relative Humidity    ",
     "%"},
};

// One row of the window that a barometer mode handles. An empty `value` control
// means none; `clear` sets the value to a single blank.
struct BarometerRowState {
  int labelControl;
  int unitControl;
  int valueControl;
  std::string_view label;  // the text to show; " " for a blank label
  std::string_view unit;
  bool clear;
  bool enabled;
};

struct BarometerModeRows {
  int controlId;
  std::string_view barometerLabel;
  BarometerRowState rows[4];
};

// "Blank" labels and units are set to a single blank. The pressure input's label is
// the barometer label itself.
constexpr BarometerModeRows kBarometerModes[] = {
    {IDC_BAROMETER_MODE,
     kBarometerLabel,
     {{IDC_BAROMETER_TEMPERATURE_LABEL, IDC_BAROMETER_TEMPERATURE_UNIT, IDC_BAROMETER_TEMPERATURE,
       "T At The Barometer", "c", false, true},
      {IDC_PRESSURE_READING_LABEL, IDC_PRESSURE_READING_UNIT, IDC_PRESSURE_READING,
       kBarometerLabel, "hpa", false, true},
      {IDC_BAROMETER_CORRECTION_LABEL, IDC_BAROMETER_CORRECTION_UNIT, IDC_BAROMETER_CORRECTION,
       "Correction  ( QFE )", "hpa", false, true},
      {IDC_STATION_PRESSURE_LABEL, IDC_STATION_PRESSURE_UNIT, IDC_STATION_PRESSURE,
       "Pressure    ( QFE )", "hpa", false, true}}},
    {IDC_QFE_MODE,
     kQfeLabel,
     {{IDC_BAROMETER_TEMPERATURE_LABEL, IDC_BAROMETER_TEMPERATURE_UNIT, IDC_BAROMETER_TEMPERATURE,
       " ", " ", true, false},
      {IDC_PRESSURE_READING_LABEL, IDC_PRESSURE_READING_UNIT, IDC_PRESSURE_READING, kQfeLabel,
       "hpa", false, true},
      {IDC_BAROMETER_CORRECTION_LABEL, IDC_BAROMETER_CORRECTION_UNIT, IDC_BAROMETER_CORRECTION,
       " ", " ", true, false},
      {IDC_STATION_PRESSURE_LABEL, IDC_STATION_PRESSURE_UNIT, IDC_STATION_PRESSURE, " ", " ",
       true, false}}},
    {IDC_NO_BAROMETER_MODE,
     kNoBarometerLabel,
     {{IDC_BAROMETER_TEMPERATURE_LABEL, IDC_BAROMETER_TEMPERATURE_UNIT, IDC_BAROMETER_TEMPERATURE,
       " ", " ", true, false},
      {IDC_PRESSURE_READING_LABEL, IDC_PRESSURE_READING_UNIT, IDC_PRESSURE_READING, " ", " ",
       true, false},
      {IDC_BAROMETER_CORRECTION_LABEL, IDC_BAROMETER_CORRECTION_UNIT, IDC_BAROMETER_CORRECTION,
       " ", " ", true, false},
      {IDC_STATION_PRESSURE_LABEL, IDC_STATION_PRESSURE_UNIT, IDC_STATION_PRESSURE,
       "Computed   QFE     ", "hpa", true, true}}},
};

// The 25 controls that Clear empties, in order.
constexpr int kClearedControls[] = {
    IDC_T_12H_PREVIOUS,     IDC_DRY_BULB,          IDC_HUMIDITY_VALUE,
    IDC_BAROMETER_TEMPERATURE, IDC_PRESSURE_READING, IDC_BAROMETER_CORRECTION,
    IDC_STATION_PRESSURE,   IDC_QNH_HPA,           IDC_QNH_INHG,
    IDC_QFF,                IDC_H850_SGPM,         IDC_OTHER_HUMIDITY_1,
    IDC_VAPOUR_PRESSURE,    IDC_OTHER_HUMIDITY_2,  IDC_H850_METRES,
    IDC_SPECIFIC_HUMIDITY,  IDC_ABSOLUTE_HUMIDITY, IDC_MIXING_RATIO,
    IDC_VIRTUAL_TEMPERATURE, IDC_AIR_DENSITY,      IDC_DEW_POINT_DEPRESSION,
    IDC_FROST_POINT,        IDC_SATURATION_DEFICIT, IDC_GRAVITY,
    IDC_MESSAGE_LINE,
};
static_assert(std::size(kClearedControls) == 25);

// A toggle flips between two captions: read what the window shows, compare with the
// first value (off) over the full width, set the other one and show it. Its checked
// state, which screen readers announce, says the same: on with the second caption.
template <std::size_t N>
void FlipToggle(DialogRecord& window, int controlId, FixedText<N>& caption,
                std::string_view first, std::string_view second) {
  GetControlText(window, controlId, caption);
  caption = caption == first ? FixedText<N>(second) : FixedText<N>(first);
  SetControlText(window, controlId, caption.view());
  SetControlChecked(window, controlId, caption == second);
}

void SelectHumidityElement(DialogRecord& window, ProgramState& state,
                           const HumidityModeRow& row) {
  state.captions.humidityLabel = row.humidityLabel;
  SetControlText(window, IDC_HUMIDITY_LABEL, state.captions.humidityLabel.view());
  SetControlText(window, IDC_HUMIDITY_UNIT, row.humidityUnit);
  SetControlText(window, IDC_OTHER_HUMIDITY_1_LABEL, row.otherHumidity1Label);
  SetControlText(window, IDC_OTHER_HUMIDITY_2_LABEL, row.otherHumidity2Label);
  SetControlText(window, IDC_OTHER_HUMIDITY_2_UNIT, row.otherHumidity2Unit);
  SetControlText(window, IDC_OTHER_HUMIDITY_1, " ");
  SetControlText(window, IDC_OTHER_HUMIDITY_2, " ");
  ShowFieldToolTips(window, state);
}

void SelectBarometerMode(DialogRecord& window, ProgramState& state,
                         const BarometerModeRows& mode) {
  state.captions.barometerLabel = mode.barometerLabel;
  for (const BarometerRowState& row : mode.rows) {
    SetControlText(window, row.labelControl, row.label);
    SetControlText(window, row.unitControl, row.unit);
    if (row.clear) {
      SetControlText(window, row.valueControl, " ");
    }
    SetControlEnabled(window, row.valueControl, row.enabled);
  }
  ShowFieldToolTips(window, state);
}

}  // namespace

void ShowFieldToolTips(DialogRecord& mainWindow, const ProgramState& state) {
  const HumidityElement element = HumidityElementFrom(state.captions);
  const BarometerMode mode = BarometerModeFrom(state.captions);
  for (const FieldRule& rule : kFieldRules) {
    SetControlTooltip(mainWindow, InfoOf(ShownOf(rule.field)).controlId,
                      FieldToolTip(rule.field, element, mode, state.expectedPressure));
  }
}

void OptionsHandler(DialogRecord& mainWindow, int controlId, DialogEvent /*event*/,
                    ProgramState& state) {
  SavedCaptions& captions = state.captions;
  switch (controlId) {
    case IDC_VENTILATION_TOGGLE:
      FlipToggle(mainWindow, controlId, captions.ventilationCaption, kNotVentilatedCaption,
                 kVentilatedCaption);
      return;
    case IDC_REPORT_TOGGLE:
      FlipToggle(mainWindow, controlId, captions.reportCaption, kDiscardReportCaption,
                 kSaveReportCaption);
      return;
    case IDC_TABLES_TOGGLE:
      FlipToggle(mainWindow, controlId, captions.tablesCaption, kDiscardTablesCaption,
                 kCreateTablesCaption);
      return;
    default:
      break;
  }
  for (const HumidityModeRow& row : kHumidityModes) {
    if (row.controlId == controlId) {
      SelectHumidityElement(mainWindow, state, row);
      return;
    }
  }
  for (const BarometerModeRows& mode : kBarometerModes) {
    if (mode.controlId == controlId) {
      SelectBarometerMode(mainWindow, state, mode);
      return;
    }
  }
}

void ApplyHandler(DialogRecord& mainWindow, int /*controlId*/, DialogEvent event,
                  ProgramState& state) {
  if (event != DialogEvent::Clicked) {
    return;
  }
  ProcessObservation(mainWindow, state);
  SavedCaptions& captions = state.captions;
  if (state.message.IsBlank() && captions.reportCaption == kSaveReportCaption) {
    captions.reportCaption = kDiscardReportCaption;
    SetControlText(mainWindow, IDC_REPORT_TOGGLE, captions.reportCaption.view());
    SetControlChecked(mainWindow, IDC_REPORT_TOGGLE, false);
  }
  captions.tablesCaption = kDiscardTablesCaption;
  SetControlText(mainWindow, IDC_TABLES_TOGGLE, captions.tablesCaption.view());
  SetControlChecked(mainWindow, IDC_TABLES_TOGGLE, false);
}

void ClearHandler(DialogRecord& mainWindow, int /*controlId*/, DialogEvent event,
                  ProgramState& /*state*/) {
  if (event != DialogEvent::Clicked) {
    return;
  }
  for (const int controlId : kClearedControls) {
    SetControlText(mainWindow, controlId, " ");
  }
}

}  // namespace zl
