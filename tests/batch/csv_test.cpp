// The CSV reader and writer: RFC 4180 quoting, line ends, problems with their line
// and field, and the round trip of awkward texts.

#include "csv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "temp_stream.h"

namespace zl::batch {
namespace {

struct ReadOutcome {
  std::vector<std::vector<std::string>> records;
  std::vector<CsvProblem> problems;  // one per record
  std::vector<long> startLines;
};

// Reads all records of `text` through a real stdio stream.
ReadOutcome ReadAll(const std::string& text) {
  std::FILE* file = TempStream();
  EXPECT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  CsvReader reader = MakeCsvReader(file);
  CsvRecord record;
  ReadOutcome outcome;
  while (ReadCsvRecord(reader, record) == CsvRead::Record) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.StoredCount(); ++i) {
      fields.emplace_back(record.Field(i));
    }
    outcome.records.push_back(fields);
    outcome.problems.push_back(record.problem);
    outcome.startLines.push_back(record.startLine);
  }
  std::fclose(file);
  return outcome;
}

using Fields = std::vector<std::string>;

TEST(CsvReader, ReadsQuotedAndPlainFields) {
  struct Case {
    std::string input;
    std::vector<Fields> expected;
  };
  const Case cases[] = {
      {"a,b,c\n", {{"a", "b", "c"}}},
      {"a,b,c", {{"a", "b", "c"}}},                       // no final line end
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},       // CR LF
      {"a,,\n", {{"a", "", ""}}},                         // empty fields
      {"  lead,trail  \n", {{"  lead", "trail  "}}},      // blanks kept
      {"\"x,y\",\"he said \"\"hi\"\"\"\n", {{"x,y", "he said \"hi\""}}},
      {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},      // line end inside quotes
      {"\"\",\"\"\n", {{"", ""}}},                        // empty quoted fields
      {"a\n\n\nb\n", {{"a"}, {"b"}}},                     // empty lines carry no record
      {"\xEF\xBB\xBFname,x\n", {{"name", "x"}}},          // byte-order mark dropped
  };
  for (const Case& c : cases) {
    const ReadOutcome outcome = ReadAll(c.input);
    EXPECT_EQ(outcome.records, c.expected) << c.input;
    for (const CsvProblem& problem : outcome.problems) {
      EXPECT_EQ(problem.kind, CsvProblemKind::None) << c.input;
    }
  }
}

TEST(CsvReader, CountsLinesAcrossQuotedLineEnds) {
  const ReadOutcome outcome = ReadAll("h\n\"a\nb\nc\"\n\nlast\n");
  ASSERT_EQ(outcome.startLines.size(), 3U);
  EXPECT_EQ(outcome.startLines[0], 1);
  EXPECT_EQ(outcome.startLines[1], 2);
  EXPECT_EQ(outcome.startLines[2], 6);
}

TEST(CsvReader, NotesBrokenQuotesWithFieldAndLine) {
  struct Case {
    std::string input;
    CsvProblemKind kind;
    std::size_t field;
    long line;
    Fields expected;  // of the broken record
  };
  const Case cases[] = {
      {"ok\n\"ab\"c,d\n", CsvProblemKind::TextAfterQuote, 0, 2, {"abc", "d"}},
      {"ok\nx,ab\"c\n", CsvProblemKind::QuoteInBareField, 1, 2, {"x", "ab\"c"}},
      {"ok\nx,\"never closed\nmore\n", CsvProblemKind::UnterminatedQuote, 1, 2,
       {"x", "never closed\nmore\n"}},
  };
  for (const Case& c : cases) {
    const ReadOutcome outcome = ReadAll(c.input);
    ASSERT_EQ(outcome.records.size(), 2U) << c.input;
    EXPECT_EQ(outcome.problems[0].kind, CsvProblemKind::None);
    EXPECT_EQ(outcome.problems[1].kind, c.kind) << c.input;
    EXPECT_EQ(outcome.problems[1].fieldIndex, c.field) << c.input;
    EXPECT_EQ(outcome.problems[1].line, c.line) << c.input;
    EXPECT_EQ(outcome.records[1], c.expected) << c.input;
  }
}

TEST(CsvReader, RecordAfterABrokenQuoteIsReadNormally) {
  const ReadOutcome outcome = ReadAll("a\"b,c\nd,e\n");
  ASSERT_EQ(outcome.records.size(), 2U);
  EXPECT_EQ(outcome.problems[0].kind, CsvProblemKind::QuoteInBareField);
  EXPECT_EQ(outcome.records[1], (Fields{"d", "e"}));
  EXPECT_EQ(outcome.problems[1].kind, CsvProblemKind::None);
}

