#include "batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "batch_row.h"
#include "check_report.h"
#include "observation/report_file.h"
#include "columns.h"
#include "csv.h"
#include "observation/report_archive.h"
#include "report_target.h"
#include "shell/station_file.h"
#include "tables_command.h"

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

// The station pressures of every accepted row of the input, by station and UTC minute,
// for the tendency of each row, chosen by the rule of the report archive
// (observation/report_archive.h), the rows standing for the reports in the order they
// are written. They are gathered in a first pass over the whole input, so a row's
// partner may stand anywhere in it: rows in any time order give the tendency they give
// in time order. 24 bytes a row with a time and a measured pressure.
struct TendencyHistory {
  struct Kept {
    std::int64_t minute = 0;
    std::uint64_t order = 0;  // of writing
    std::int32_t qfeTenths = 0;
  };
  std::map<std::string, std::vector<Kept>, std::less<>> stations;  // each by minute, then order
  std::uint64_t rowsKept = 0;

  // Keeps the pressure of an accepted row (in input order). A row without a measured
  // pressure (mode None) or without observed_at gives none.
  void Add(const RowResult& result) {
    if (!result.coded || !result.accepted || !result.utcMinute || !result.qfeTenths) return;
    auto station = stations.find(result.stationKey);
    if (station == stations.end()) station = stations.emplace(result.stationKey, std::vector<Kept>()).first;
    station->second.push_back(Kept{*result.utcMinute, ++rowsKept, *result.qfeTenths});
  }
  // Once every row is added.
  void Sort() {
    for (auto& [key, kept] : stations) {
      std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.minute != b.minute ? a.minute < b.minute : a.order < b.order;
      });
    }
  }
  // The kept row of a station the rule chooses at `offset` minutes before `minute`;
  // none when there is none.
  static const Kept* Partner(const std::vector<Kept>& kept, std::int64_t minute,
                             std::int64_t offset) {
    const auto byMinute = [](const Kept& k, std::int64_t m) { return k.minute < m; };
    const Kept* chosen = nullptr;
    for (auto at = std::lower_bound(kept.begin(), kept.end(),
                                    minute - offset - kTendencyToleranceMinutes, byMinute);
         at != kept.end() && at->minute <= minute - offset + kTendencyToleranceMinutes; ++at) {
      if (chosen == nullptr ||
          TakesOverAt(at->minute, at->order > chosen->order, chosen->minute, minute, offset)) {
        chosen = &*at;
      }
    }
    return chosen;
  }

  // Fills in the row's tendency from the row of the input that the rule chooses; with
  // the rows of 2 hours and 1 hour before too, the characteristic follows the hourly
  // curve.
  void Fill(RowResult& result) const {
    if (!result.coded || !result.utcMinute || !result.qfeTenths) return;
    const auto station = stations.find(result.stationKey);
    if (station == stations.end()) return;
    const std::vector<Kept>& kept = station->second;
    const std::int64_t minute = *result.utcMinute;
    const Kept* earlier = Partner(kept, minute, kTendencyMinutes);
    if (earlier == nullptr) return;
    const Kept* twoHours = Partner(kept, minute, 2 * kHourlyMinutes);
    const Kept* oneHour = Partner(kept, minute, kHourlyMinutes);
    std::optional<HourlyBetween> between;
    if (twoHours != nullptr && oneHour != nullptr) {
      between = HourlyBetween{twoHours->qfeTenths, oneHour->qfeTenths};
    }
    SetTendency(result.codes, result.qfeTenths, earlier->qfeTenths, between);
  }
};

// Rows are read, run and written a chunk at a time: memory stays the same however
// many rows come, and the chunk is large enough that the threads' start is lost in it.
constexpr std::size_t kChunkRows = 4096;

struct PendingRow {
  CsvRecord record;
  BatchRow row;
  std::vector<RowProblem> problems;
  RowResult result;
};

// What one thread keeps from row to row.
using RowWorker = RowWorkspace;

