#include "csv.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zl::batch {

namespace {

constexpr int kEnd = -1;

// Appends code point `cp` to `out` as UTF-8 (at most 4 bytes).
std::size_t PutUtf8(char* out, std::uint32_t cp) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

constexpr std::uint32_t kReplacement = 0xFFFD;  // stands for a unit that is no character

// Reads more bytes: into the block for UTF-8, else into `raw`.
void ReadMore(CsvReader& reader, char* into, std::size_t room, std::size_t& got) {
  got = std::fread(into, 1, room, reader.file);
  if (got < room) {
    reader.atEnd = true;
    if (std::ferror(reader.file) != 0) reader.readError = true;
  }
}

// Turns the UTF-16 bytes of `raw` into UTF-8 in the block, as many as fit; a
// surrogate half without its other half, or an odd last byte, becomes U+FFFD.
bool RefillUtf16(CsvReader& reader) {
  reader.blockStart += reader.end;
  reader.position = 0;
  reader.end = 0;
  const bool little = reader.encoding == TextEncoding::Utf16LE;
  const auto unitAt = [&reader, little](std::size_t at) {
    const auto lo = static_cast<unsigned char>(reader.raw[at + (little ? 0 : 1)]);
    const auto hi = static_cast<unsigned char>(reader.raw[at + (little ? 1 : 0)]);
    return static_cast<std::uint32_t>(lo | (hi << 8));
  };
  for (;;) {
    if (!reader.atEnd && reader.rawKept < reader.raw.size()) {
      std::size_t got = 0;
      ReadMore(reader, reader.raw.data() + reader.rawKept, reader.raw.size() - reader.rawKept, got);
      reader.rawKept += got;
    }
    std::size_t at = 0;
    char* const out = reader.block.data();
    while (reader.end + 4 <= reader.block.size()) {
      if (at + 2 > reader.rawKept) {
        if (reader.atEnd && at < reader.rawKept) {  // an odd last byte
          reader.end += PutUtf8(out + reader.end, kReplacement);
          at = reader.rawKept;
        }
        break;
      }
      std::uint32_t cp = unitAt(at);
      if (cp >= 0xD800 && cp < 0xDC00) {
        if (at + 4 > reader.rawKept && !reader.atEnd) break;  // the low half is still to come
        const std::uint32_t low = at + 4 <= reader.rawKept ? unitAt(at + 2) : 0;
        if (low >= 0xDC00 && low < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          at += 2;
        } else {
          cp = kReplacement;
        }
      } else if (cp >= 0xDC00 && cp < 0xE000) {
        cp = kReplacement;
      }
      at += 2;
      reader.end += PutUtf8(out + reader.end, cp);
    }
    std::memmove(reader.raw.data(), reader.raw.data() + at, reader.rawKept - at);
    reader.rawKept -= at;
    if (reader.end > 0) return true;
    if (reader.atEnd && reader.rawKept == 0) return false;
  }
}

// Fills the block again once it has been used up; false at the end of the input.
// The first bytes of UTF-8 input wait in `raw`, where the encoding was told from them.
bool Refill(CsvReader& reader) {
  if (reader.position < reader.end) return true;
  if (reader.encoding != TextEncoding::Utf8) return RefillUtf16(reader);
  if (reader.atEnd && reader.rawKept == 0) return false;
  reader.blockStart += reader.end;
  reader.position = 0;
  reader.end = std::min(reader.rawKept, reader.block.size());
  if (reader.end > 0) {
    std::memcpy(reader.block.data(), reader.raw.data(), reader.end);
    std::memmove(reader.raw.data(), reader.raw.data() + reader.end, reader.rawKept - reader.end);
    reader.rawKept -= reader.end;
  }
  if (reader.end < reader.block.size() && !reader.atEnd) {
    std::size_t got = 0;
    ReadMore(reader, reader.block.data() + reader.end, reader.block.size() - reader.end, got);
    reader.end += got;
  }
  return reader.end > 0;
}

inline int Peek(CsvReader& reader) {
  if (reader.position >= reader.end && !Refill(reader)) return kEnd;
  return static_cast<unsigned char>(reader.block[reader.position]);
}

inline void Advance(CsvReader& reader) { ++reader.position; }

// Whether the record being read has gone on for longer than a record may.
inline bool RecordTooLong(const CsvReader& reader) {
  return reader.blockStart + reader.position - reader.recordStart > reader.maxRecordBytes;
}

void NoteProblem(CsvRecord& record, CsvProblemKind kind, long line) {
  if (record.problem.kind != CsvProblemKind::None) return;
  record.problem.kind = kind;
  record.problem.fieldIndex = record.fieldCount - 1;
  record.problem.line = line;
}

// Starts the next field of the record and returns its cell, whose text follows in
// the record's text; beyond kMaxFields the field is counted but its text is
// dropped (nullptr).
CsvCell* StartField(CsvRecord& record) {
  const std::size_t index = record.fieldCount++;
  if (index >= CsvReader::kMaxFields) return nullptr;
  if (record.cells.size() <= index) record.cells.emplace_back();
  CsvCell& cell = record.cells[index];
  cell.start = record.text.size();
  cell.size = 0;
  return &cell;
}

inline void AppendChar(CsvRecord& record, CsvCell* field, int c, long line) {
  if (field == nullptr) return;
  if (field->size >= CsvReader::kMaxFieldBytes) {
    NoteProblem(record, CsvProblemKind::FieldTooLong, line);
    return;
  }
  record.text.push_back(static_cast<char>(c));
  ++field->size;
}

// Consumes a record end (CR LF, LF or a lone CR) if one is next.
void TakeLineEnd(CsvReader& reader) {
  const int c = Peek(reader);
  if (c == '\r') {
    Advance(reader);
    if (Peek(reader) == '\n') Advance(reader);
    ++reader.line;
  } else if (c == '\n') {
    Advance(reader);
    ++reader.line;
  }
}

// Characters of a field up to the next separator or record end. Returns true when a
// separator ended it (another field follows).
bool ReadBareRest(CsvReader& reader, CsvRecord& record, CsvCell* field, bool afterQuote) {
  for (;;) {
    // Fast path: a run of ordinary characters inside the block.
    const char* const start = reader.block.data() + reader.position;
    const char* p = start;
    const char* const stop = reader.block.data() + reader.end;
    const char separator = reader.separator;
    while (p < stop && *p != separator && *p != '\n' && *p != '\r' && *p != '"') ++p;
    if (p > start) {
      const std::size_t n = static_cast<std::size_t>(p - start);
      if (field != nullptr) {
        const std::size_t room = CsvReader::kMaxFieldBytes - std::min(field->size,
                                                                     CsvReader::kMaxFieldBytes);
        if (n > room) NoteProblem(record, CsvProblemKind::FieldTooLong, reader.line);
        record.text.append(start, std::min(n, room));
        field->size += std::min(n, room);
      }
      reader.position += n;
    }
    const int c = Peek(reader);
    if (c == kEnd || c == '\n' || c == '\r' || RecordTooLong(reader)) return false;
    Advance(reader);
    if (c == reader.separator) return true;
    if (c == '"') {
      NoteProblem(record,
                  afterQuote ? CsvProblemKind::TextAfterQuote : CsvProblemKind::QuoteInBareField,
                  reader.line);
    }
    AppendChar(record, field, c, reader.line);
  }
}

// The classes of bytes in a record of plain fields.
constexpr std::uint8_t kOrdinary = 0;
constexpr std::uint8_t kSeparator = 1;
constexpr std::uint8_t kLineFeed = 2;
constexpr std::uint8_t kQuoteOrReturn = 3;

// A record of plain fields (none quoted) that lies whole in the block and ends in LF
// or CR LF, read in one pass over its bytes with a table of their classes and
// copied at once: the records of most files. Returns false, having taken nothing,
// for any other record (a quote, a lone CR, no line end in the block, more than
// kMaxFields fields, a field or record over its limit), which the general reading
// takes: the cells are the same either way.
bool ReadPlainRecord(CsvReader& reader, CsvRecord& record) {
  if (reader.classesSeparator != reader.separator) {
    const char separator = reader.separator;
    if (separator == '"' || separator == '\r' || separator == '\n') return false;
    reader.classes.fill(kOrdinary);
    reader.classes[static_cast<unsigned char>(separator)] = kSeparator;
    reader.classes['\n'] = kLineFeed;
    reader.classes['\r'] = kQuoteOrReturn;
    reader.classes['"'] = kQuoteOrReturn;
    reader.classesSeparator = separator;
  }
  const char* const begin = reader.block.data() + reader.position;
  const std::size_t available = reader.end - reader.position;
  const auto* const lineFeed = static_cast<const char*>(std::memchr(begin, '\n', available));
  if (lineFeed == nullptr ||
      static_cast<std::size_t>(lineFeed - begin) + 1U > reader.maxRecordBytes) {
    return false;
  }
  // The line feed stops the scan: no bound to test on the way.
  const std::uint8_t* const classes = reader.classes.data();
  const char* p = begin;
  const char* cellStart = begin;
  std::size_t count = 0;
  for (;;) {
    while (classes[static_cast<unsigned char>(*p)] == kOrdinary) ++p;
    const std::uint8_t kind = classes[static_cast<unsigned char>(*p)];
    if (kind == kQuoteOrReturn && (*p == '"' || p + 1 != lineFeed)) return false;
    const auto size = static_cast<std::size_t>(p - cellStart);
    if (count == CsvReader::kMaxFields || size > CsvReader::kMaxFieldBytes) return false;
    if (record.cells.size() <= count) record.cells.emplace_back();
    record.cells[count++] = {static_cast<std::size_t>(cellStart - begin), size};
    if (kind != kSeparator) break;
    cellStart = ++p;
  }
  record.text.assign(begin, static_cast<std::size_t>(p - begin));
  record.fieldCount = count;
  reader.position += static_cast<std::size_t>(lineFeed - begin) + 1U;
  ++reader.line;
  return true;
}

}  // namespace

