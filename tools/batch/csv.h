#pragma once
// Comma-separated values as RFC 4180 has them: fields separated by commas, records
// by line ends (CR LF or LF), a field that holds a comma, a quote or a line end put
// between double quotes with each inner quote doubled. Read from a stdio stream in
// large blocks, written through a buffer, one record at a time and in bounded memory.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fields.h"

namespace zl::batch {

enum class CsvProblemKind {
  None,
  TextAfterQuote,     // "abc"x : characters after the closing quote
  QuoteInBareField,   // ab"c  : a quote inside a field that did not start with one
  UnterminatedQuote,  // the input ends inside a quoted field
  FieldTooLong,       // longer than kMaxFieldBytes; the rest was dropped
};

struct CsvProblem {
  CsvProblemKind kind = CsvProblemKind::None;
  std::size_t fieldIndex = 0;  // counted from 0
  long line = 0;               // line of the input where the problem was seen
};

std::string_view DescribeCsvProblem(CsvProblemKind kind);

struct CsvRecord {
  // Only the first fieldCount entries belong to this record; the strings are kept
  // between records so that their storage is reused.
  std::vector<std::string> fields;
  std::size_t fieldCount = 0;    // fields in the record, also those beyond kMaxFields
  long startLine = 0;            // line of the input where the record starts (from 1)
  CsvProblem problem;            // the first problem in the record, if any

  std::size_t StoredCount() const;
  std::string_view Field(std::size_t index) const;  // empty beyond StoredCount()
};

struct CsvReader {
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxFieldBytes = std::size_t{1} << 16;
  static constexpr std::size_t kMaxFields = 256;
  // A record that goes on longer than this (a file without line ends, /dev/zero) is
  // given up, as the station file's lines are, rather than read for ever.
  static constexpr std::size_t kMaxRecordBytes = FieldFileReader::kMaxLineBytes;

  std::FILE* file = nullptr;
  std::vector<char> block;
  std::size_t position = 0;
  std::size_t end = 0;
  long line = 1;          // the line the next character belongs to
  bool atEnd = false;     // no more input after the block
  bool readError = false;
  bool started = false;   // a byte-order mark at the start has been looked for
  std::size_t blockStart = 0;  // input bytes before the block
  std::size_t recordStart = 0;  // input bytes before the record being read
  std::size_t maxRecordBytes = kMaxRecordBytes;
};

// RecordTooLong: the record starting on record.startLine did not end within
// reader.maxRecordBytes; nothing after it can be read.
enum class CsvRead { Record, EndOfInput, ReadError, RecordTooLong };

CsvReader MakeCsvReader(std::FILE* file);
// Takes the next record. Empty lines between records are passed over. A record
// with a problem is still returned whole, with the problem noted.
CsvRead ReadCsvRecord(CsvReader& reader, CsvRecord& record);

// Output: records collect in a buffer that goes to the stream in large pieces.
struct CsvWriter {
  std::FILE* file = nullptr;
  std::string buffer;
  bool firstField = true;
  bool writeError = false;
};

CsvWriter MakeCsvWriter(std::FILE* file);
// One field of the current record, quoted when it holds a comma, a quote or a line
// end. Leading and trailing blanks are kept as they are.
void WriteCsvField(CsvWriter& writer, std::string_view text);
void EndCsvRecord(CsvWriter& writer);  // "\n", and the buffer goes out when large
bool FlushCsvWriter(CsvWriter& writer);  // false after any write error

// The quoted or plain form of one field, as WriteCsvField writes it.
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace zl::batch