std::size_t JobCount(const BatchOptions& options) {
  if (options.jobs > 0) return options.jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

// --t12-from-rows: an accepted row with an empty t12 cell runs again, its output and
// report taken back first, with the dry bulb of its row 12 hours before from the whole
// input's (the first pass), when there is one. The t12 cell is read by the dry bulb's
// own rule (range and layouts), and no other check reads it, so the row is accepted
// again and shows the same dry bulb.
void FillT12FromRows(const RowSetup& setup, RowWorker& worker, PendingRow& pending,
                     RowsOutput& output, std::size_t headsBefore, std::size_t reportsBefore) {
  const RowResult& result = pending.result;
  if (!result.accepted || !result.utcMinute) return;
  std::string_view& t12 = pending.row.text[static_cast<std::size_t>(InputColumn::T12)];
  if (!t12.empty()) return;
  const std::string* earlier = setup.t12History->Find(result.stationKey, *result.utcMinute);
  if (earlier == nullptr) return;
  output.headsUsed = headsBefore;
  output.reports.resize(reportsBefore);
  t12 = *earlier;
  ProcessRow(setup, pending.row, worker, pending.result, output);
  t12 = {};
}

// Runs a block of rows, which write to `output`.
void RunRows(const RowSetup& setup, const HeaderMap& header, RowWorker& worker,
             std::span<PendingRow> rows, RowsOutput& output) {
  output.Clear();
  for (PendingRow& pending : rows) {
    pending.problems.clear();
    ReadRow(pending.record, header, pending.row, pending.problems);
    if (!pending.problems.empty()) {
      FillMalformed(setup, pending.row,
                    Concat({"Malformed input: ",
                            Located(pending.record.startLine, pending.problems.front())}),
                    pending.result, output);
      continue;
    }
    const std::size_t headsBefore = output.headsUsed;
    const std::size_t reportsBefore = output.reports.size();
    ProcessRow(setup, pending.row, worker, pending.result, output);
    if (setup.t12History != nullptr) {
      FillT12FromRows(setup, worker, pending, output, headsBefore, reportsBefore);
    }
  }
}

// Runs a block of rows for the first pass alone, through the very run of the output,
// without a report: the rows that can give the tendency a pressure (with observed_at
// and a barometer) and, with --t12-from-rows, those that can give a dry bulb (with
// observed_at, in any barometer mode).
void GatherRows(const RowSetup& setup, const HeaderMap& header, RowWorker& worker,
                std::span<PendingRow> rows, RowsOutput& output) {
  output.Clear();
  for (PendingRow& pending : rows) {
    pending.problems.clear();
    pending.result.coded = false;
    pending.result.accepted = false;
    ReadRow(pending.record, header, pending.row, pending.problems);
    if (!pending.problems.empty() || !pending.row.observedAtGiven ||
        (pending.row.mode == BarometerMode::None && setup.t12History == nullptr)) {
      continue;
    }
    ProcessRow(setup, pending.row, worker, pending.result, output);
  }
}

// The rows of one chunk, shared by the threads that run them: each takes the next
// block of rows until none is left, so a thread that was busy elsewhere simply
// takes fewer blocks.
constexpr std::size_t kBlockRows = 64;
struct ChunkWork {
  std::span<PendingRow> rows;
  std::span<RowsOutput> blockOutputs;  // what each block writes
  std::atomic<std::size_t> next{0};
  bool gather = false;  // for the first pass alone (GatherRows)
};

void RunBlocks(const RowSetup& setup, const HeaderMap& header, RowWorker& worker,
               ChunkWork& work) {
  for (;;) {
    const std::size_t begin = work.next.fetch_add(kBlockRows, std::memory_order_relaxed);
    if (begin >= work.rows.size()) return;
    (work.gather ? GatherRows : RunRows)(setup, header, worker,
            work.rows.subspan(begin, std::min(kBlockRows, work.rows.size() - begin)),
            work.blockOutputs[begin / kBlockRows]);
  }
}

// A chunk of records as read, then run, then written.
struct Chunk {
  std::vector<PendingRow> rows = std::vector<PendingRow>(kChunkRows);
  // What the rows write, a buffer for each block of kBlockRows rows.
  static_assert(kChunkRows % kBlockRows == 0);
  std::vector<RowsOutput> blockOutputs = std::vector<RowsOutput>(kChunkRows / kBlockRows);
  std::size_t count = 0;
  bool inputEnds = false;   // no record follows this chunk
  bool readFailed = false;  // the input failed after these records
  std::string readProblem;  // why, for the message
};

std::string RecordTooLongProblem(const CsvRecord& record) {
  return Concat({"line ", std::to_string(record.startLine),
                 ": the line does not end within 64 MiB; nothing after it is read"});
}

// Rows whose cells are all empty, as spreadsheets write them after the last row:
// no observation, so not run; counted for the summary.
struct SkippedRows {
  long count = 0;
  long firstLine = 0;
};

bool EveryCellEmpty(const CsvRecord& record) {
  if (record.problem.kind != CsvProblemKind::None) return false;
  for (std::size_t index = 0; index < record.StoredCount(); ++index) {
    if (!record.Field(index).empty()) return false;
  }
  return true;
}

void ReadChunk(CsvReader& reader, Chunk& chunk, SkippedRows& skipped) {
  chunk.count = 0;
  chunk.inputEnds = false;
  chunk.readFailed = false;
  while (chunk.count < chunk.rows.size()) {
    CsvRecord& record = chunk.rows[chunk.count].record;
    const CsvRead read = ReadCsvRecord(reader, record);
    if (read == CsvRead::Record && EveryCellEmpty(record)) {
      if (skipped.count++ == 0) skipped.firstLine = record.startLine;
      continue;
    }
    if (read == CsvRead::EndOfInput) {
      chunk.inputEnds = true;
      return;
    }
    if (read == CsvRead::ReadError || read == CsvRead::RecordTooLong) {
      chunk.readProblem = read == CsvRead::ReadError
                              ? Concat({"read error: ", std::strerror(errno)})
                              : RecordTooLongProblem(chunk.rows[chunk.count].record);
      chunk.readFailed = true;
      chunk.inputEnds = true;
      return;
    }
    ++chunk.count;
  }
}

bool IsRegularFile(std::FILE* file) {
  struct stat info {};
  return ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads the rest of an input that can be read again for the decimal marks of its
// number cells, into header.marks, and goes back to where it was: false (nothing
// noted) for anything but a regular file (a pipe, a terminal). Stops early once both
// marks are seen, and at a line too long, which the run itself reports.
bool ScanDecimalMarks(const CsvReader& reader, HeaderMap& header) {
  if (!IsRegularFile(reader.file)) return false;
  std::fpos_t position{};
  if (std::fgetpos(reader.file, &position) != 0) return false;
  CsvReader ahead = reader;
  CsvRecord record;
  while (!header.marks.Both() && ReadCsvRecord(ahead, record) == CsvRead::Record) {
    NoteDecimalMarks(record, header, header.marks);
  }
  std::clearerr(reader.file);
  if (std::fsetpos(reader.file, &position) != 0) {
    header.marks = {};
    return false;
  }
  return true;
}

// Runs the rows of `work` on this thread and one helper for each other worker.
void RunChunk(const RowSetup& setup, const HeaderMap& header, std::vector<RowWorker>& workers,
              ChunkWork& work) {
  std::vector<std::jthread> helpers;
  if (work.rows.size() > kBlockRows) {
    helpers.reserve(workers.size() - 1);
    for (std::size_t helper = 1; helper < workers.size(); ++helper) {
      helpers.emplace_back([&setup, &header, &workers, &work, helper] {
        RunBlocks(setup, header, workers[helper], work);
      });
    }
  }
  RunBlocks(setup, header, workers[0], work);
}

// The first pass of --codes and --t12-from-rows: the rows from `reader` on, run for
// the pressures the tendency takes, kept in `history`, and for the dry bulbs t12
// takes, kept in setup.t12History when set; `chunk` is used for them.
void GatherTendencies(CsvReader reader, const RowSetup& setup, const HeaderMap& header,
                      std::vector<RowWorker>& workers, Chunk& chunk, TendencyHistory& history) {
  RowSetup quiet = setup;
  quiet.reportPath.clear();
  quiet.reportsPresent = nullptr;
  quiet.pressuresOnly = true;
  SkippedRows skipped;
  do {
    ReadChunk(reader, chunk, skipped);
    ChunkWork work;
    work.rows = std::span(chunk.rows.data(), chunk.count);
    work.blockOutputs = chunk.blockOutputs;
    work.gather = true;
    RunChunk(quiet, header, workers, work);
    for (std::size_t index = 0; index < chunk.count; ++index) {
      const RowResult& result = chunk.rows[index].result;
      history.Add(result);
      if (setup.t12History != nullptr && result.accepted && result.utcMinute) {
        setup.t12History->Keep(result.stationKey, *result.utcMinute, result.dryBulbText);
      }
    }
  } while (!chunk.inputEnds);
  history.Sort();
}

// An input that cannot be read twice (a pipe, a terminal), kept whole in a temporary
// file for the two passes of `option` (--codes or --t12-from-rows); nothing, with
// `why`, when it cannot be.
std::FILE* KeepWholeInput(std::FILE* input, std::string_view option, std::string& why) {
  std::FILE* kept = std::tmpfile();
  if (kept == nullptr) {
    why = Concat({"no temporary file for the input (", option, " reads it twice): ",
                  std::strerror(errno)});
    return nullptr;
  }
  std::vector<char> block(std::size_t{1} << 20);
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), input);
    if (got > 0 && std::fwrite(block.data(), 1, got, kept) != got) {
      why = Concat({"temporary file for the input: write error: ", std::strerror(errno)});
      std::fclose(kept);
      return nullptr;
    }
    if (got < block.size()) break;
  }
  if (std::ferror(input) != 0) {
    why = Concat({"read error: ", std::strerror(errno)});
    std::fclose(kept);
    return nullptr;
  }
  if (std::fflush(kept) != 0 || std::fseek(kept, 0, SEEK_SET) != 0) {
    why = Concat({"temporary file for the input: write error: ", std::strerror(errno)});
    std::fclose(kept);
    return nullptr;
  }
  return kept;
}