std::string_view DescribeCsvProblem(CsvProblemKind kind) {
  switch (kind) {
    case CsvProblemKind::None: return "no problem";
    case CsvProblemKind::TextAfterQuote: return "broken quote: text after the closing quote";
    case CsvProblemKind::QuoteInBareField:
      return "broken quote: a quote inside a field that does not start with one";
    case CsvProblemKind::UnterminatedQuote:
      return "broken quote: the quoted field is not closed before the end of the input";
    case CsvProblemKind::FieldTooLong: return "field longer than 65536 bytes";
  }
  return "unknown problem";
}

std::size_t CsvRecord::StoredCount() const {
  return std::min(fieldCount, CsvReader::kMaxFields);
}

std::string_view CsvRecord::Field(std::size_t index) const {
  if (index >= StoredCount()) return {};
  return {text.data() + cells[index].start, cells[index].size};
}

std::span<char> CsvRecord::MutableField(std::size_t index) {
  if (index >= StoredCount()) return {};
  return {text.data() + cells[index].start, cells[index].size};
}

CsvReader MakeCsvReader(std::FILE* file) {
  CsvReader reader;
  reader.file = file;
  reader.block.resize(CsvReader::kBlockBytes);
  return reader;
}

TextEncoding EncodingWithoutMark(std::string_view start) {
  for (const bool little : {true, false}) {
    std::size_t text = 0;  // units that are no line end
    bool fits = true;
    for (std::size_t at = 0; fits && at + 2 <= start.size() && at < 2 * kUnmarkedUnits;
         at += 2) {
      const auto low = static_cast<unsigned char>(start[at + (little ? 0 : 1)]);
      const auto high = static_cast<unsigned char>(start[at + (little ? 1 : 0)]);
      fits = high == 0 && low != 0;
      const bool lineEnd = low == '\n' || low == '\r';
      if (fits && lineEnd && text > 0) break;
      if (!lineEnd) ++text;
    }
    if (fits && text >= 2) return little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
  }
  return TextEncoding::Utf8;
}