TEST(CsvReader, OverlongFieldIsCutAndNoted) {
  const std::string huge(CsvReader::kMaxFieldBytes + 100, 'x');
  for (const std::string& input : {"a," + huge + ",b\n", "a,\"" + huge + "\",b\n"}) {
    const ReadOutcome outcome = ReadAll(input);
    ASSERT_EQ(outcome.records.size(), 1U);
    EXPECT_EQ(outcome.problems[0].kind, CsvProblemKind::FieldTooLong);
    EXPECT_EQ(outcome.problems[0].fieldIndex, 1U);
    EXPECT_EQ(outcome.records[0][1].size(), CsvReader::kMaxFieldBytes);
    EXPECT_EQ(outcome.records[0][2], "b");
  }
}

// A record that does not end within the limit is given up, whatever it is made of,
// and names its first line; the records before it are read, and one of exactly the
// limit still is.
TEST(CsvReader, ARecordLongerThanTheLimitIsGivenUp) {
  constexpr std::size_t kLimit = 3000;  // the real limit is 64 MiB
  const std::string atLimit = std::string(kLimit - 3, 'y') + ",z";
  const std::string overLimit[] = {
      std::string(kLimit + 1, 'x'),                               // one bare field
      std::string(kLimit + 1, ','),                               // only separators
      "\"" + std::string(kLimit, '\n') + "\"",                     // a quoted field of line ends
      "a,\"b\"" + std::string(kLimit, 'c'),                        // text after a quote
  };
  for (const std::string& endless : overLimit) {
    std::FILE* file = TempStream();
    ASSERT_NE(file, nullptr);
    const std::string text = "h1,h2\n\n" + atLimit + "\n" + endless;
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    CsvReader reader = MakeCsvReader(file);
    reader.maxRecordBytes = kLimit;
    CsvRecord record;
    EXPECT_EQ(ReadCsvRecord(reader, record), CsvRead::Record);
    EXPECT_EQ(ReadCsvRecord(reader, record), CsvRead::Record);
    EXPECT_EQ(record.Field(1), "z");
    EXPECT_EQ(ReadCsvRecord(reader, record), CsvRead::RecordTooLong) << endless.substr(0, 10);
    EXPECT_EQ(record.startLine, 4);
    std::fclose(file);
  }
}

TEST(CsvWriter, QuotesOnlyWhereNeeded) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"  10.9", "  10.9"},  // leading blanks need no quotes
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"x\"", "\"say \"\"x\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.text);
    EXPECT_EQ(out, c.written) << c.text;
  }
}

// Random records of awkward characters survive writing and reading, over more than
// one read block so that fields straddle block ends.
TEST(CsvRoundTrip, AwkwardTextsComeBackUnchanged) {
  std::mt19937 random(20041122);
  const std::string alphabet = "ab ,\"\r\n1.-*";
  std::vector<Fields> records;
  std::FILE* file = TempStream();
  ASSERT_NE(file, nullptr);
  CsvWriter writer = MakeCsvWriter(file);
  std::size_t bytes = 0;
  while (bytes < CsvReader::kBlockBytes + CsvReader::kBlockBytes / 2) {
    Fields fields(1 + random() % 6);
    for (std::string& field : fields) {
      const std::size_t length = random() % 12;
      for (std::size_t i = 0; i < length; ++i) field.push_back(alphabet[random() % alphabet.size()]);
    }
    // A record of one empty field is an empty line, which carries no record.
    if (fields.size() == 1 && fields[0].empty()) fields[0] = "x";
    for (const std::string& field : fields) {
      bytes += field.size() + 3;
      WriteCsvField(writer, field);
    }
    EndCsvRecord(writer);
    records.push_back(fields);
  }
  ASSERT_TRUE(FlushCsvWriter(writer));
  std::rewind(file);
  CsvReader reader = MakeCsvReader(file);
  CsvRecord record;
  std::size_t index = 0;
  while (ReadCsvRecord(reader, record) == CsvRead::Record) {
    ASSERT_LT(index, records.size());
    EXPECT_EQ(record.problem.kind, CsvProblemKind::None) << index;
    Fields fields;
    for (std::size_t i = 0; i < record.StoredCount(); ++i) fields.emplace_back(record.Field(i));
    ASSERT_EQ(fields, records[index]) << "record " << index;
    ++index;
  }
  EXPECT_EQ(index, records.size());
  std::fclose(file);
}

}  // namespace
}  // namespace zl::batch