std::string Counted(long count, std::string_view one, std::string_view many) {
  return Concat({std::to_string(count), " ", count == 1 ? one : many});
}

// "<stdin>: 5 rows read, 3 accepted, 1 rejected, 1 skipped, 3 reports appended": every
// data row read is accepted, rejected or skipped (all its cells empty).
std::string SummaryLine(const std::string& inputName, long rows, long rejected, long skipped,
                        long reportsAppended) {
  return Concat({inputName, ": ", Counted(rows + skipped, "row", "rows"), " read, ",
                 std::to_string(rows - rejected), " accepted, ", std::to_string(rejected),
                 " rejected, ", std::to_string(skipped), " skipped, ",
                 Counted(reportsAppended, "report", "reports"), " appended"});
}

}  // namespace

void WriteResultRow(CsvWriter& writer, const RowResult& result, std::string_view head,
                    bool codes) {
  std::size_t most = 1U + head.size() + 1U + MostCsvFieldBytes(result.message.size());
  if (codes) {
    most += MostCsvFieldBytes(result.codes.synop.size()) +
            MostCsvFieldBytes(result.codes.synop555.size()) +
            MostCsvFieldBytes(result.codes.metar.size());
  }
  CsvRecordOut out = BeginCsvRecord(writer, most);
  PutCsvFields(out, head);
  PutCsvField(out, result.message);
  if (codes) {
    const bool coded = result.coded && result.accepted;
    PutCsvField(out, coded ? std::string_view(result.codes.synop) : std::string_view());
    PutCsvField(out, coded ? std::string_view(result.codes.synop555) : std::string_view());
    PutCsvField(out, coded ? std::string_view(result.codes.metar) : std::string_view());
  }
  EndCsvRecord(writer, out);
}