std::string_view StartCsvReader(CsvReader& reader) {
  reader.started = true;
  // Room for a character of UTF-8 made from UTF-16.
  if (reader.block.size() < 4) reader.block.resize(4);
  // The first bytes go to `raw`, whatever the block's size, to tell the encoding
  // from; Refill takes them from there.
  constexpr std::size_t kStartBytes = 2 * kUnmarkedUnits;
  reader.raw.resize(kStartBytes);
  std::size_t got = 0;
  ReadMore(reader, reader.raw.data(), kStartBytes, got);
  reader.rawKept = got;
  const std::string_view start(reader.raw.data(), got);
  std::size_t markBytes = 0;
  if (start.starts_with("\xEF\xBB\xBF")) {
    markBytes = 3;
  } else if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
    markBytes = 2;
    reader.encoding = start[0] == '\xFF' ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
  } else {
    reader.encoding = EncodingWithoutMark(start);
  }
  reader.byteOrderMark = markBytes > 0;
  std::memmove(reader.raw.data(), reader.raw.data() + markBytes, got - markBytes);
  reader.rawKept -= markBytes;
  // UTF-16 is read into `raw` and turned into UTF-8 in the block.
  if (reader.encoding != TextEncoding::Utf8) {
    reader.raw.resize(std::max({std::size_t{4}, reader.block.size() / 2, reader.rawKept}));
  }
  if (!Refill(reader)) return {};
  const char* const line = reader.block.data() + reader.position;
  const char* const stop = reader.block.data() + reader.end;
  const char* p = line;
  while (p < stop && *p != '\n' && *p != '\r') ++p;
  return {line, static_cast<std::size_t>(p - line)};
}

