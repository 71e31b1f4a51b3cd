// The station file: eleven fixed-layout lines and four optional ones, checked in order,
// read once.

#include "shell/station_file.h"

#include <cerrno>
#include <cstdio>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "fields/fields.h"
#include "fields/fixed_text.h"
#include "fields/windows_1256.h"
#include "observation/field_rules.h"

namespace zl {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::string_view kVersionLine = "ZEPHRA_LUND  Ver 1.1";
constexpr std::string_view kRuleLine = "====================";
// The most lines the reader looks at: eleven, the three optional code lines and the
// optional wind indicator line.
constexpr std::size_t kMostLines = 15;
// The lines whose bytes tell a UTF-8 file from a Windows-1256 one: those read before
// the wind indicator line was added, so that a file without it is read as before.
constexpr std::size_t kEncodingLines = 14;

// A line of the file in Windows-1256, or why it cannot be (a character of a UTF-8
// file that the code page lacks).
struct StationLine {
  std::string bytes;
  std::string cause;
};

// The file being read: its lines, the next line's number, and why reading stopped.
struct StationReading {
  std::vector<StationLine> lines;  // at most kMostLines
  int endStatus = kFieldsEndOfFile;  // of the read after the last of them
  int line = 0;        // of the line read last
  std::string cause;   // empty until a check fails
};

// The status of taking the next line through `layout`; the line is counted.
int TakeLine(StationReading& reading, const Layout& layout, std::initializer_list<ReadItem> items) {
  const auto index = static_cast<std::size_t>(reading.line);
  ++reading.line;
  if (index >= reading.lines.size()) return reading.endStatus;
  return ReadFields(std::string_view(reading.lines[index].bytes), layout, items);
}

// Reads the next line; false (with the cause) at the end of the file, when a letter of
// the line has no byte in the code page, or when the line does not fit the layout.
bool NextLine(StationReading& reading, const Layout& layout, std::initializer_list<ReadItem> items) {
  const auto index = static_cast<std::size_t>(reading.line);
  if (index < reading.lines.size() && !reading.lines[index].cause.empty()) {
    ++reading.line;
    reading.cause = "line " + std::to_string(reading.line) + ": " + reading.lines[index].cause;
    return false;
  }
  const int status = TakeLine(reading, layout, items);
  if (status == kFieldsEndOfFile) {
    reading.cause = "the file ends before line " + std::to_string(reading.line) +
                    (reading.line <= 11 ? " (it needs 11 lines)"
                                        : " (a WMO INDEX line 12 needs lines 13 and 14)");
  } else if (status != kFieldsOk) {
    reading.cause = "line " + std::to_string(reading.line) + " cannot be read";
  }
  return status == kFieldsOk;
}

bool Fails(StationReading& reading, const std::string& what) {
  reading.cause = "line " + std::to_string(reading.line) + ": " + what;
  return false;
}

// The bytes an editor may put before the first line of a UTF-8 file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Reads the next line's columns 1-20 and compares them with `expected`.
bool FixedLineMatches(StationReading& reading, std::string_view expected) {
  static const Layout line = ParseLayout("A20");
  FixedText<20> text;
  if (!NextLine(reading, line, {text.span()})) return false;
  if (reading.line == 1 && text.view().starts_with(kUtf8ByteOrderMark)) {
    return Fails(reading, "the file starts with a UTF-8 byte order mark; save it without one");
  }
  if (!(text == FixedText<20>(expected))) {
    return Fails(reading, "columns 1-20 must read \"" + std::string(expected) + "\"");
  }
  return true;
}

// How a cause names a control character: "tab, 0x09", "0x1B".
std::string ControlCharacterName(char c) {
  const auto code = static_cast<unsigned char>(c);
  const char digits[] = "0123456789ABCDEF";
  const std::string hex = {'0', 'x', digits[code >> 4], digits[code & 0x0F]};
  switch (code) {
    case 0x09: return "tab, " + hex;
    case 0x0D: return "carriage return, " + hex;
    case 0x7F: return "delete, " + hex;
    default: return hex;
  }
}

// 3541 -> "35,41", as the limit lines write a position.
std::string DegreesAndMinutes(std::int32_t ddmm) {
  const std::string minutes = std::to_string(ddmm % 100);
  return std::to_string(ddmm / 100) + "," + (minutes.size() < 2 ? "0" : "") + minutes;
}

std::int32_t Whole(float bound) { return static_cast<std::int32_t>(bound); }
std::string WholeNumber(float bound) { return std::to_string(Whole(bound)); }

// "less than 60" or "at most 60", as the rule's upper end is open or not.
std::string UpperBoundText(const FieldRule& rule, const std::string& high) {
  return (rule.highOpen ? "less than " : "at most ") + high;
}

// "more than -100.0 and less than 6000.0", with the bounds as written.
std::string RangeText(const FieldRule& rule, const std::string& low, const std::string& high) {
  return (rule.lowOpen ? "more than " : "at least ") + low + " and " + UpperBoundText(rule, high);
}

// A bound of a value written in the field's display layout, "-100.0".
std::string DisplayedBound(TypedField field, float bound) {
  const FieldRule& rule = RuleOf(field);
  std::string text(LayoutWidth(rule.displayLayout), ' ');
  WriteFields(std::span<char>(text), ParseLayout(rule.displayLayout), {bound});
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// The limit lines of the file, made from the rules: "-100.0< ELV. <6000.0",
// "25,03 < LAT. < 39,47".
std::string ElevationLimits() {
  const FieldRule& rule = RuleOf(TypedField::Elevation);
  return DisplayedBound(TypedField::Elevation, rule.low) + "< ELV. <" +
         DisplayedBound(TypedField::Elevation, rule.high);
}
std::string PositionLimits(TypedField degreesField, std::string_view name) {
  const FieldRule& rule = RuleOf(degreesField);
  return DegreesAndMinutes(Whole(rule.low)) + " < " + std::string(name) + " < " +
         DegreesAndMinutes(Whole(rule.high));
}

struct Position {
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  std::int32_t ddmm = 0;
};
// A latitude or longitude line: label in 1-9, degrees 16-17, comma 18, minutes 19-20;
// false when the line is missing or any check fails.
bool ReadPositionLine(StationReading& reading, std::string_view label, std::string_view quantity,
                      TypedField degreesField, TypedField minutesField, Position& position) {
  static const Layout line = ParseLayout("A9, T16, A2, A1, A2");
  const Layout degreesLayout = ParseLayout(RuleOf(degreesField).readLayout);
  const Layout minutesLayout = ParseLayout(RuleOf(minutesField).readLayout);
  FixedText<9> labelText;
  FixedText<2> degreesText;
  FixedText<1> comma;
  FixedText<2> minutesText;
  if (!NextLine(reading, line,
                {labelText.span(), degreesText.span(), comma.span(), minutesText.span()})) {
    return false;
  }
  if (!(labelText == FixedText<9>(label))) {
    return Fails(reading, "columns 1-9 must read \"" + std::string(label) + "\"");
  }
  if (!(comma == ",")) return Fails(reading, "column 18 must be a comma");
  if (ReadFields(degreesText.view(), degreesLayout, {&position.degrees}) != kFieldsOk ||
      ReadFields(minutesText.view(), minutesLayout, {&position.minutes}) != kFieldsOk ||
      position.degrees < 0 || position.minutes < 0) {  // "35,-5" would otherwise give 3495
    return Fails(reading, "the " + std::string(quantity) +
                              " needs whole degrees in columns 16-17 and minutes in 19-20");
  }
  const FieldRule& minutesRule = RuleOf(minutesField);
  if (!InRange(minutesRule, static_cast<float>(position.minutes))) {
    return Fails(reading, "the " + std::string(quantity) + " minutes must be " +
                              UpperBoundText(minutesRule, WholeNumber(minutesRule.high)));
  }
  // Degrees and minutes as one number: 35 degrees 41 minutes -> 3541.
  position.ddmm = position.degrees * 100 + position.minutes;
  const FieldRule& rule = RuleOf(degreesField);
  if (!InRange(rule, static_cast<float>(position.ddmm))) {
    return Fails(reading, std::string(quantity) + " " + DegreesAndMinutes(position.ddmm) +
                              " is out of range; accepted: " +
                              RangeText(rule, DegreesAndMinutes(Whole(rule.low)),
                                        DegreesAndMinutes(Whole(rule.high))));
  }
  return true;
}

// The optional lines after line 11 that set the station's coded message, each a label
// in columns 1-9 and a value in columns 16-20. They are read only when line 12 begins
// with the first label, so a file that goes on with other text after line 11 is read
// as before; once line 12 is the index line, the two others must follow. Line 15, the
// wind indicator, is read only when it begins with its label.
constexpr std::string_view kIndexLabel = "WMO INDEX";
constexpr std::string_view kGroup4Label = "GROUP 4  ";
constexpr std::string_view kSection555Label = "SECT. 555";
constexpr std::string_view kWindLabel = "WIND IND.";
struct CodeChoice {
  std::string_view text;  // columns 16-20
  bool on;
};
constexpr std::array<CodeChoice, 2> kSection555Choices = {{{"   NO", false}, {"  YES", true}}};
// iw of code table 1855 (WMO-No. 306, Vol. I.1): 0 estimated and 1 measured wind speed
// in metres per second, 3 estimated and 4 measured in knots; in column 20.
constexpr std::array<std::string_view, 4> kWindChoices = {"    0", "    1", "    3", "    4"};

// "\"a\", \"b\" or \"c\"": the texts a line may hold, for its cause.
template <std::size_t N>
std::string ChoicesText(const std::array<std::string_view, N>& texts) {
  std::string text;
  for (std::size_t at = 0; at < N; ++at) {
    // Appended piece by piece: GCC 12 at -O3 misreads "text" + std::string as an
    // overlapping copy.
    if (at > 0) text += at + 1 == N ? " or " : ", ";
    text += '"';
    text.append(texts[at]);
    text += '"';
  }
  return text;
}

// A label-and-value line of the optional lines; false (with the cause) when it is
// missing or its label differs.
bool CodeLine(StationReading& reading, std::string_view label, FixedText<5>& value) {
  static const Layout line = ParseLayout("A9, T16, A5");
  FixedText<9> labelText;
  if (!NextLine(reading, line, {labelText.span(), value.span()})) return false;
  if (!(labelText == FixedText<9>(label))) {
    return Fails(reading, "columns 1-9 must read \"" + std::string(label) + "\"");
  }
  return true;
}

bool CodeChoiceLine(StationReading& reading, std::string_view label,
                    const std::array<CodeChoice, 2>& choices, bool& on) {
  FixedText<5> value;
  if (!CodeLine(reading, label, value)) return false;
  for (const CodeChoice& choice : choices) {
    if (value == FixedText<5>(choice.text)) {
      on = choice.on;
      return true;
    }
  }
  return Fails(reading, "columns 16-20 must read \"" + std::string(choices[0].text) +
                            "\" or \"" + std::string(choices[1].text) + "\"");
}

// Line 13: "4PPPP", or the standard level whose height goes in 4a3hhh.
bool Group4Line(StationReading& reading, StationCodes& codes) {
  FixedText<5> value;
  if (!CodeLine(reading, kGroup4Label, value)) return false;
  std::array<std::string_view, kStandardLevels.size() + 1> choices{"4PPPP"};
  for (std::size_t at = 0; at < kStandardLevels.size(); ++at) {
    choices[at + 1] = kStandardLevels[at].choice;
  }
  if (value == FixedText<5>(choices[0])) {
    codes.upperAirGroup = false;
    return true;
  }
  for (const StandardLevel& level : kStandardLevels) {
    if (value == FixedText<5>(level.choice)) {
      codes.upperAirGroup = true;
      codes.standardLevel = level.hectopascals;
      return true;
    }
  }
  return Fails(reading, "columns 16-20 must read " + ChoicesText(choices));
}

// Line 15, when it begins with its label: the wind indicator iw.
bool ReadWindLine(StationReading& reading, StationCodes& codes) {
  static const Layout line = ParseLayout("A9, T16, A5");
  FixedText<9> label;
  FixedText<5> value;
  const auto index = static_cast<std::size_t>(reading.line);
  if (index >= reading.lines.size()) return true;  // no line 15
  if (TakeLine(reading, line, {label.span(), value.span()}) != kFieldsOk ||
      !(label == FixedText<9>(kWindLabel))) {
    return true;  // other text: not read
  }
  if (!reading.lines[index].cause.empty()) {
    reading.cause = "line " + std::to_string(reading.line) + ": " + reading.lines[index].cause;
    return false;
  }
  for (const std::string_view choice : kWindChoices) {
    if (value == FixedText<5>(choice)) {
      codes.windIndicator = choice.back();
      return true;
    }
  }
  return Fails(reading, "columns 16-20 must read " + ChoicesText(kWindChoices) +
                            " (the wind indicator iw)");
}

bool ReadCodeLines(StationReading& reading, StationCodes& codes) {
  static const Layout line = ParseLayout("A9, T16, A5");
  FixedText<9> label;
  FixedText<5> index;
  if (static_cast<std::size_t>(reading.line) >= reading.lines.size() &&
      reading.endStatus == kFieldsEndOfFile) {
    return true;  // eleven lines: the defaults
  }
  const int status = TakeLine(reading, line, {label.span(), index.span()});
  if (status != kFieldsOk || !(label == FixedText<9>(kIndexLabel))) return true;  // not read
  if (!index.IsBlank()) {
    for (const char digit : index.view()) {
      if (digit < '0' || digit > '9') {
        return Fails(reading, "columns 16-20 must hold the five digits of the WMO index or "
                              "be blank");
      }
    }
    codes.index = index.str();
  }
  return Group4Line(reading, codes) &&
         CodeChoiceLine(reading, kSection555Label, kSection555Choices, codes.nationalSection) &&
         ReadWindLine(reading, codes);
}

bool ReadStation(StationReading& reading, StationRecord& station) {
  if (!FixedLineMatches(reading, kCreditText)) return false;
  if (!FixedLineMatches(reading, kVersionLine)) return false;
  if (!FixedLineMatches(reading, kRuleLine)) return false;

  static const Layout nameLine = ParseLayout("A24");
  if (!NextLine(reading, nameLine, {station.name.span()})) return false;
  if (station.name.Slice<1, 20>().IsBlank()) {
    return Fails(reading, "the station name (columns 1-20) is blank");
  }
  // The Location field's rule, at start-up rather than at every Apply.
  if (const std::size_t at = FirstControlCharacter(station.name.view());
      at != std::string_view::npos) {
    return Fails(reading, "column " + std::to_string(at + 1) +
                              " of the station name holds a control character (" +
                              ControlCharacterName(station.name.view()[at]) + ")");
  }

  if (!FixedLineMatches(reading, ElevationLimits())) return false;

  static const Layout elevationLine = ParseLayout("A9, T15, A6");
  const FieldRule& elevationRule = RuleOf(TypedField::Elevation);
  const Layout elevationField = ParseLayout(elevationRule.readLayout);
  FixedText<9> label;
  FixedText<6> elevationText;
  if (!NextLine(reading, elevationLine, {label.span(), elevationText.span()})) return false;
  if (!(label == "ELEVATION")) return Fails(reading, "columns 1-9 must read \"ELEVATION\"");
  if (elevationText.IsBlank() ||
      ReadFields(elevationText.view(), elevationField, {&station.elevation}) != kFieldsOk) {
    return Fails(reading, "columns 15-20 must hold the elevation in metres");
  }
  if (!InRange(elevationRule, station.elevation)) {
    return Fails(reading, "elevation " + elevationText.str() + " m is out of range; accepted: " +
                              RangeText(elevationRule,
                                        DisplayedBound(TypedField::Elevation, elevationRule.low),
                                        DisplayedBound(TypedField::Elevation, elevationRule.high)));
  }

  if (!FixedLineMatches(reading, PositionLimits(TypedField::LatitudeDegrees, "LAT."))) {
    return false;
  }
  Position latitude;
  if (!ReadPositionLine(reading, "LATITUDE ", "latitude", TypedField::LatitudeDegrees,
                        TypedField::LatitudeMinutes, latitude)) {
    return false;
  }
  if (!FixedLineMatches(reading, PositionLimits(TypedField::LongitudeDegrees, "LON."))) {
    return false;
  }
  Position longitude;
  if (!ReadPositionLine(reading, "LONGITUDE", "longitude", TypedField::LongitudeDegrees,
                        TypedField::LongitudeMinutes, longitude)) {
    return false;
  }
  if (!FixedLineMatches(reading, kRuleLine)) return false;
  if (!ReadCodeLines(reading, station.codes)) return false;

  station.latitudeDegrees = latitude.degrees;
  station.latitudeMinutes = latitude.minutes;
  station.latitudeDdmm = latitude.ddmm;
  station.longitudeDegrees = longitude.degrees;
  station.longitudeMinutes = longitude.minutes;
  station.longitudeDdmm = longitude.ddmm;
  return true;
}

// Reads the lines the reader may look at. A file whose bytes are valid UTF-8 holding a
// multi-byte sequence (as a Linux editor saves it) is read as UTF-8 and brought into
// Windows-1256, the Farsi yeh as the Arabic one; any other file is Windows-1256 as it
// stands. A file that starts with a UTF-8 byte order mark stays as it is, so that line
// 1 names the mark.
StationReading ReadLines(std::FILE* file) {
  StationReading reading;
  FieldFileReader reader{file};
  std::string all;
  for (std::string line; reading.lines.size() < kMostLines;) {
    reading.endStatus = ReadFieldLine(reader, line);
    if (reading.endStatus != kFieldsOk) break;
    if (reading.lines.size() < kEncodingLines) {
      all += line;
      all += '\n';
    }
    reading.lines.push_back({line, {}});
  }
  if (reading.endStatus == kFieldsOk) reading.endStatus = kFieldsEndOfFile;  // not read further
  if (all.starts_with(kUtf8ByteOrderMark) || ClassifyUtf8(all) != Utf8Kind::Utf8) return reading;
  for (std::size_t index = 0; index < reading.lines.size(); ++index) {
    StationLine& line = reading.lines[index];
    Text1256 text = Utf8To1256(line.bytes, Yeh::AsArabic);
    // Only the columns read count: 24 of line 4, 20 of every other line.
    const std::size_t columnsRead = index == 3 ? 24 : 20;
    // Valid UTF-8: every failure is a character.
    if (!text.ok() && text.firstCharacter && text.firstFailure < columnsRead) {
      line.cause = "column " + std::to_string(text.firstFailure + 1) + " holds " +
                   CodePointName(*text.firstCharacter) +
                   ", a character that Windows-1256, the code page of the program's texts, "
                   "lacks (the file is read as UTF-8)";
    }
    line.bytes = std::move(text.bytes);
  }
  return reading;
}

// Why the path is no station file whatever it holds: a folder, or anything else that
// is not a regular file (a device, or a FIFO that would keep the reader waiting for a
// writer). Empty for a regular file, or a link to one, and for a path that cannot be
// looked at: opening it then says why.
std::string NotARegularFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || status.type() == std::filesystem::file_type::regular) return {};
  return status.type() == std::filesystem::file_type::directory ? "is a folder"
                                                                 : "is not a regular file";
}

}  // namespace

