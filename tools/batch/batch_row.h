#pragma once
// One observation row through the observation core, as an observer would make it in
// a freshly opened main window: the modes picked, the texts typed into the fields
// that take typing, "Apply" pressed, and the fields read back.

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "check_report.h"
#include "columns.h"
#include "command_line.h"
#include "observation/coded_groups.h"
#include "observation/observation_core.h"
#include "t12_history.h"

namespace zl::batch {

// What every row starts from: the station file's texts in the station fields (empty
// without one), whether accepted rows append their report, and how the output is
// written.
struct RowSetup {
  std::optional<StationRecord> station;
  std::string reportPath;  // empty: no report
  bool codes = false;      // make the coded groups of accepted rows
  // --resume: the reports the report file held at the start; an accepted row whose
  // report is among them appends none.
  const ReportKeys* reportsPresent = nullptr;
  std::string notAvailable = kWindowNotAvailable;  // written for a result not available
  // --t12-from-rows: the dry bulbs of the accepted rows of the whole input
  // (t12_history.h), kept in the first pass and only looked up in the second.
  T12History* t12History = nullptr;
  char separator = ',';    // of the output
  char decimalMark = '.';  // of the output's numbers
  StationCodes stationCodes;  // the station file's, with --standard-level applied
  // Only what the tendency takes of a row (the first pass of --codes): whether it is
  // accepted, its station, time and pressure; no output record, no groups.
  bool pressuresOnly = false;
  bool Report() const { return !reportPath.empty(); }
};

// A row after its run, as the writer needs it. The output record's fields before the
// message are written by the thread that ran the row; the message and the coded
// groups follow when the rows are written in order, as the report append and the
// tendency from the input's other rows decide them.
struct RowResult {
  // The input columns as the window shows them, the results (empty when rejected) and
  // the humidity columns: `headSize` bytes from `headStart` on in the heads of the
  // row's RowsOutput.
  std::size_t headStart = 0;
  std::size_t headSize = 0;
  std::string message;  // empty when accepted
  bool accepted = false;
  bool reportFailed = false;  // accepted by the checks, but the report was not written
  // An accepted row's report is wanted; its 31 lines went to the report buffer of the
  // caller (see ProcessRow).
  bool reportWanted = false;
  bool reportPresent = false;  // its report was already in the file (--resume): none appended
  // The coded groups of an accepted row when asked for, the tendency still 5////
  // (the writer fills it in from the input's other rows), with what the tendency
  // needs: the station (its name and place as written) and the time.
  bool coded = false;
  CodedGroups codes;
  std::optional<std::int32_t> qfeTenths;
  std::optional<std::int64_t> utcMinute;  // of observed_at
  std::string stationKey;
  // With --t12-from-rows (RowSetup::t12History), the dry bulb as an accepted row
  // shows it, without blanks.
  std::string dryBulbText;
};

// What the rows of a block write, one row after the other: the start of each row's
// output record, and the reports of the accepted rows. The storage is reused from
// block to block.
struct RowsOutput {
  std::string heads;  // the first `headsUsed` bytes
  std::size_t headsUsed = 0;
  std::string reports;

  void Clear() {
    headsUsed = 0;
    reports.clear();
  }
  std::string_view HeadOf(const RowResult& result) const {
    return {heads.data() + result.headStart, result.headSize};
  }
};

// The clock of rows without observed_at: the computer's clock, read once a second.
struct RowClock {
  std::time_t second = -1;
  ClockInstant instant{};
};

// What one thread keeps from row to row: the clock, and the request and outcome of
// the core, whose storage is reused. The request's records other than the captions
// are those of a fresh window (with the station file's station), which the core
// never changes, so they are made once, with the first row: a workspace serves the
// rows of one setup's station.
struct RowWorkspace {
  RowClock clock;
  ObservationRequest request = [] {
    ObservationRequest fresh;
    fresh.showDateTime = false;
    return fresh;
  }();
  bool stationSet = false;  // the request holds the setup's station
  ObservationOutcome outcome;
  // The UTF-8 of input texts that hold more than ASCII.
  std::array<std::string, kInputColumnCount> utf8;
};

// Runs one row through the core and writes the start of its output record to
// `output`. An accepted row's report is appended to output.reports (not to the file):
// the caller appends the reports of many rows together (see MarkReportFailed).
void ProcessRow(const RowSetup& setup, const BatchRow& row, RowWorkspace& work,
                RowResult& result, RowsOutput& output);

// A row that could not be read: not run; the cells as given, the problem as its message.
void FillMalformed(const RowSetup& setup, const BatchRow& row, std::string message,
                   RowResult& result, RowsOutput& output);

// A row whose report was not written: it shows the window's report message, as the
// window does after a failed append, and is no longer accepted.
void MarkReportFailed(const RowSetup& setup, RowResult& result);

}  // namespace zl::batch