CsvRead ReadCsvRecord(CsvReader& reader, CsvRecord& record) {
  record.fieldCount = 0;
  record.problem = {};
  record.anyQuoted = false;
  if (!reader.started) StartCsvReader(reader);
  // Empty lines carry no record.
  for (;;) {
    const int c = Peek(reader);
    if (c == kEnd) return reader.readError ? CsvRead::ReadError : CsvRead::EndOfInput;
    if (c != '\n' && c != '\r') break;
    TakeLineEnd(reader);
  }
  record.startLine = reader.line;
  reader.recordStart = reader.blockStart + reader.position;
  if (ReadPlainRecord(reader, record)) {
    return reader.readError ? CsvRead::ReadError : CsvRead::Record;
  }
  record.text.clear();
  for (;;) {
    CsvCell* field = StartField(record);
    bool more = false;
    if (Peek(reader) == '"') {
      Advance(reader);
      record.anyQuoted = true;
      const long quoteLine = reader.line;
      bool closed = false;
      while (!closed) {
        const int c = Peek(reader);
        if (c == kEnd || RecordTooLong(reader)) break;
        Advance(reader);
        if (c == '"') {
          if (Peek(reader) == '"') {
            Advance(reader);
            AppendChar(record, field, '"', reader.line);
          } else {
            closed = true;
          }
          continue;
        }
        if (c == '\n') ++reader.line;
        AppendChar(record, field, c, reader.line);
      }
      if (!closed) {
        NoteProblem(record, CsvProblemKind::UnterminatedQuote, quoteLine);
        break;
      }
      const int next = Peek(reader);
      if (next == reader.separator) {
        Advance(reader);
        more = true;
      } else if (next != kEnd && next != '\n' && next != '\r') {
        NoteProblem(record, CsvProblemKind::TextAfterQuote, reader.line);
        more = ReadBareRest(reader, record, field, true);
      }
    } else {
      more = ReadBareRest(reader, record, field, false);
    }
    if (!more || RecordTooLong(reader)) break;
  }
  if (RecordTooLong(reader)) return CsvRead::RecordTooLong;
  TakeLineEnd(reader);
  if (reader.readError) return CsvRead::ReadError;
  return CsvRead::Record;
}

