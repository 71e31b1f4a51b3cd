#pragma once
// One observation row through the observation core, as an observer would make it in
// a freshly opened main window: the modes picked, the texts typed into the fields
// that take typing, "Apply" pressed, and the fields read back.

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "columns.h"
#include "observation/coded_groups.h"
#include "observation/observation_core.h"

namespace zl::batch {

// What every row starts from: the station file's texts in the station fields (empty
// without one) and whether accepted rows append their report.
struct RowSetup {
  std::optional<StationRecord> station;
  std::string reportPath;  // empty: no report
  bool codes = false;      // make the coded groups of accepted rows
  bool Report() const { return !reportPath.empty(); }
};

struct RowResult {
  std::array<std::string, kInputColumnCount> inputs;   // as the window shows them
  // The results without their trailing blanks; empty when rejected.
  std::array<ShownText, kOutputColumnCount> outputs;
  std::array<ShownText, kHumidityColumnCount> humidities;  // as HumidityColumns()
  std::string message;                                  // empty when accepted
  bool accepted = false;
  bool reportFailed = false;  // accepted by the checks, but the report was not written
  // The 31 lines of an accepted row when a report is wanted; written by the caller.
  bool reportWanted = false;
  std::string report;
  // The coded groups of an accepted row when asked for, the tendency still 5////
  // (the writer fills it in from earlier rows), with what the tendency needs.
  bool coded = false;
  CodedGroups codes;
  std::optional<std::int32_t> qfeTenths;
  std::optional<std::int64_t> utcMinute;  // of observed_at
};

// The clock of rows without observed_at: the computer's clock, read once a second.
struct RowClock {
  std::time_t second = -1;
  ClockInstant instant{};
};

// What one thread keeps from row to row: the clock, and the request and outcome of
// the core, whose storage is reused. The request's records other than the station
// and the captions are those of a fresh window, which the core never changes, so
// they are made once.
struct RowWorkspace {
  RowClock clock;
  ObservationRequest request = [] {
    ObservationRequest fresh;
    fresh.showDateTime = false;
    return fresh;
  }();
  ObservationOutcome outcome;
};

// Runs one row through the core. The report is composed into result.report but not
// written: the caller appends the reports of many rows together (see MarkReportFailed).
void ProcessRow(const RowSetup& setup, const BatchRow& row, RowWorkspace& work,
                RowResult& result);

// A row whose report was not written: it shows the window's report message, as the
// window does after a failed append, and is no longer accepted.
void MarkReportFailed(const RowSetup& setup, RowResult& result);

}  // namespace zl::batch
