#include "batch_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "batch_row.h"
#include "columns.h"
#include "csv.h"
#include "shell/station_file.h"

namespace zl::batch {

namespace {

constexpr const char* kProgram = "zephra_lund_batch";

struct Progress {
  std::FILE* stream = nullptr;
  bool enabled = false;
  bool lineShown = false;

  // Clears the progress line before a message takes its place.
  void Interrupt() {
    if (lineShown) {
      std::fputs("\r\x1b[K", stream);
      lineShown = false;
    }
  }
  void Show(long rows, long rejected) {
    if (!enabled) return;
    std::fprintf(stream, "\r%s: %ld rows, %ld rejected", kProgram, rows, rejected);
    std::fflush(stream);
    lineShown = true;
  }
  void Finish(long rows, long rejected) {
    if (!lineShown) return;
    Show(rows, rejected);
    std::fputc('\n', stream);
    lineShown = false;
  }
};

void Complain(Progress& progress, std::FILE* errors, const std::string& text) {
  progress.Interrupt();
  std::fprintf(errors, "%s: %s\n", kProgram, text.c_str());
}

std::string Located(long line, const RowProblem& problem) {
  return Concat({"line ", std::to_string(line), problem.column.empty() ? "" : ", column ",
                 problem.column, ": ", problem.what});
}

// A malformed row: not run; the cells as given, the problem as its message.
void FillMalformed(const BatchRow& row, const std::string& message, RowResult& result) {
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    result.inputs[index].assign(row.text[index]);
  }
  for (std::string& output : result.outputs) output.clear();
  result.message = message;
  result.accepted = false;
  result.reportFailed = false;
  result.reportWanted = false;
}

// The report file must take writing before the first row runs.
bool ReportFileWritable(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

void WriteResultRow(CsvWriter& writer, const RowResult& result) {
  for (const std::string& text : result.inputs) WriteCsvField(writer, text);
  for (const std::string& text : result.outputs) WriteCsvField(writer, text);
  WriteCsvField(writer, result.message);
  EndCsvRecord(writer);
}

int RunBatch(const BatchOptions& options, const BatchStreams& streams) {
  Progress progress{streams.errors, streams.progress, false};
  std::FILE* const errors = streams.errors;

  std::optional<StationRecord> station;
  if (options.stationPath) {
    station = ReadStationFile(*options.stationPath);
    if (!station) {
      Complain(progress, errors,
               Concat({"station file ", *options.stationPath,
                       ": cannot be read or is not a valid station file"}));
      return kExitUsageOrIo;
    }
  }
  std::string reportPath;
  if (options.reportPath) {
    std::string why;
    if (!ReportFileWritable(*options.reportPath, why)) {
      Complain(progress, errors, Concat({"report file ", *options.reportPath, ": ", why}));
      return kExitUsageOrIo;
    }
    reportPath = *options.reportPath;
  }

  CsvReader reader = MakeCsvReader(streams.input);
  CsvRecord record;
  const CsvRead headerRead = ReadCsvRecord(reader, record);
  if (headerRead == CsvRead::ReadError) {
    Complain(progress, errors, Concat({streams.inputName, ": read error: ", std::strerror(errno)}));
    return kExitUsageOrIo;
  }
  if (headerRead == CsvRead::EndOfInput) {
    Complain(progress, errors, Concat({streams.inputName, ": no header row"}));
    return kExitUsageOrIo;
  }
  std::vector<std::string> headerProblems;
  const HeaderMap header = ReadHeader(record, station.has_value(), headerProblems);
  if (!headerProblems.empty()) {
    for (const std::string& problem : headerProblems) {
      Complain(progress, errors,
               Concat({streams.inputName, ": line ", std::to_string(record.startLine), ", ",
                       problem}));
    }
    Complain(progress, errors, "no row was run: the header must name the columns (see --help)");
    return kExitUsageOrIo;
  }

  RowSetup setup{station, reportPath};
  RowClock clock;
  ObservationOutcome outcome;

  CsvWriter writer = MakeCsvWriter(streams.output);
  WriteOutputHeader(writer);

  BatchRow row;
  RowResult result;
  std::vector<RowProblem> problems;
  long rows = 0;
  long rejected = 0;
  int status = kExitAllAccepted;
  for (;;) {
    const CsvRead read = ReadCsvRecord(reader, record);
    if (read == CsvRead::EndOfInput) break;
    if (read == CsvRead::ReadError) {
      Complain(progress, errors,
               Concat({streams.inputName, ": read error: ", std::strerror(errno)}));
      status = kExitUsageOrIo;
      break;
    }
    ++rows;
    problems.clear();
    ReadRow(record, header, row, problems);
    if (!problems.empty()) {
      for (const RowProblem& problem : problems) {
        Complain(progress, errors,
                 Concat({streams.inputName, ": ", Located(record.startLine, problem)}));
      }
      FillMalformed(row,
                    Concat({"Malformed input: ", Located(record.startLine, problems.front())}),
                    result);
    } else {
      ProcessRow(setup, row, clock, outcome, result);
      FinishReport(setup, result);
    }
    WriteResultRow(writer, result);
    if (!result.accepted) {
      ++rejected;
      if (status == kExitAllAccepted) status = kExitSomeRejected;
    }
    if (result.reportFailed) {
      Complain(progress, errors,
               Concat({"line ", std::to_string(record.startLine), ": report file ", reportPath,
                       " could not be written; the run stops here"}));
      status = kExitUsageOrIo;
      break;
    }
    if (writer.writeError) break;
    if (progress.enabled && rows % streams.progressEvery == 0) progress.Show(rows, rejected);
  }
  if (!FlushCsvWriter(writer)) {
    Complain(progress, errors, std::string("standard output: write error: ") +
                                   std::strerror(errno));
    status = kExitUsageOrIo;
  }
  progress.Finish(rows, rejected);
  return status;
}

int BatchMain(int argc, const char* const* argv, std::FILE* standardInput,
              std::FILE* standardOutput, std::FILE* standardError) {
  BatchOptions options;
  std::string error;
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  if (!ParseCommandLine(arguments, options, error)) {
    std::fprintf(standardError, "%s: %s\n%sTry '%s --help'.\n", kProgram, error.c_str(),
                 UsageLine().c_str(), kProgram);
    return kExitUsageOrIo;
  }
  if (options.help) {
    const std::string help = HelpText();
    std::fputs(help.c_str(), standardOutput);
    return std::fflush(standardOutput) == 0 ? kExitAllAccepted : kExitUsageOrIo;
  }
  BatchStreams streams;
  streams.output = standardOutput;
  streams.errors = standardError;
  streams.progress = ::isatty(::fileno(standardError)) == 1;
  std::FILE* opened = nullptr;
  if (options.inputPath == "-") {
    streams.input = standardInput;
    streams.inputName = "<stdin>";
  } else {
    opened = std::fopen(options.inputPath.c_str(), "rb");
    if (opened == nullptr) {
      std::fprintf(standardError, "%s: %s: %s\n", kProgram, options.inputPath.c_str(),
                   std::strerror(errno));
      return kExitUsageOrIo;
    }
    streams.input = opened;
    streams.inputName = options.inputPath;
  }
  const int status = RunBatch(options, streams);
  if (opened != nullptr) std::fclose(opened);
  return status;
}

}  // namespace zl::batch