namespace {

// The most bytes a field of `size` bytes takes written: quoted, every byte a quote.
constexpr std::size_t MostWritten(std::size_t size) { return 2U * size + 2U; }

// Writes the plain or quoted form of a field at `out`, which has room for
// MostWritten(text.size()) bytes; returns the end of what was written. One test for
// the characters that need quotes: all lie below '-' with a comma or a tab as the
// separator, below '<' with a semicolon (the digits pass the first only).
char* PutCsvField(char* out, std::string_view text, char separator) {
  const unsigned char below = separator == ';' ? '<' : '-';
  char* p = out;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < below &&
        (c == separator || c == '"' || c == '\r' || c == '\n')) {
      p = out;
      *p++ = '"';
      for (const char q : text) {
        if (q == '"') *p++ = '"';
        *p++ = q;
      }
      *p++ = '"';
      return p;
    }
    *p++ = c;
  }
  return p;
}

// Room for n more bytes after the used part of the writer's buffer.
char* Room(CsvWriter& writer, std::size_t n) {
  if (writer.buffer.size() - writer.used < n) {
    writer.buffer.resize(std::max(2U * writer.buffer.size(), writer.used + n));
  }
  return writer.buffer.data() + writer.used;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text, char separator) {
  const std::size_t at = out.size();
  out.resize(at + MostWritten(text.size()));
  char* const end = PutCsvField(out.data() + at, text, separator);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

CsvWriter MakeCsvWriter(std::FILE* file) {
  CsvWriter writer;
  writer.file = file;
  writer.buffer.resize(std::size_t{1} << 17);
  return writer;
}

void WriteCsvField(CsvWriter& writer, std::string_view text) {
  char* const start = Room(writer, 1U + MostWritten(text.size()));
  char* p = start;
  if (!writer.firstField) *p++ = writer.separator;
  writer.firstField = false;
  p = PutCsvField(p, text, writer.separator);
  writer.used += static_cast<std::size_t>(p - start);
}

void WriteCsvShortNumber(CsvWriter& writer, std::span<const char, kShortNumberBytes> chars,
                         std::size_t length) {
  char* const start = Room(writer, 1U + kShortNumberBytes);
  char* p = start;
  if (!writer.firstField) *p++ = writer.separator;
  writer.firstField = false;
  std::memcpy(p, chars.data(), kShortNumberBytes);
  const std::size_t taken = std::min(length, kShortNumberBytes);
  if (writer.decimalMark != '.') std::replace(p, p + taken, '.', writer.decimalMark);
  writer.used += static_cast<std::size_t>(p - start) + taken;
}

void WriteCsvNumberWithComma(CsvWriter& writer, std::string_view text) {
  if (text.find('.') == std::string_view::npos) {
    WriteCsvField(writer, text);
    return;
  }
  writer.scratch.assign(text);
  std::replace(writer.scratch.begin(), writer.scratch.end(), '.', writer.decimalMark);
  WriteCsvField(writer, writer.scratch);
}

void EndCsvRecord(CsvWriter& writer) {
  *Room(writer, 1) = '\n';
  ++writer.used;
  writer.firstField = true;
  if (writer.used >= (std::size_t{1} << 16)) FlushCsvWriter(writer);
}

CsvRecordOut BeginCsvRecord(CsvWriter& writer, std::size_t most) {
  CsvRecordOut out;
  out.start = Room(writer, most);
  out.p = out.start;
  out.first = writer.firstField;
  out.separator = writer.separator;
  out.decimalMark = writer.decimalMark;
  return out;
}

CsvRecordOut CsvFieldsAt(char* at, char separator, char decimalMark) {
  CsvRecordOut out;
  out.start = at;
  out.p = at;
  out.separator = separator;
  out.decimalMark = decimalMark;
  return out;
}

void PutCsvField(CsvRecordOut& out, std::string_view text) {
  if (!out.first) *out.p++ = out.separator;
  out.first = false;
  out.p = PutCsvField(out.p, text, out.separator);
}

// The decimal mark is never the separator, nor a character that needs quotes, so
// the field is written as it is and its points changed afterwards.
void PutCsvNumber(CsvRecordOut& out, std::string_view text) {
  char* const from = out.p;
  PutCsvField(out, text);
  if (out.decimalMark != '.') std::replace(from, out.p, '.', out.decimalMark);
}

void PutCsvShortNumber(CsvRecordOut& out, std::span<const char, kShortNumberBytes> chars,
                       std::size_t length) {
  if (!out.first) *out.p++ = out.separator;
  out.first = false;
  std::memcpy(out.p, chars.data(), kShortNumberBytes);
  const std::size_t taken = std::min(length, kShortNumberBytes);
  if (out.decimalMark != '.') std::replace(out.p, out.p + taken, '.', out.decimalMark);
  out.p += taken;
}

void PutCsvFields(CsvRecordOut& out, std::string_view fields) {
  if (!out.first) *out.p++ = out.separator;
  out.first = false;
  std::memcpy(out.p, fields.data(), fields.size());
  out.p += fields.size();
}

void EndCsvRecord(CsvWriter& writer, const CsvRecordOut& out) {
  writer.used += static_cast<std::size_t>(out.p - out.start);
  writer.firstField = out.first;
  EndCsvRecord(writer);
}

namespace {

// The UTF-8 of `text` as UTF-16 in the writer's byte order; a byte that starts no
// UTF-8 character becomes U+FFFD.
void AppendUtf16(std::string& out, std::string_view text, bool little) {
  const auto unit = [&out, little](std::uint32_t u) {
    const char lo = static_cast<char>(u & 0xFF);
    const char hi = static_cast<char>(u >> 8);
    out.push_back(little ? lo : hi);
    out.push_back(little ? hi : lo);
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3
                                      : (b >> 3) == 0x1E ? 4 : 0;
    std::uint32_t cp = length == 1 ? b : length == 2 ? (b & 0x1FU)
                                        : length == 3 ? (b & 0x0FU) : (b & 0x07U);
    for (std::size_t k = 1; k < length; ++k) {
      const std::size_t i = at + k;
      if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
    }
    if (length == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
      cp = kReplacement;
      length = 1;
    }
    at += length;
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
}

void WriteOut(CsvWriter& writer, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), writer.file) != bytes.size()) {
    writer.writeError = true;
  }
}

}  // namespace

bool FlushCsvWriter(CsvWriter& writer) {
  const std::string_view pending(writer.buffer.data(), writer.used);
  if (!pending.empty() && !writer.writeError) {
    const bool utf16 = writer.encoding != TextEncoding::Utf8;
    if (!writer.started) {
      writer.started = true;
      if (writer.byteOrderMark) {
        WriteOut(writer, writer.encoding == TextEncoding::Utf16LE   ? "\xFF\xFE"
                         : writer.encoding == TextEncoding::Utf16BE ? "\xFE\xFF"
                                                                    : "\xEF\xBB\xBF");
      }
    }
    if (utf16) {
      writer.scratch.clear();
      AppendUtf16(writer.scratch, pending, writer.encoding == TextEncoding::Utf16LE);
      WriteOut(writer, writer.scratch);
    } else if (!writer.writeError) {
      WriteOut(writer, pending);
    }
  }
  writer.used = 0;
  if (!writer.writeError && std::fflush(writer.file) != 0) writer.writeError = true;
  return !writer.writeError;
}

}  // namespace zl::batch
