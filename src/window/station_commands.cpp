// The main window's commands: the coded groups dialog, the station's tables and the
// temperature 12 hours earlier from the report file.

#include "window/station_commands.h"

#include <array>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "fields/windows_1256.h"
#include "observation/report_archive.h"
#include "observation/tables_file.h"
#include "resources/control_ids.h"

namespace zl {

namespace {

using CommandAction = void (*)(DialogRecord& mainWindow, const ProgramState& state);

void ShowCodedGroups(DialogRecord& /*mainWindow*/, const ProgramState& state) {
  DialogRecord dialog;
  if (SetUpCodedGroupsDialog(dialog, state)) ShowModal(dialog);
  ReleaseDialog(dialog);
}

void WriteStationTables(DialogRecord& /*mainWindow*/, const ProgramState& state) {
  DialogRecord dialog;
  if (WriteTablesAndSetUpDialog(dialog, state)) ShowModal(dialog);
  ReleaseDialog(dialog);
}

void FillT12FromReport(DialogRecord& mainWindow, const ProgramState& state) {
  const T12Lookup lookup = LookUpT12(state);
  if (lookup.reason.empty()) {
    SetControlText(mainWindow, IDC_T_12H_PREVIOUS, lookup.dryBulb);
    FocusControl(mainWindow, IDC_T_12H_PREVIOUS);
    return;
  }
  DialogRecord dialog;
  if (InitDialog(IDD_MESSAGE, dialog)) {
    SetControlText(dialog, IDC_MESSAGE_TEXT, kNoT12FromReport);
    SetControlText(dialog, IDC_MESSAGE_REASON, lookup.reason);
    ShowModal(dialog);
  }
  ReleaseDialog(dialog);
}

// One row per command, in menu order. The texts are UTF-8.
struct StationCommand {
  int commandId;
  std::string_view name;
  std::string_view text;
  char shortcutKey;
  CommandAction action;
};

constexpr StationCommand kStationCommands[] = {
    {IDM_CODED_GROUPS, "IDM_CODED_GROUPS", "&Coded groups\u2026", kCodedGroupsKey,
     ShowCodedGroups},
    {IDM_STATION_TABLES, "IDM_STATION_TABLES", "Station &tables\u2026", 0, WriteStationTables},
    {IDM_T12_FROM_REPORT, "IDM_T12_FROM_REPORT", "T12 from the &report file", kT12FromReportKey,
     FillT12FromReport},
};

// The folder of the report file, as the tables dialog names it, in the program's text:
// on Windows from the system's UTF-16 name (the current folder's, which may hold any
// letter: a user name in Persian), elsewhere from the UTF-8 bytes of the name. A
// letter the code page lacks shows as '?'.
std::string ReportFolder(const std::string& reportPath) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(reportPath, error);
  if (error) path = reportPath;
#ifdef _WIN32
  return Utf16To1256(path.parent_path().u16string(), Yeh::AsArabic).bytes;
#else
  return Utf8To1256(path.parent_path().string(), Yeh::AsArabic).bytes;
#endif
}

// Writes the station's tables beside the report file and says in the dialog's three
// lines what happened.
void WriteTablesIntoDialog(DialogRecord& dialog, const ProgramState& state, DetailTable detail) {
  TablesRequest request;
  request.stationName = state.station.name;
  request.elevation = state.station.elevation;
  request.ventilation = ScreenVentilationFrom(state.captions);
  TablesFilesOutcome outcome;
  if (WindowTablesPressure(state.station, state.lastAcceptedQfe, request.stationPressure)) {
    outcome = WriteTablesFiles(state.seams.reportPath, request, detail);
  } else {
    outcome.failedPath = BesideReportFile(state.seams.reportPath, kTablesFileName);
    outcome.error = "the station pressure lies outside 500 to 1060 hPa";
  }
  const TablesDialogText text =
      DescribeTablesOutcome(outcome, request, ReportFolder(state.seams.reportPath));
  SetControlText(dialog, IDC_TABLES_LINE_1, text[0]);
  SetControlText(dialog, IDC_TABLES_LINE_2, text[1]);
  SetControlText(dialog, IDC_TABLES_LINE_3, text[2]);
}

}  // namespace

