// "Apply" in the main window: the texts go to the observation core, its decisions come
// back into the controls, and the failure is shown as the observer sees it.

#include "window/observation_window.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "fields/windows_1256.h"
#include "observation/coded_groups.h"
#include "observation/observation_core.h"
#include "observation/report_archive.h"
#include "observation/observation_texts.h"
#include "observation/report_file.h"
#include "resources/control_ids.h"
#include "window/handlers.h"

namespace zl {

namespace {

// The failure report: beep, the message line, then the Message dialog until closed.
// The reason behind the message, where the run gave one, is the message line's
// tooltip; the dialog shows it below the message.
void ReportFailure(DialogRecord& window, ProgramState& state) {
  if (state.seams.beep) {
    state.seams.beep(500, 300);
  }
  SetControlText(window, IDC_MESSAGE_LINE, state.message.view());
  DialogRecord messageDialog;
  InitDialog(IDD_MESSAGE, messageDialog);
  SetControlText(messageDialog, IDC_MESSAGE_TEXT, state.message.view());
  SetControlText(messageDialog, IDC_MESSAGE_REASON,
                 LiteralControlText(GetControlTooltip(window, IDC_MESSAGE_LINE)));
  ShowModal(messageDialog);
  ReleaseDialog(messageDialog);
}

// Every text the result shows goes into its control, by the core's table.
void ShowResult(DialogRecord& mainWindow, const ObservationResult& result) {
  for (const ShownFieldInfo& info : kShownFields) {
    const ShownText& shown = result[info.field];
    if (shown.shown) {
      SetControlText(mainWindow, info.controlId, shown.text());
    }
  }
}

}  // namespace

void ShowDateTimeLines(DialogRecord& mainWindow, const DateTimeLines& lines) {
  ObservationResult result;
  ShowDateTime(lines, result);
  ShowResult(mainWindow, result);
}

void ProcessObservation(DialogRecord& mainWindow, ProgramState& state) {
  std::array<std::string, kTypedFieldCount> typed;
  ObservationRequest request;
  for (std::size_t index = 0; index < kTypedFieldCount; ++index) {
    const auto field = static_cast<TypedField>(index);
    typed[index] = GetControlText(mainWindow, InfoOf(ShownOf(field)).controlId);
    request.typed[index] = typed[index];
  }
  request.modes = ModesFrom(state.captions);
  request.records = {state.station, state.captions, state.input, state.computed};
  if (state.seams.readClock) {
    request.clock = state.seams.readClock();
  }

  SetControlTooltip(mainWindow, IDC_MESSAGE_LINE, "");  // a reason holds for its own run
  ObservationOutcome outcome;
  ApplyObservation(request, outcome);
  ShowResult(mainWindow, outcome.result);
  state.station = outcome.records.station;
  state.captions = outcome.records.captions;
  state.input = outcome.records.input;
  state.computed = outcome.records.computed;
  state.message = outcome.message;
  if (outcome.dateTimeMade) {
    state.dateTime = outcome.dateTime;
  }
  // The station pressure this Apply expected, once the elevation and dry bulb it rests
  // on were accepted: the pressure field's tooltip states it.
  if (outcome.Accepted() || outcome.failedField > TypedField::DryBulb) {
    state.expectedPressure = ExpectedPressure{state.computed.expectedPressure,
                                              state.station.elevation, state.input.dryBulb};
    ShowFieldToolTips(mainWindow, state);
  }
  if (!outcome.Accepted()) {
    if (!outcome.reason.empty()) {
      // The message keeps its wording; the reason goes to standard error and to the
      // message line's tooltip.
      std::fprintf(stderr, "zephra_lund: %s\n", Utf8From1256(outcome.reason).c_str());
      SetControlTooltip(mainWindow, IDC_MESSAGE_LINE, outcome.reason);
    }
    ReportFailure(mainWindow, state);
    // Ready to be typed again.
    FocusControl(mainWindow, InfoOf(ShownOf(outcome.failedField)).controlId);
    return;
  }
  // The coded groups, the tendency from this station's report of 3 hours before, if
  // the report file holds one (read before this observation's own report is added).
  // A file there that cannot be read gives no tendency, and its reason on standard
  // error.
  // A lock another program holds is waited for with the window still answering its
  // messages: by the lookup (Windows keeps others from reading the locked bytes), and
  // by the append, with Apply disabled meanwhile.
  AppendWait wait = state.seams.reportWait;
  wait.pause = [&mainWindow](std::chrono::milliseconds pause) {
    WaitAnswering(mainWindow, static_cast<int>(pause.count()));
  };
  std::string unread;
  // With this station's reports of 2 hours and 1 hour before there too, the
  // tendency's characteristic follows the hourly curve.
  const EarlierPressures earlier =
      FindEarlierPressures(state.seams.reportPath, ReportStationOf(state.station),
                           UtcMinuteOf(request.clock.utc), &unread, wait);
  if (!unread.empty()) {
    std::fprintf(stderr, "zephra_lund: report file %s: %s; no pressure tendency\n",
                 state.seams.reportPath.c_str(), unread.c_str());
  }
  const std::optional<std::int32_t> earlierQfe =
      earlier.threeHours ? std::optional<std::int32_t>(earlier.threeHours->qfeTenths)
                         : std::nullopt;
  CodedGroups groups = MakeCodedGroups(outcome.result, CodedValuesOf(outcome.records),
                                       state.station.codes, earlierQfe);
  if (earlierQfe && earlier.twoHours && earlier.oneHour) {
    SetTendency(groups, ShownQfeTenths(outcome.result), earlierQfe,
                HourlyBetween{earlier.twoHours->qfeTenths, earlier.oneHour->qfeTenths});
  }
  groups.header = MessageHeader(state.station.codes, request.clock.utc);
  state.codedGroupLines = CodedGroupLines(groups);
  state.codedGroupReasons = SolidusReasonLines(groups);
  state.codedGroupsUtc = request.clock.utc;
  state.lastAcceptedQfe = state.computed.qfe;
  if (!outcome.reportWanted) return;
  SetControlEnabled(mainWindow, IDC_APPLY, false);
  std::string reason;
  const bool appended = AppendToFile(state.seams.reportPath, outcome.report, &reason, wait);
  SetControlEnabled(mainWindow, IDC_APPLY, true);
  if (!appended) {
    // The results stay in the window; the toggle stays on for the next Apply. The
    // message keeps its wording; the reason goes to standard error and to the
    // message line's tooltip.
    std::fprintf(stderr, "zephra_lund: report file %s: %s\n", state.seams.reportPath.c_str(),
                 reason.c_str());
    state.message = ObservationMessage(ReportWriteFailureMessage(state.seams.reportPath));
    SetControlTooltip(mainWindow, IDC_MESSAGE_LINE, reason);
    ReportFailure(mainWindow, state);
  }
}

}  // namespace zl
