#pragma once
// Comma-separated values as RFC 4180 has them: fields separated by commas, records
// by line ends (CR LF or LF), a field that holds a comma, a quote or a line end put
// between double quotes with each inner quote doubled. Read from a stdio stream in
// large blocks, written through a buffer, one record at a time and in bounded memory.
// Spreadsheets also write a semicolon or a tab in place of the comma, and UTF-16
// text ("Unicode text"): the separator is the reader's and writer's to set, and a
// byte-order mark at the start says the encoding (UTF-16 without one is told from
// its first line). UTF-16 is turned into UTF-8 as it is read and back as it is
// written, so that everything between sees UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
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

// Where one field's bytes lie in its record's text.
struct CsvCell {
  std::size_t start = 0;
  std::size_t size = 0;
};

struct CsvRecord {
  // The fields' bytes one after the other, and where each lies: only the first
  // StoredCount() cells belong to this record. Both keep their storage from record
  // to record, so that reading a record allocates nothing once they have grown.
  std::string text;
  std::vector<CsvCell> cells;
  std::size_t fieldCount = 0;    // fields in the record, also those beyond kMaxFields
  long startLine = 0;            // line of the input where the record starts (from 1)
  CsvProblem problem;            // the first problem in the record, if any
  bool anyQuoted = false;        // some field was between quotes

  std::size_t StoredCount() const;
  std::string_view Field(std::size_t index) const;  // empty beyond StoredCount()
  std::span<char> MutableField(std::size_t index);  // the same bytes, to change in place
};

// The encoding of a file, from its byte-order mark, or without one from its start
// (EncodingWithoutMark).
enum class TextEncoding { Utf8, Utf16LE, Utf16BE };

// Without a byte-order mark, UTF-16 is told from the first line, whose column names
// are ASCII: in UTF-16 each of its code units has a zero high byte and a nonzero low
// byte, which UTF-8 text, holding no zero byte, never gives. `start` is the input's
// first bytes: UTF-16 LE (the zero bytes the odd ones) or BE (the even ones) when its
// units up to the end of the first line that is not empty, at most kUnmarkedUnits of
// them, all look so and at least two of them are not line ends; else UTF-8, an
// input too short to tell included.
inline constexpr std::size_t kUnmarkedUnits = 32;
TextEncoding EncodingWithoutMark(std::string_view start);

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
  bool started = false;   // the encoding has been told from the start (StartCsvReader)
  std::size_t blockStart = 0;  // input bytes before the block
  std::size_t recordStart = 0;  // input bytes before the record being read
  std::size_t maxRecordBytes = kMaxRecordBytes;
  char separator = ',';
  TextEncoding encoding = TextEncoding::Utf8;
  bool byteOrderMark = false;  // the input started with one
  // UTF-16 input: the bytes read but not yet turned into UTF-8 in `block`; UTF-8
  // input: the first bytes, read to tell the encoding, not yet in `block`.
  std::vector<char> raw;
  std::size_t rawKept = 0;
  // What each byte is to a record of plain fields (see ReadCsvRecord), made for
  // `classesSeparator`.
  std::array<std::uint8_t, 256> classes{};
  char classesSeparator = 0;
};

// RecordTooLong: the record starting on record.startLine did not end within
// reader.maxRecordBytes; nothing after it can be read.
enum class CsvRead { Record, EndOfInput, ReadError, RecordTooLong };

CsvReader MakeCsvReader(std::FILE* file);
// Reads the start of the input and tells its encoding, by its byte-order mark if it
// has one: afterwards `encoding` and `byteOrderMark` are known. Returns the first line as far as the
// block holds it (without its line end), for the separator to be told from it; the
// view lasts until the next read. ReadCsvRecord calls it when it has not been.
std::string_view StartCsvReader(CsvReader& reader);
// Takes the next record. Empty lines between records are passed over. A record
// with a problem is still returned whole, with the problem noted.
CsvRead ReadCsvRecord(CsvReader& reader, CsvRecord& record);

// Output: records collect in a buffer that goes to the stream in large pieces.
struct CsvWriter {
  std::FILE* file = nullptr;
  // The records not yet written: the first `used` bytes of `buffer`, whose whole
  // size is room that fields are written into directly.
  std::string buffer;
  std::size_t used = 0;
  bool firstField = true;
  bool writeError = false;
  char separator = ',';
  char decimalMark = '.';  // of the fields written with WriteCsvNumber
  TextEncoding encoding = TextEncoding::Utf8;
  bool byteOrderMark = false;  // written before the first record
  bool started = false;        // something has gone to the stream
  std::string scratch;         // UTF-16 bytes, or a number with its decimal comma
};

CsvWriter MakeCsvWriter(std::FILE* file);
// One field of the current record, quoted when it holds a comma, a quote or a line
// end. Leading and trailing blanks are kept as they are.
void WriteCsvField(CsvWriter& writer, std::string_view text);
// A number field: its decimal point written as the writer's decimal mark.
void WriteCsvNumberWithComma(CsvWriter& writer, std::string_view text);
inline void WriteCsvNumber(CsvWriter& writer, std::string_view text) {
  if (writer.decimalMark == '.') {
    WriteCsvField(writer, text);
  } else {
    WriteCsvNumberWithComma(writer, text);
  }
}
// A number as the results are written: digits, blanks, a sign, a point or asterisks,
// which never need quotes. Its first `length` characters of `chars` are written, the
// point as the writer's decimal mark; the whole block is copied at once.
inline constexpr std::size_t kShortNumberBytes = 24;
void WriteCsvShortNumber(CsvWriter& writer, std::span<const char, kShortNumberBytes> chars,
                         std::size_t length);
void EndCsvRecord(CsvWriter& writer);  // "\n", and the buffer goes out when large

// A whole record written in one piece: room for at most `most` bytes (the fields as
// MostCsvFieldBytes counts them, and the line end) is made once, then the fields go
// one after the other without a test of the room or of the first field each. The
// same bytes as the calls above; the writer is left as EndCsvRecord leaves it. A
// record's fields may also be written into other storage (CsvFieldsAt) and go into
// the writer's record later in one piece (PutCsvFields).
struct CsvRecordOut {
  char* start = nullptr;
  char* p = nullptr;
  bool first = true;
  char separator = ',';
  char decimalMark = '.';
};
// The most bytes one field of `size` bytes takes, with the separator before it.
constexpr std::size_t MostCsvFieldBytes(std::size_t size) { return 1U + 2U * size + 2U; }
CsvRecordOut BeginCsvRecord(CsvWriter& writer, std::size_t most);
// Fields written from `at` on, the first without a separator before it.
CsvRecordOut CsvFieldsAt(char* at, char separator, char decimalMark);
void PutCsvField(CsvRecordOut& out, std::string_view text);
void PutCsvNumber(CsvRecordOut& out, std::string_view text);
// Takes MostCsvFieldBytes(kShortNumberBytes) of the room, whatever `length`.
void PutCsvShortNumber(CsvRecordOut& out, std::span<const char, kShortNumberBytes> chars,
                       std::size_t length);
// Fields written before with CsvFieldsAt, as the next fields of `out`: takes
// fields.size() + 1 bytes of the room.
void PutCsvFields(CsvRecordOut& out, std::string_view fields);
void EndCsvRecord(CsvWriter& writer, const CsvRecordOut& out);
bool FlushCsvWriter(CsvWriter& writer);  // false after any write error

// The quoted or plain form of one field, as WriteCsvField writes it: quoted when it
// holds the separator, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text, char separator = ',');

}  // namespace zl::batch