int RunBatch(const BatchOptions& options, const BatchStreams& streams) {
  Progress progress{streams.errors, streams.progress, false};
  std::FILE* const errors = streams.errors;
  long rows = 0;
  long rejected = 0;
  long reportsAppended = 0;
  SkippedRows skipped;
  // The run's end: after a run that rejected or skipped a row, or whose status is not
  // 0, one summary line on standard error, terminal or not.
  const auto finish = [&](int status) {
    if (status != kExitAllAccepted || rejected > 0 || skipped.count > 0) {
      Complain(progress, errors, SummaryLine(streams.inputName, rows, rejected, skipped.count,
                                             reportsAppended));
    }
    return status;
  };

  std::optional<StationRecord> station;
  if (options.stationPath) {
    // The same cause line as the window prints: the path and what is wrong.
    std::string cause;
    station = ReadStationFile(*options.stationPath, &cause);
    if (!station) {
      Complain(progress, errors, Concat({"station file ", cause}));
      return finish(kExitUsageOrIo);
    }
  }
  // The waits for the report file: told on standard error after a second, given up
  // after --wait seconds.
  AppendWait reportWait;
  reportWait.lockLimit = std::chrono::seconds(options.waitSeconds);
  reportWait.readerLimit = reportWait.lockLimit;
  reportWait.notice = [&progress, errors](const std::string& what) {
    Complain(progress, errors, what);
  };
  std::string reportPath;
  ReportHold reportHold;
  ReportKeys reportsPresent;  // --resume
  if (options.reportPath) {
    // The reports would grow the input while it is read, or mix with the CSV.
    if (IsSameFile(*options.reportPath, streams.input)) {
      Complain(progress, errors,
               Concat({"report file ", *options.reportPath, ": is the input file ",
                       streams.inputName, "; give the reports a file of their own"}));
      return finish(kExitUsageOrIo);
    }
    if (IsSameFile(*options.reportPath, streams.output)) {
      Complain(progress, errors,
               Concat({"report file ", *options.reportPath,
                       ": is standard output, where the CSV goes; give the reports a file "
                       "of their own"}));
      return finish(kExitUsageOrIo);
    }
    std::string why;
    // --resume: the reports already in the file are not appended again. Read before
    // anything waits on the file: one that is no regular file is refused at once.
    if (options.resume && !ReadReportKeys(*options.reportPath, reportsPresent, why)) {
      Complain(progress, errors, Concat({"report file ", *options.reportPath, ": ", why}));
      return kExitUsageOrIo;
    }
    if (!PrepareReportFile(*options.reportPath, reportHold, why, reportWait)) {
      Complain(progress, errors, Concat({"report file ", *options.reportPath, ": ", why}));
      return finish(kExitUsageOrIo);
    }
    reportPath = *options.reportPath;
  }

  // --codes and --t12-from-rows read the input twice, the rows for the tendency and t12
  // first: an input that cannot be read again is kept whole in a temporary file, and
  // read from there as through a pipe.
  const bool twoPasses = options.codes || options.t12FromRows;
  const bool inputKept = twoPasses && !IsRegularFile(streams.input);
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> keptInput;
  if (inputKept) {
    std::string why;
    keptInput.reset(
        KeepWholeInput(streams.input, options.codes ? "--codes" : "--t12-from-rows", why));
    if (!keptInput) {
      Complain(progress, errors, Concat({streams.inputName, ": ", why}));
      return finish(kExitUsageOrIo);
    }
  }
  CsvReader reader = MakeCsvReader(inputKept ? keptInput.get() : streams.input);
  const std::optional<char> separator = DetectSeparator(StartCsvReader(reader));
  if (!separator) {
    Complain(progress, errors,
             Concat({streams.inputName, ": line 1: no known column name found with ", kSeparatorsTried,
                     " as the separator (all three tried); read as comma-separated"}));
  }
  reader.separator = separator.value_or(',');
  CsvRecord record;
  const CsvRead headerRead = ReadCsvRecord(reader, record);
  if (headerRead == CsvRead::ReadError) {
    Complain(progress, errors, Concat({streams.inputName, ": read error: ", std::strerror(errno)}));
    return finish(kExitUsageOrIo);
  }
  if (headerRead == CsvRead::RecordTooLong) {
    Complain(progress, errors, Concat({streams.inputName, ": ", RecordTooLongProblem(record)}));
    return finish(kExitUsageOrIo);
  }
  if (headerRead == CsvRead::EndOfInput) {
    Complain(progress, errors, Concat({streams.inputName, ": no header row"}));
    return finish(kExitUsageOrIo);
  }
  // Where the rows start, for the first pass.
  const CsvReader rowsStart = reader;
  std::fpos_t rowsStartPosition{};
  if (twoPasses && std::fgetpos(reader.file, &rowsStartPosition) != 0) {
    Complain(progress, errors, Concat({streams.inputName, ": ", std::strerror(errno)}));
    return finish(kExitUsageOrIo);
  }
  std::vector<std::string> headerProblems;
  HeaderMap header = ReadHeader(record, station.has_value(), headerProblems);
  header.separator = reader.separator;
  if (!headerProblems.empty()) {
    for (const std::string& problem : headerProblems) {
      Complain(progress, errors,
               Concat({streams.inputName, ": line ", std::to_string(record.startLine), ", ",
                       problem}));
    }
    Complain(progress, errors, "no row was run: the header must name the columns (see --help)");
    return finish(kExitUsageOrIo);
  }

  RowSetup setup;
  setup.station = station;
  setup.reportPath = reportPath;
  setup.codes = options.codes;
  setup.notAvailable = options.notAvailable;
  if (station) setup.stationCodes = station->codes;
  if (options.standardLevel) {
    setup.stationCodes.upperAirGroup = true;
    setup.stationCodes.standardLevel = *options.standardLevel;
  }
  if (options.resume) setup.reportsPresent = &reportsPresent;
  long reportsPresentSkipped = 0;
  TendencyHistory history;
  T12History t12History;
  if (options.t12FromRows) setup.t12History = &t12History;
  const std::size_t jobs = JobCount(options);
  std::vector<RowWorker> workers(jobs);

  // The decimal marks of a semicolon- or tab-separated file's numbers, read ahead
  // through the whole input when it can be read again (a comma-separated file holds
  // points only); otherwise through the first chunk, below.
  const bool marksKnown =
      reader.separator != ',' && !inputKept && ScanDecimalMarks(reader, header);

  // The output as the input came: its separator, decimal mark and encoding, so that
  // the spreadsheet that saved the input opens the output. The mark is that of the
  // input's first number with one (below); without any, a semicolon stands for a
  // decimal comma and a tab for a point.
  CsvWriter writer = MakeCsvWriter(streams.output);
  writer.separator = reader.separator;
  writer.decimalMark = reader.separator == ';' ? ',' : '.';
  writer.encoding = reader.encoding;
  writer.byteOrderMark = reader.byteOrderMark;

  int status = kExitAllAccepted;
  // The reports of a chunk, appended together: one lock, one write, one cut-back.
  std::vector<std::string_view> reports;
  // Writes a chunk's rows in input order, their reports appended first in one piece;
  // false when the run stops there. A row is written only once its report is in the
  // file: when the append fails, the run stops at the chunk's first report.
  const auto writeChunk = [&](Chunk& chunk) {
    std::size_t failedReport = chunk.count;  // the row whose report failed, if any
    std::string why;
    if (setup.Report()) {
      std::size_t firstReport = chunk.count;
      for (std::size_t index = 0; index < chunk.count; ++index) {
        if (!chunk.rows[index].result.reportWanted) continue;
        firstReport = index;
        break;
      }
      reports.clear();
      for (std::size_t block = 0; block * kBlockRows < chunk.count; ++block) {
        const std::string& blockReports = chunk.blockOutputs[block].reports;
        if (!blockReports.empty()) reports.push_back(blockReports);
      }
      if (!reports.empty() && !AppendToFile(reportPath, reports, &why, reportWait)) {
        failedReport = firstReport;
      } else {
        for (std::size_t index = 0; index < chunk.count; ++index) {
          reportsAppended += chunk.rows[index].result.reportWanted ? 1 : 0;
        }
      }
    }
    for (std::size_t index = 0; index < chunk.count; ++index) {
      PendingRow& pending = chunk.rows[index];
      RowResult& result = pending.result;
      ++rows;
      for (const RowProblem& problem : pending.problems) {
        Complain(progress, errors,
                 Concat({streams.inputName, ": ", Located(pending.record.startLine, problem)}));
      }
      if (index == failedReport) MarkReportFailed(setup, result);
      history.Fill(result);
      if (result.reportPresent) ++reportsPresentSkipped;
      WriteResultRow(writer, result,
                     chunk.blockOutputs[index / kBlockRows].HeadOf(result), options.codes);
      if (!result.accepted) {
        ++rejected;
        if (status == kExitAllAccepted) status = kExitSomeRejected;
      }
      if (result.reportFailed) {
        // A reader that went away has not failed a write of ours: said as what happened.
        Complain(progress, errors,
                 Concat({"line ", std::to_string(pending.record.startLine), ": report file ",
                         reportPath, why == kReaderClosedReason ? ": " : " could not be written: ",
                         why, "; the run stops here"}));
        status = kExitUsageOrIo;
        return false;
      }
      if (writer.writeError) return false;
      if (progress.enabled && rows % streams.progressEvery == 0) progress.Show(rows, rejected);
    }
    if (chunk.readFailed) {
      Complain(progress, errors, Concat({streams.inputName, ": ", chunk.readProblem}));
      status = kExitUsageOrIo;
    }
    return true;
  };

  // Three chunks in a pipeline: while one is run, this thread writes the one run
  // before it and reads the one after it, then helps with the run. Every thread
  // works all the time, and memory holds three chunks however many rows come.
  std::array<Chunk, 3> chunks;
  Chunk* written = nullptr;  // run, to be written
  Chunk* running = &chunks[0];
  Chunk* spare = &chunks[1];  // neither written nor running
  Chunk* unused = &chunks[2];  // until the pipeline is full
  ReadChunk(reader, *running, skipped);
  if (reader.separator != ',' && !marksKnown) {
    for (std::size_t index = 0; index < running->count; ++index) {
      NoteDecimalMarks(running->rows[index].record, header, header.marks);
    }
  }
  if (header.marks.Both()) {
    Complain(progress, errors,
             Concat({streams.inputName, ": decimal points (the first at line ",
                     std::to_string(header.marks.firstPoint), ") and decimal commas (the first at line ",
                     std::to_string(header.marks.firstComma),
                     ") in the number cells: no row was run; save the file with one decimal mark"}));
    return finish(kExitUsageOrIo);
  }
  if (header.marks.First() != '\0') writer.decimalMark = header.marks.First();
  setup.separator = writer.separator;
  setup.decimalMark = writer.decimalMark;
  if (twoPasses) {
    // The first pass, from the first row to the last, then back to the rows read.
    std::fpos_t position{};
    if (std::fgetpos(reader.file, &position) != 0 ||
        std::fsetpos(reader.file, &rowsStartPosition) != 0) {
      Complain(progress, errors, Concat({streams.inputName, ": ", std::strerror(errno)}));
      return finish(kExitUsageOrIo);
    }
    GatherTendencies(rowsStart, setup, header, workers, *unused, history);
    std::clearerr(reader.file);
    if (std::fsetpos(reader.file, &position) != 0) {
      Complain(progress, errors, Concat({streams.inputName, ": ", std::strerror(errno)}));
      return finish(kExitUsageOrIo);
    }
  }
  WriteOutputHeader(writer, options.codes);
  while (running != nullptr || written != nullptr) {
    ChunkWork work;
    if (running != nullptr) {
      work.rows = std::span(running->rows.data(), running->count);
      work.blockOutputs = running->blockOutputs;
    }
    std::vector<std::jthread> helpers;
    if (running != nullptr && work.rows.size() > kBlockRows) {
      helpers.reserve(jobs - 1);
      for (std::size_t helper = 1; helper < jobs; ++helper) {
        helpers.emplace_back([&setup, &header, &workers, &work, helper] {
          RunBlocks(setup, header, workers[helper], work);
        });
      }
    }
    const bool stop = written != nullptr && !writeChunk(*written);
    Chunk* next = nullptr;
    if (!stop && running != nullptr && !running->inputEnds) {
      next = spare;
      ReadChunk(reader, *next, skipped);
    }
    if (stop) work.next.store(work.rows.size(), std::memory_order_relaxed);
    RunBlocks(setup, header, workers[0], work);
    helpers.clear();  // waits for them
    if (stop) break;
    spare = written != nullptr ? written : unused;
    written = running;
    running = next;
  }
  if (!FlushCsvWriter(writer)) {
    Complain(progress, errors, std::string("standard output: write error: ") +
                                   std::strerror(errno));
    status = kExitUsageOrIo;
  }
  progress.Finish(rows, rejected);
  if (reportsPresentSkipped > 0) {
    Complain(progress, errors,
             Concat({std::to_string(reportsPresentSkipped),
                     reportsPresentSkipped == 1 ? " report" : " reports", " already in ",
                     reportPath, " not appended again (--resume)"}));
  }
  if (skipped.count > 0) {
    Complain(progress, errors,
             Concat({streams.inputName, ": ", std::to_string(skipped.count),
                     skipped.count == 1 ? " row" : " rows",
                     " with every cell empty skipped (the first at line ",
                     std::to_string(skipped.firstLine), ")"}));
  }
  return finish(status);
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
  if (options.checkReportPath) {
    return CheckReportFile(*options.checkReportPath, standardOutput, standardError);
  }
  if (options.tables) return RunTables(options, standardOutput, standardError);
  IgnoreWriteSignals();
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
      std::fprintf(standardError, "%s: %s: %s\n%s: %s\n", kProgram, options.inputPath.c_str(),
                   std::strerror(errno), kProgram,
                   SummaryLine(options.inputPath, 0, 0, 0, 0).c_str());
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