std::optional<StationRecord> ReadStationFile(const std::string& path, std::string* cause) {
  StationRecord station;
  if (const std::string what = NotARegularFile(path); !what.empty()) {
    if (cause != nullptr) *cause = path + ": " + what;
    return std::nullopt;
  }
  {
    // Binary mode: line ends are handled by the field reader (LF or CR LF).
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
      if (cause != nullptr) *cause = path + ": cannot be opened: " + std::strerror(errno);
      return std::nullopt;
    }
    StationReading reading = ReadLines(file.get());
    if (!ReadStation(reading, station)) {
      if (cause != nullptr) *cause = path + ": " + reading.cause;
      return std::nullopt;
    }
  }  // closed here, before the texts are made

  const auto display = [](TypedField field) { return ParseLayout(RuleOf(field).displayLayout); };
  station.nameText = station.name;
  if (WriteFields(station.elevationText.span(), display(TypedField::Elevation),
                  {station.elevation}) != kFieldsOk ||
      WriteFields(station.latitudeDegreesText.span(), display(TypedField::LatitudeDegrees),
                  {station.latitudeDegrees}) != kFieldsOk ||
      WriteFields(station.latitudeMinutesText.span(), display(TypedField::LatitudeMinutes),
                  {station.latitudeMinutes}) != kFieldsOk ||
      WriteFields(station.longitudeDegreesText.span(), display(TypedField::LongitudeDegrees),
                  {station.longitudeDegrees}) != kFieldsOk ||
      WriteFields(station.longitudeMinutesText.span(), display(TypedField::LongitudeMinutes),
                  {station.longitudeMinutes}) != kFieldsOk) {
    if (cause != nullptr) *cause = path + ": the display texts cannot be made";
    return std::nullopt;  // cannot happen for checked values; never a half-filled record
  }
  return station;
}

}  // namespace zl