std::string ObservationTimeLine(const ClockReading& utc) {
  const ClockReading minute = RoundToMinute(utc);
  std::array<char, 64> line{};
  std::snprintf(line.data(), line.size(), "Observation of %04d-%02d-%02d %02d:%02d UTC",
                static_cast<int>(minute.year), static_cast<int>(minute.month),
                static_cast<int>(minute.day), static_cast<int>(minute.hour),
                static_cast<int>(minute.minute));
  return line.data();
}

bool AttachStationCommands(DialogRecord& mainWindow, ProgramState& state) {
  std::vector<DialogCommand> commands;
  for (const StationCommand& row : kStationCommands) {
    commands.push_back(DialogCommand{row.commandId, std::string(row.name), std::string(row.text),
                                     row.shortcutKey});
  }
  return SetDialogCommands(mainWindow, commands,
                           [&state](DialogRecord& window, int id, DialogEvent event) {
                             StationCommandHandler(window, id, event, state);
                           });
}

void StationCommandHandler(DialogRecord& mainWindow, int commandId, DialogEvent event,
                           ProgramState& state) {
  if (event != DialogEvent::Clicked) return;
  for (const StationCommand& row : kStationCommands) {
    if (row.commandId == commandId) {
      row.action(mainWindow, state);
      return;
    }
  }
}

T12Lookup LookUpT12(const ProgramState& state) {
  T12Lookup lookup;
  const std::string& path = state.seams.reportPath;
  const std::int64_t now = UtcMinuteOf(state.seams.readClock().utc);
  std::string unread;
  const std::optional<ArchivedDryBulb> found =
      FindDryBulb12HoursBefore(path, ReportStationOf(state.station), now, &unread);
  if (found) {
    lookup.dryBulb = found->text;
  } else if (!unread.empty()) {
    lookup.reason = "the report file could not be read: ";
    lookup.reason += unread;
  } else if (std::error_code error; !std::filesystem::exists(path, error)) {
    lookup.reason = "there is no report file";
  } else {
    lookup.reason = "no report of this station 12 hours \xB1 10 minutes earlier";
  }
  return lookup;
}

bool SetUpCodedGroupsDialog(DialogRecord& dialog, const ProgramState& state) {
  if (!InitDialog(IDD_CODED_GROUPS, dialog)) return false;
  const std::string& lines = state.codedGroupLines;
  if (lines.empty()) {
    SetControlText(dialog, IDC_CODED_GROUPS_TEXT, kNoObservationYet);
    SetControlEnabled(dialog, IDC_COPY, false);
    return true;
  }
  // Shown without the line feed that ends the last line, so no empty line follows it.
  const auto withoutLastLineFeed = [](std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    return text;
  };
  SetControlText(dialog, IDC_CODED_GROUPS_TIME, ObservationTimeLine(state.codedGroupsUtc));
  SetControlText(dialog, IDC_CODED_GROUPS_TEXT, withoutLastLineFeed(lines));
  SetControlText(dialog, IDC_CODED_GROUPS_REASONS, withoutLastLineFeed(state.codedGroupReasons));
  SetHandler(dialog, IDC_COPY, [lines](DialogRecord&, int, DialogEvent event) {
    if (event == DialogEvent::Clicked) SetClipboardText(lines);
  });
  return true;
}

bool WriteTablesAndSetUpDialog(DialogRecord& dialog, const ProgramState& state) {
  if (!InitDialog(IDD_STATION_TABLES, dialog)) return false;
  WriteTablesIntoDialog(dialog, state, DetailTable::LeftOut);
  // The check box writes them again, with or without the detail table as it now shows.
  SetHandler(dialog, IDC_TABLES_DETAIL, [&state](DialogRecord& record, int, DialogEvent event) {
    if (event != DialogEvent::Clicked) return;
    WriteTablesIntoDialog(record, state,
                          IsControlChecked(record, IDC_TABLES_DETAIL) ? DetailTable::Written
                                                                      : DetailTable::LeftOut);
  });
  return true;
}

}  // namespace zl
