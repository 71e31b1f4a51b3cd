// The station file: eleven fixed-layout lines, checked in order, read once.

#include "shell/station_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "fields/fields.h"
#include "fields/fixed_text.h"
#include "observation/field_rules.h"

namespace zl {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::string_view kVersionLine = "ZEPHRA_LUND  Ver 1.1";
constexpr std::string_view kRuleLine = "====================";
// The file being read: the next line's number, and why reading stopped.
struct StationReading {
  FieldFileReader reader;
  int line = 0;        // of the line read last
  std::string cause;   // empty until a check fails
};

// Reads the next line; false (with the cause) at the end of the file or when the
// line does not fit the layout.
bool NextLine(StationReading& reading, const Layout& layout, std::initializer_list<ReadItem> items) {
  ++reading.line;
  const int status = ReadFields(reading.reader, layout, items);
  if (status == kFieldsEndOfFile) {
    reading.cause = "the file ends before line " + std::to_string(reading.line) +
                    " (it needs 11 lines)";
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

  station.latitudeDegrees = latitude.degrees;
  station.latitudeMinutes = latitude.minutes;
  station.latitudeDdmm = latitude.ddmm;
  station.longitudeDegrees = longitude.degrees;
  station.longitudeMinutes = longitude.minutes;
  station.longitudeDdmm = longitude.ddmm;
  return true;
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
    StationReading reading{FieldFileReader{file.get()}, 0, {}};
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
