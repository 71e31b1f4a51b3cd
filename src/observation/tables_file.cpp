// Writing the tables files beside the report file.

#include "observation/tables_file.h"

#include <cmath>
#include <string>
#include <string_view>

#include "fields/fields.h"
#include "formulas/pressure.h"
#include "observation/replace_file.h"

namespace zl {

std::string BesideReportFile(const std::string& reportPath, std::string_view name) {
  const std::size_t slash = reportPath.find_last_of("/\\");
  std::string path = slash == std::string::npos ? std::string() : reportPath.substr(0, slash + 1);
  path += name;
  return path;
}

TablesFilesOutcome WriteTablesFiles(const std::string& reportPath, const TablesRequest& request,
                                    DetailTable detail) {
  TablesFilesOutcome outcome;
  outcome.textPath = BesideReportFile(reportPath, kTablesFileName);
  outcome.csvPath = BesideReportFile(reportPath, kTablesCsvFileName);

  const PsychrometricTables tables = ComputeTables(request);
  std::string text;
  outcome.pages = WriteTablesText(tables, text, detail);
  std::string csv;
  WriteTablesCsv(tables, csv);

  PendingReplacement pendingText;
  PendingReplacement pendingCsv;
  if (!WriteBesideFile(outcome.textPath, text, pendingText, &outcome.error)) {
    outcome.failedPath = outcome.textPath;
    return outcome;
  }
  if (!WriteBesideFile(outcome.csvPath, csv, pendingCsv, &outcome.error)) {
    outcome.failedPath = outcome.csvPath;
    DiscardReplacement(pendingText);
    return outcome;
  }
  if (!CommitReplacement(pendingText, &outcome.error)) {
    outcome.failedPath = outcome.textPath;
    DiscardReplacement(pendingCsv);
    return outcome;
  }
  if (!CommitReplacement(pendingCsv, &outcome.error)) {
    outcome.failedPath = outcome.csvPath;
    return outcome;
  }
  outcome.written = true;
  return outcome;
}

bool WindowTablesPressure(const StationRecord& station, float lastAcceptedQfe,
                          float& pressure) {
  // The standard atmosphere's surface temperature, C.
  constexpr float kStandardSurfaceTemperature = 15.0F;
  const float qfe =
      IsNotAvailable(lastAcceptedQfe)
          ? ExpectedStationPressure(station.latitudeDegrees, station.latitudeMinutes,
                                    station.elevation, kStandardSurfaceTemperature)
          : lastAcceptedQfe;
  return ReadTablesPressure(WholeHectopascalText(qfe).view(), pressure);
}

namespace {

// `text` cut to the dialog's line width; a long folder keeps its end.
std::string Fitted(std::string text) {
  if (text.size() > kTablesDialogLineWidth) text.resize(kTablesDialogLineWidth);
  return text;
}

std::string FittedFolder(std::string_view label, std::string_view folder) {
  const std::size_t room = kTablesDialogLineWidth - label.size();
  std::string text(label);
  if (folder.size() > room) {
    text += "...";
    text += folder.substr(folder.size() - (room - 3));
  } else {
    text += folder;
  }
  return text;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TablesDialogText DescribeTablesOutcome(const TablesFilesOutcome& outcome,
                                       const TablesRequest& request, std::string_view folder) {
  if (!outcome.written) {
    return {Fitted("Not written: " + FileName(outcome.failedPath)),
            Fitted("Reason: " + outcome.error),
            "The earlier tables files are as they were."};
  }
  FixedText<5> pressure;
  WriteFields(pressure.span(), ParseLayout("I5"),
              {static_cast<std::int32_t>(std::lround(request.stationPressure))});
  const std::string pages = std::to_string(outcome.pages);
  std::string first = "Written: ";
  first += kTablesFileName;
  first += " (";
  first += pages;
  first += outcome.pages == 1 ? " page) and " : " pages) and ";
  first += kTablesCsvFileName;
  std::string third = "Station pressure";
  third += pressure.view();
  third += request.ventilation == ScreenVentilation::Ventilated ? " hPa, screen ventilated"
                                                                 : " hPa, screen not ventilated";
  return {Fitted(first), FittedFolder("Folder: ", folder), Fitted(third)};
}

}  // namespace zl
