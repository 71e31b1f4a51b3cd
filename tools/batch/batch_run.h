#pragma once
// The whole run of zephra_lund_batch over one input stream.

#include <cstdio>
#include <string>
#include <string_view>

#include "command_line.h"

namespace zl::batch {

inline constexpr int kExitAllAccepted = 0;
inline constexpr int kExitSomeRejected = 1;
inline constexpr int kExitUsageOrIo = 2;

struct BatchStreams {
  std::FILE* input = nullptr;
  std::string inputName;  // for messages: the path, or "<stdin>"
  std::FILE* output = nullptr;
  std::FILE* errors = nullptr;
  bool progress = false;  // a progress line on `errors` (a terminal)
  long progressEvery = 10000;
};

struct RowResult;
struct CsvWriter;
// One output row: `head`, the fields the row's run wrote (the input columns, the
// nineteen outputs with the three humidity columns after other_humidity_2), then the
// message. With `codes`, the three columns of the coded groups follow (empty when
// not coded).
void WriteResultRow(CsvWriter& writer, const RowResult& result, std::string_view head,
                    bool codes = false);

// Reads the station file and the CSV, runs every row, writes the CSV; returns the
// exit status. Messages go to streams.errors.
int RunBatch(const BatchOptions& options, const BatchStreams& streams);

// The program: parses the arguments, opens the input, runs.
int BatchMain(int argc, const char* const* argv, std::FILE* standardInput,
              std::FILE* standardOutput, std::FILE* standardError);

}  // namespace zl::batch
