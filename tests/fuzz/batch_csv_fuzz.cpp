// The batch tool's CSV reading and row processing over arbitrary input, as the tool
// reads it: the encoding from a byte-order mark or, without one, from the first
// line (UTF-16 turned into UTF-8), the separator told from the header line, the
// decimal marks of the number cells; each row checked by the header and run through
// the observation core, its report composed (never written). Besides crashes and
// undefined behaviour it checks that a record written back with its separator reads
// as the same fields, and that an accepted row's report is 31 lines. With the first
// byte's top bit set the coded groups are made, and the whole tool runs the rows
// with --codes as well (one thread, no report), so that the tendency from row to
// row is reached: its status must be one of the tool's.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch_row.h"
#include "batch_run.h"
#include "columns.h"
#include "csv.h"

namespace {

using zl::batch::CsvRecord;

// A reader over `file` with a small block, so that records and fields cross the
// block's end at every place (the tool's own block is 1 MiB).
zl::batch::CsvReader SmallBlockReader(std::FILE* file, std::size_t blockBytes) {
  zl::batch::CsvReader reader;
  reader.file = file;
  reader.block.resize(blockBytes);
  return reader;
}

// Writes `record` as one line with `separator` and reads it back: the same fields.
void CheckRoundTrip(const CsvRecord& record, char separator) {
  if (record.problem.kind != zl::batch::CsvProblemKind::None ||
      record.fieldCount != record.StoredCount()) {
    return;
  }
  // One empty field writes an empty line, which the reader skips by design.
  if (record.fieldCount == 1 && record.Field(0).empty()) return;
  // A byte-order mark at the very start of the input is not part of the header.
  const std::string_view first = record.Field(0);
  if (first.substr(0, 3) == "\xEF\xBB\xBF" || first.substr(0, 2) == "\xFF\xFE" ||
      first.substr(0, 2) == "\xFE\xFF") {
    return;
  }
  std::string line;
  for (std::size_t i = 0; i < record.fieldCount; ++i) {
    if (i > 0) line.push_back(separator);
    zl::batch::AppendCsvField(line, record.Field(i), separator);
  }
  line.push_back('\n');
  // Nor is a line that looks like UTF-16 without a mark: read first, it is taken so.
  if (zl::batch::EncodingWithoutMark(line) != zl::batch::TextEncoding::Utf8) return;
  std::FILE* file = fmemopen(line.data(), line.size(), "rb");
  if (file == nullptr) std::abort();
  zl::batch::CsvReader reader = SmallBlockReader(file, 64);
  reader.separator = separator;
  static CsvRecord back;  // its strings keep their storage from run to run
  if (zl::batch::ReadCsvRecord(reader, back) != zl::batch::CsvRead::Record ||
      back.fieldCount != record.fieldCount) {
    std::abort();
  }
  for (std::size_t i = 0; i < record.fieldCount; ++i) {
    if (back.Field(i) != record.Field(i)) std::abort();
  }
  std::fclose(file);
}

// Whether the coded groups are made: the first byte's top bit.
bool CodesWanted(std::uint8_t first) { return (first & 0x80U) != 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says whether a station file stands behind the run, whether
  // reports are wanted, and the size of the reader's block; its top bit (also part of
  // the block size) whether the coded groups are made (--codes).
  const bool stationFileGiven = (bytes[0] & 1) != 0;
  const std::size_t blockBytes = 1U + (bytes[0] >> 2U);
  if (size == 1) return 0;
  // Opened for reading only: the stream never writes to the fuzzer's bytes.
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(bytes) + 1, size - 1, "rb");
  if (file == nullptr) return 0;
  zl::batch::CsvReader reader = SmallBlockReader(file, blockBytes);
  reader.separator =
      zl::batch::DetectSeparator(zl::batch::StartCsvReader(reader)).value_or(',');
  // As in the tool, the records' strings keep their storage from row to row.
  static CsvRecord record;
  if (zl::batch::ReadCsvRecord(reader, record) == zl::batch::CsvRead::Record) {
    CheckRoundTrip(record, reader.separator);
    std::vector<std::string> headerProblems;
    zl::batch::HeaderMap header = zl::batch::ReadHeader(record, stationFileGiven, headerProblems);
    header.separator = reader.separator;
    zl::batch::RowSetup setup;
    setup.reportPath = (bytes[0] & 2) != 0 ? "composed, never written" : "";
    setup.codes = CodesWanted(bytes[0]);
    zl::batch::BatchRow row;
    std::vector<zl::batch::RowProblem> problems;
    static zl::batch::RowWorkspace work;
    static zl::batch::RowResult result;
    int checked = 0;  // the write-back costs a stream each: the first rows only
    while (zl::batch::ReadCsvRecord(reader, record) == zl::batch::CsvRead::Record) {
      if (++checked <= 3) CheckRoundTrip(record, reader.separator);
      if (!headerProblems.empty()) continue;
      problems.clear();
      // The decimal marks of the first rows stand for those the run reads ahead.
      if (checked <= 2) zl::batch::NoteDecimalMarks(record, header, header.marks);
      zl::batch::ReadRow(record, header, row, problems);
      // A number cell of ASCII the core is given holds no comma, and fits its field
      // once the blanks around it are dropped. (A cell of more than ASCII is no number:
      // brought into Windows-1256 it is refused by the core as the window refuses it.)
      if (problems.empty()) {
        for (std::size_t i = 0; i < zl::batch::kInputColumnCount; ++i) {
          const zl::batch::InputColumnInfo& info = zl::batch::InputColumns()[i];
          if (!zl::batch::IsNumberColumn(i)) continue;
          const std::string_view text = row.text[i];
          const bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
          });
          if (!ascii) continue;
          if (text.find(',') != std::string_view::npos ||
              !zl::CheckTypedNumber(info.field, text).ok) {
            std::abort();
          }
        }
      }
      if (!problems.empty()) continue;
      static zl::batch::RowsOutput output;
      output.Clear();
      zl::batch::ProcessRow(setup, row, work, result, output);
      const std::string& report = output.reports;
      if (result.accepted && result.reportWanted) {
        std::size_t lines = 0;
        for (std::size_t at = report.find('\n'); at != std::string::npos;
             at = report.find('\n', at + 1)) {
          ++lines;
        }
        if (lines != 31) std::abort();
      }
    }
  }
  std::fclose(file);
  if (CodesWanted(bytes[0])) {
    std::FILE* input = fmemopen(const_cast<std::uint8_t*>(bytes) + 1, size - 1, "rb");
    static std::FILE* const sink = std::fopen("/dev/null", "w");
    if (input == nullptr || sink == nullptr) std::abort();
    const char* const argv[] = {"zephra_lund_batch", "--codes", "--jobs", "1", "-"};
    const int status = zl::batch::BatchMain(5, argv, input, sink, sink);
    std::fclose(input);
    if (status < 0 || status > 2) std::abort();
  }
  return 0;
}