namespace zl::batch {
namespace {

// Reads `bytes` with a block of `blockBytes`, the separator set; the records' fields.
std::vector<Fields> ReadWithBlock(const std::string& bytes, std::size_t blockBytes,
                                  char separator, TextEncoding& encoding, bool& byteOrderMark) {
  std::FILE* file = TempStream();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  CsvReader reader = MakeCsvReader(file);
  reader.block.resize(blockBytes);
  StartCsvReader(reader);
  reader.separator = separator;
  encoding = reader.encoding;
  byteOrderMark = reader.byteOrderMark;
  CsvRecord record;
  std::vector<Fields> records;
  while (ReadCsvRecord(reader, record) == CsvRead::Record) {
    Fields fields;
    for (std::size_t i = 0; i < record.StoredCount(); ++i) fields.emplace_back(record.Field(i));
    records.push_back(fields);
  }
  std::fclose(file);
  return records;
}

TEST(CsvReader, TellsTheEncodingByItsByteOrderMarkAndReadsUtf16AsUtf8) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    char separator;
    TextEncoding encoding;
    bool byteOrderMark;
    std::vector<Fields> expected;
  };
  const Case cases[] = {
      {"a;b\r\n1,5;x\r\n", ';', TextEncoding::Utf8, false, {{"a", "b"}, {"1,5", "x"}}},
      {"\xEF\xBB\xBF" "a\tb\n", '\t', TextEncoding::Utf8, true, {{"a", "b"}}},
      // "a<tab>ö<LF>" in UTF-16 LE and BE.
      {"\xFF\xFE" "a\0\t\0\xF6\0\n\0"s, '\t', TextEncoding::Utf16LE, true, {{"a", "\xC3\xB6"}}},
      {"\xFE\xFF" "\0a\0\t\0\xF6\0\n"s, '\t', TextEncoding::Utf16BE, true, {{"a", "\xC3\xB6"}}},
      // A pair of surrogates is one character; a lone half, or an odd last byte, is U+FFFD.
      {"\xFF\xFE" "\x3D\xD8\x00\xDE,\0\x3D\xD8,\0x"s, ',', TextEncoding::Utf16LE, true,
       {{"\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xEF\xBF\xBD"}}},
      // Without a mark, UTF-16 from its first line, whatever comes after it.
      {"a\0;\0b\0\r\0\n\0" "1\0,\0" "5\0;\0\x2F\x06\r\0\n\0"s, ';', TextEncoding::Utf16LE,
       false, {{"a", "b"}, {"1,5", "\xD8\xAF"}}},
      {"\0a\0\t\0\xF6\0\r\0\n\x06\x2F\0\t\0x"s, '\t', TextEncoding::Utf16BE, false,
       {{"a", "\xC3\xB6"}, {"\xD8\xAF", "x"}}},
      {"a\0,\0b\0" "c"s, ',', TextEncoding::Utf16LE, false, {{"a", "b\xEF\xBF\xBD"}}},
      // UTF-8 with a NUL byte, and too short to tell: as it is, nothing lost.
      {"a\0,b\n"s, ',', TextEncoding::Utf8, false, {{"a\0"s, "b"}}},
      {"x", ',', TextEncoding::Utf8, false, {{"x"}}},
      {"x\0"s, ',', TextEncoding::Utf8, false, {{"x\0"s}}},
  };
  for (const Case& c : cases) {
    // Every block size, so that a character and a pair cross the block's end
    // everywhere, and the encoding is told the same whatever the block.
    for (std::size_t block = 1; block <= 16; ++block) {
      TextEncoding encoding = TextEncoding::Utf8;
      bool byteOrderMark = false;
      EXPECT_EQ(ReadWithBlock(c.bytes, block, c.separator, encoding, byteOrderMark), c.expected)
          << c.bytes << " block " << block;
      EXPECT_EQ(encoding, c.encoding) << c.bytes;
      EXPECT_EQ(byteOrderMark, c.byteOrderMark) << c.bytes;
    }
  }
}

