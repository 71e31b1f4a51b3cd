#pragma once
// The command line of zephra_lund_batch and its help text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zl::batch {

// How the window shows a value that is not available.
inline constexpr const char* kWindowNotAvailable = "******";

struct BatchOptions {
  std::string inputPath = "-";  // "-": standard input
  std::optional<std::string> stationPath;
  std::optional<std::string> reportPath;
  std::optional<std::string> checkReportPath;  // check this report file, run nothing
  bool help = false;
  unsigned jobs = 0;  // threads that run rows; 0: one per core
  bool codes = false;  // add the coded groups' columns
  // Append no report that the report file already holds (same station and time).
  bool resume = false;
  // --standard-level: send 4a3hhh for this level (hPa) whatever the station file asks.
  std::optional<std::int32_t> standardLevel;
  // Fill an empty t12 cell from the dry bulb of the same station's earlier accepted
  // row of 12 hours before.
  bool t12FromRows = false;
  std::string notAvailable = kWindowNotAvailable;  // written for a value not available
  // --tables: the station's psychrometric tables instead of rows.
  bool tables = false;
  std::optional<std::string> pressure;    // as typed into the pressure field
  std::optional<std::string> ventilated;  // "yes" or "no", any letter case
  bool csv = false;                       // the CSV form of the tables
  bool detail = false;                    // the pages end with the detail table
  // How long an append waits for another program that holds the report file, or
  // for a process to read a FIFO, before the run stops.
  unsigned waitSeconds = 60;
};

// Fills `options` from the arguments after the program name. False with `error`
// set for an unknown option, a missing option value, more than one FILE, or
// --check-report together with anything that runs rows, or --tables without
// --station and --pressure or with anything of a run of rows.
bool ParseCommandLine(std::span<const char* const> arguments, BatchOptions& options,
                      std::string& error);

std::string UsageLine();
std::string HelpText();

}  // namespace zl::batch
