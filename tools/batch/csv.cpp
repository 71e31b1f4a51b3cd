#include "csv.h"

#include <algorithm>
#include <cstring>

namespace zl::batch {

namespace {

constexpr int kEnd = -1;

// Fills the block again once it has been used up; false at the end of the input.
bool Refill(CsvReader& reader) {
  if (reader.position < reader.end) return true;
  if (reader.atEnd) return false;
  reader.blockStart += reader.end;
  reader.position = 0;
  reader.end = std::fread(reader.block.data(), 1, reader.block.size(), reader.file);
  if (reader.end < reader.block.size()) {
    reader.atEnd = true;
    if (std::ferror(reader.file) != 0) reader.readError = true;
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

// Starts the next field of the record and returns where its text goes; beyond
// kMaxFields the field is counted but its text is dropped (nullptr).
std::string* StartField(CsvRecord& record) {
  const std::size_t index = record.fieldCount++;
  if (index >= CsvReader::kMaxFields) return nullptr;
  if (record.fields.size() <= index) record.fields.emplace_back();
  std::string& field = record.fields[index];
  field.clear();
  return &field;
}

inline void AppendChar(CsvRecord& record, std::string* field, int c, long line) {
  if (field == nullptr) return;
  if (field->size() >= CsvReader::kMaxFieldBytes) {
    NoteProblem(record, CsvProblemKind::FieldTooLong, line);
    return;
  }
  field->push_back(static_cast<char>(c));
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

// Characters of a field up to the next comma or record end. Returns true when a
// comma ended it (another field follows).
bool ReadBareRest(CsvReader& reader, CsvRecord& record, std::string* field, bool afterQuote) {
  for (;;) {
    // Fast path: a run of ordinary characters inside the block.
    const char* const start = reader.block.data() + reader.position;
    const char* p = start;
    const char* const stop = reader.block.data() + reader.end;
    while (p < stop && *p != ',' && *p != '\n' && *p != '\r' && *p != '"') ++p;
    if (p > start) {
      const std::size_t n = static_cast<std::size_t>(p - start);
      if (field != nullptr) {
        const std::size_t room = CsvReader::kMaxFieldBytes - std::min(field->size(),
                                                                     CsvReader::kMaxFieldBytes);
        if (n > room) NoteProblem(record, CsvProblemKind::FieldTooLong, reader.line);
        field->append(start, std::min(n, room));
      }
      reader.position += n;
    }
    const int c = Peek(reader);
    if (c == kEnd || c == '\n' || c == '\r' || RecordTooLong(reader)) return false;
    Advance(reader);
    if (c == ',') return true;
    if (c == '"') {
      NoteProblem(record,
                  afterQuote ? CsvProblemKind::TextAfterQuote : CsvProblemKind::QuoteInBareField,
                  reader.line);
    }
    AppendChar(record, field, c, reader.line);
  }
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
  return fields[index];
}

CsvReader MakeCsvReader(std::FILE* file) {
  CsvReader reader;
  reader.file = file;
  reader.block.resize(CsvReader::kBlockBytes);
  return reader;
}

CsvRead ReadCsvRecord(CsvReader& reader, CsvRecord& record) {
  record.fieldCount = 0;
  record.problem = {};
  if (!reader.started) {
    reader.started = true;
    // A UTF-8 byte-order mark before the header is not part of it.
    if (Peek(reader) == 0xEF && reader.end - reader.position >= 3 &&
        std::memcmp(reader.block.data() + reader.position, "\xEF\xBB\xBF", 3) == 0) {
      reader.position += 3;
    }
  }
  // Empty lines carry no record.
  for (;;) {
    const int c = Peek(reader);
    if (c == kEnd) return reader.readError ? CsvRead::ReadError : CsvRead::EndOfInput;
    if (c != '\n' && c != '\r') break;
    TakeLineEnd(reader);
  }
  record.startLine = reader.line;
  reader.recordStart = reader.blockStart + reader.position;
  for (;;) {
    std::string* field = StartField(record);
    bool more = false;
    if (Peek(reader) == '"') {
      Advance(reader);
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
      if (next == ',') {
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

void AppendCsvField(std::string& out, std::string_view text) {
  bool plain = true;
  for (const char c : text) {
    // One test for the four characters that need quotes: all lie below '-'.
    if (static_cast<unsigned char>(c) < '-' &&
        (c == ',' || c == '"' || c == '\r' || c == '\n')) {
      plain = false;
      break;
    }
  }
  if (plain) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

CsvWriter MakeCsvWriter(std::FILE* file) {
  CsvWriter writer;
  writer.file = file;
  writer.buffer.reserve(std::size_t{1} << 17);
  return writer;
}

void WriteCsvField(CsvWriter& writer, std::string_view text) {
  if (!writer.firstField) writer.buffer.push_back(',');
  writer.firstField = false;
  AppendCsvField(writer.buffer, text);
}

void EndCsvRecord(CsvWriter& writer) {
  writer.buffer.push_back('\n');
  writer.firstField = true;
  if (writer.buffer.size() >= (std::size_t{1} << 16)) FlushCsvWriter(writer);
}

bool FlushCsvWriter(CsvWriter& writer) {
  if (!writer.buffer.empty() && !writer.writeError) {
    if (std::fwrite(writer.buffer.data(), 1, writer.buffer.size(), writer.file) !=
        writer.buffer.size()) {
      writer.writeError = true;
    }
  }
  writer.buffer.clear();
  if (!writer.writeError && std::fflush(writer.file) != 0) writer.writeError = true;
  return !writer.writeError;
}

}  // namespace zl::batch
