#include "batch_window.h"

#include "observation/observation_texts.h"
#include "shell/seams.h"
#include "shell/shell.h"
#include "resources/control_ids.h"
#include "window/handlers.h"

namespace zl::batch {

namespace {

// Makes `record` a copy of `original`, a shown window of the same template. Only the
// controls with an id are visited: the dialog layer finds no decoration control, so
// nothing can change one. Their handlers are not copied either: the layer refuses
// new handlers once a window is shown, so they are already the same; so is the index
// of ids, which InitDialog makes from the template alone. A text is copied only where
// it differs, and a string keeps its storage, so the copy allocates nothing.
// (tests/batch checks that ControlValue and DialogRecord have no field this copy
// leaves out.)
void CopyShownRecord(DialogRecord& record, const DialogRecord& original) {
  if (!original.shown || !record.shown || record.controls.size() != original.controls.size() ||
      record.dialogTemplate != original.dialogTemplate) {
    record = original;
    return;
  }
  for (std::size_t i = 0; i < record.controls.size(); ++i) {
    ControlValue& control = record.controls[i];
    const ControlValue& from = original.controls[i];
    if (from.id == kNoControlId) continue;
    if (control.text != from.text) control.text = from.text;
    control.enabled = from.enabled;
    control.hidden = from.hidden;
    control.setDuringHandler = from.setDuringHandler;
    control.enabledSetDuringHandler = from.enabledSetDuringHandler;
  }
  record.shown = original.shown;
  record.handlerDepth = original.handlerDepth;
  record.closedBy = original.closedBy;
  record.window = original.window;
  record.modal = original.modal;
  record.closing = original.closing;
}

// The program's records; the seams stay the batch window's own.
void CopyRecords(ProgramState& state, const ProgramState& original) {
  state.station = original.station;
  state.captions = original.captions;
  state.input = original.input;
  state.computed = original.computed;
  state.message = original.message;
  state.dateTime = original.dateTime;
}

std::size_t CombinationOf(HumidityElement element, BarometerMode mode, bool ventilated) {
  return (static_cast<std::size_t>(element) * 3 + static_cast<std::size_t>(mode)) * 2 +
         (ventilated ? 1 : 0);
}

int HumidityButton(HumidityElement element) {
  switch (element) {
    case HumidityElement::T_w: return IDC_WET_BULB_MODE;
    case HumidityElement::RH: return IDC_RH_MODE;
    case HumidityElement::T_dew: return IDC_DEW_POINT_MODE;
  }
  return IDC_WET_BULB_MODE;
}

int BarometerButton(BarometerMode mode) {
  switch (mode) {
    case BarometerMode::B_t: return IDC_BAROMETER_MODE;
    case BarometerMode::QFE: return IDC_QFE_MODE;
    case BarometerMode::None: return IDC_NO_BAROMETER_MODE;
  }
  return IDC_BAROMETER_MODE;
}

}  // namespace

std::string_view ShownText(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::unique_ptr<BatchWindow> OpenBatchWindow(const std::optional<StationRecord>& station,
                                             const std::string& reportPath) {
  auto window = std::make_unique<BatchWindow>();
  BatchWindow* const self = window.get();
  window->report = !reportPath.empty();

  // The seams: no beep; the row's own instant, else the computer's clock.
  PlatformSeams& seams = window->state.seams;
  seams.beep = [](int, int) {};
  seams.readClock = [self]() {
    if (self->rowInstant != nullptr) return *self->rowInstant;
    const std::time_t now = std::time(nullptr);
    if (now != self->clockSecond) {
      self->clockSecond = now;
      self->clockInstant = ClockInstantFromTime(now);
    }
    return self->clockInstant;
  };
  if (window->report) seams.reportPath = reportPath;

  // The start-up sequence after the station file: load, station texts, date and
  // time, handlers, saved captions, show.
  DialogRecord& record = window->openedRecord;
  ProgramState& state = window->openedState;
  InitDialog(IDD_MAIN_WINDOW, record);
  SetHandler(record, IDD_MAIN_WINDOW, MainWindowHandler);
  if (station) {
    state.station = *station;
    ShowStationTexts(record, *station);
  }
  state.dateTime = BuildDateTimeLines(seams.readClock());
  ShowDateTimeLines(record, state.dateTime);
  // The handlers work on the window the rows use (window->state), never on a copy.
  for (const int control : kOptionControls) {
    SetHandler(record, control, [self](DialogRecord& r, int id, DialogEvent event) {
      OptionsHandler(r, id, event, self->state);
    });
  }
  ReadSavedCaptions(record, state.captions);
  SetHandler(record, IDC_APPLY, [self](DialogRecord& r, int id, DialogEvent event) {
    ApplyHandler(r, id, event, self->state);
  });
  SetHandler(record, IDC_CLEAR, [self](DialogRecord& r, int id, DialogEvent event) {
    ClearHandler(r, id, event, self->state);
  });
  ShowModeless(record, 1);

  window->record = record;
  CopyRecords(window->state, state);
  return window;
}

void MakeFreshWindow(BatchWindow& window, const BatchRow& row) {
  FreshWindow& fresh = window.fresh[CombinationOf(row.element, row.mode, row.ventilated)];
  if (!fresh.made) {
    // Start-up, then the observer picks the modes with the window's own buttons: a
    // fresh window stands at wet bulb, barometer reading, no ventilation, no report.
    window.record = window.openedRecord;
    CopyRecords(window.state, window.openedState);
    DialogRecord& record = window.record;
    if (row.ventilated) ClickControl(record, IDC_VENTILATION_TOGGLE);
    if (row.element != HumidityElement::T_w) ClickControl(record, HumidityButton(row.element));
    if (row.mode != BarometerMode::B_t) ClickControl(record, BarometerButton(row.mode));
    if (window.report) ClickControl(record, IDC_REPORT_TOGGLE);
    for (std::size_t index = 0; index < kInputColumnCount; ++index) {
      const int control = InputColumns()[index].controlId;
      fresh.typable[index] = control != 0 && IsControlEnabled(record, control);
    }
    fresh.record = record;
    CopyRecords(fresh.state, window.state);
    fresh.made = true;
    return;
  }
  CopyShownRecord(window.record, fresh.record);
  CopyRecords(window.state, fresh.state);
}

void ProcessRow(BatchWindow& window, const BatchRow& row, RowResult& result) {
  MakeFreshWindow(window, row);
  DialogRecord& record = window.record;
  ProgramState& state = window.state;
  const FreshWindow& fresh = window.fresh[CombinationOf(row.element, row.mode, row.ventilated)];

  // The texts, into the fields that take typing. A disabled field (the barometer
  // temperature outside mode B_t, the pressure in mode None) takes none, and an
  // empty cell types nothing, so the station file's texts stay.
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    const std::string_view text = row.text[index];
    if (!fresh.typable[index] || text.empty()) continue;
    SetControlText(record, InputColumns()[index].controlId, text);
  }

  // "Apply": the handler a click on it runs, called directly. The click would only
  // add the dialog layer's bookkeeping of what to push to a screen window, which the
  // headless window has not got; the texts it leaves are the same.
  window.rowInstant = row.observedAtGiven ? &row.observedAt : nullptr;
  ApplyHandler(record, IDC_APPLY, DialogEvent::Clicked, state);
  window.rowInstant = nullptr;
  // The headless Message dialog keeps what it showed; the batch needs none of it.
  HeadlessShownDialogs().clear();

  result.accepted = state.message.IsBlank();
  result.message.assign(ShownText(state.message.view()));
  result.reportFailed =
      window.report && !result.accepted &&
      state.message == ObservationMessage(ReportWriteFailureMessage(state.seams.reportPath));

  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    std::string& shown = result.inputs[index];
    switch (static_cast<InputColumn>(index)) {
      case InputColumn::HumidityElement: shown.assign(ElementName(row.element)); continue;
      case InputColumn::BarometerMode: shown.assign(ModeName(row.mode)); continue;
      case InputColumn::Ventilated: shown.assign(row.ventilated ? "yes" : "no"); continue;
      case InputColumn::ObservedAt: shown.assign(row.text[index]); continue;
      default: break;
    }
    shown = GetControlText(record, InputColumns()[index].controlId);
  }
  const bool outputsShown = result.accepted || result.reportFailed;
  for (std::size_t index = 0; index < kOutputColumnCount; ++index) {
    std::string& shown = result.outputs[index];
    if (!outputsShown) {
      shown.clear();
      continue;
    }
    shown = GetControlText(record, OutputColumns()[index].controlId);
  }
}

}  // namespace zl::batch