// The rule for UTF-16 without a byte-order mark, on the input's first bytes.
TEST(CsvReader, TellsUtf16WithoutAMarkFromTheFirstLine) {
  using namespace std::string_literals;
  const std::string header = "location,elevation,lat_deg,lat_min,lon_deg,lon_min\n";
  std::string headerLE;
  std::string headerBE;
  for (const char c : header) {
    headerLE += {c, '\0'};
    headerBE += {'\0', c};
  }
  struct Case {
    const char* what;
    std::string start;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"LE header", headerLE, TextEncoding::Utf16LE},
      {"BE header", headerBE, TextEncoding::Utf16BE},
      {"LE, its last byte missing", headerLE.substr(0, 9), TextEncoding::Utf16LE},
      {"BE after an empty CR LF line", "\0\r\0\n\0a\0b"s, TextEncoding::Utf16BE},
      {"LE, Latin-1 letters", "\xE9\0t\0\xE9\0"s, TextEncoding::Utf16LE},
      {"LE, the second line not looked at", "a\0b\0\n\0\x2F\x06"s, TextEncoding::Utf16LE},
      {"LE, only the first units looked at",
       headerLE.substr(0, 2 * kUnmarkedUnits) + "\x2F\x06"s, TextEncoding::Utf16LE},
      {"LE, a unit above U+00FF in the first line", "a\0\x2F\x06"s, TextEncoding::Utf8},
      {"UTF-8 header", header, TextEncoding::Utf8},
      {"UTF-8, a NUL byte first", "\0location,elevation"s, TextEncoding::Utf8},
      {"UTF-8, a NUL byte inside", "loc\0ation,elevation"s, TextEncoding::Utf8},
      {"only NUL bytes", std::string(64, '\0'), TextEncoding::Utf8},
      {"one unit", "a\0"s, TextEncoding::Utf8},
      {"one unit and a line end", "a\0\r\0\n\0"s, TextEncoding::Utf8},
      {"one byte", "l", TextEncoding::Utf8},
      {"nothing", "", TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodingWithoutMark(c.start), c.encoding) << c.what;
  }
}

// Each record is written three times: field by field; in one piece (BeginCsvRecord);
// and with its first fields written into other storage beforehand (CsvFieldsAt), as a
// row's thread writes them, put in whole (PutCsvFields). All must give the same bytes,
// a result's short number included.
TEST(CsvWriter, WritesTheInputsSeparatorDecimalMarkAndEncoding) {
  struct Case {
    char separator;
    char decimalMark;
    TextEncoding encoding;
    bool byteOrderMark;
    std::string mark;
    std::string record;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {',', '.', TextEncoding::Utf8, false, "", "\"a,b\",c;d, 1.5,\"x\"\"y\", -2.25\n"},
      {';', ',', TextEncoding::Utf8, false, "", "a,b;\"c;d\"; 1,5;\"x\"\"y\"; -2,25\n"},
      {'\t', '.', TextEncoding::Utf8, true, "\xEF\xBB\xBF", "a,b\tc;d\t 1.5\t\"x\"\"y\"\t -2.25\n"},
      {'\t', ',', TextEncoding::Utf16LE, true, "\xFF\xFE",
       "a\0,\0b\0\t\0c\0;\0d\0\t\0 \0" "1\0,\0" "5\0\t\0\"\0x\0\"\0\"\0y\0\"\0\t\0 \0-\0" "2\0,\0" "2\0" "5\0\n\0"s},
  };
  std::array<char, kShortNumberBytes> number{};
  number.fill('#');
  std::memcpy(number.data(), " -2.25", 6);
  for (const Case& c : cases) {
    std::FILE* file = TempStream();
    CsvWriter writer = MakeCsvWriter(file);
    writer.separator = c.separator;
    writer.decimalMark = c.decimalMark;
    writer.encoding = c.encoding;
    writer.byteOrderMark = c.byteOrderMark;
    WriteCsvField(writer, "a,b");
    WriteCsvField(writer, "c;d");
    WriteCsvNumber(writer, " 1.5");
    WriteCsvField(writer, "x\"y");
    WriteCsvShortNumber(writer, number, 6);
    EndCsvRecord(writer);
    CsvRecordOut out = BeginCsvRecord(
        writer, 1U + MostCsvFieldBytes(3) * 4 + MostCsvFieldBytes(kShortNumberBytes));
    PutCsvField(out, "a,b");
    PutCsvField(out, "c;d");
    PutCsvNumber(out, " 1.5");
    PutCsvField(out, "x\"y");
    PutCsvShortNumber(out, number, 6);
    EndCsvRecord(writer, out);
    std::array<char, 64> head{};
    CsvRecordOut first = CsvFieldsAt(head.data(), c.separator, c.decimalMark);
    PutCsvField(first, "a,b");
    PutCsvField(first, "c;d");
    PutCsvNumber(first, " 1.5");
    out = BeginCsvRecord(writer, 1U + MostCsvFieldBytes(head.size()) * 3);
    PutCsvFields(out, std::string_view(head.data(), static_cast<std::size_t>(first.p - first.start)));
    PutCsvField(out, "x\"y");
    PutCsvShortNumber(out, number, 6);
    EndCsvRecord(writer, out);
    ASSERT_TRUE(FlushCsvWriter(writer));
    std::rewind(file);
    std::string bytes(256, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    EXPECT_EQ(bytes, c.mark + c.record + c.record + c.record) << c.separator;
  }
}

}  // namespace
}  // namespace zl::batch
