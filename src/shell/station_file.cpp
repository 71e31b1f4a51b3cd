// The station file: eleven fixed-layout lines, checked in order, read once.

#include "shell/station_file.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "fields/fields.h"
#include "fields/fixed_text.h"

namespace zl {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::string_view kVersionLine = "ZEPHRA_LUND  Ver 1.1";
constexpr std::string_view kRuleLine = "====================";
constexpr std::string_view kElevationLimits = "-100.0< ELV. <6000.0";
constexpr std::string_view kLatitudeLimits = "25,03 < LAT. < 39,47";
constexpr std::string_view kLongitudeLimits = "44,05 < LON. < 63,18";

// Limits of the station values, both bounds excluded.
constexpr float kElevationLow = -100.0F;   // m
constexpr float kElevationHigh = 6000.0F;  // m
constexpr std::int32_t kLatitudeLow = 2503;    // 25 degrees 3 minutes, as degrees*100+minutes
constexpr std::int32_t kLatitudeHigh = 3947;   // 39 degrees 47 minutes
constexpr std::int32_t kLongitudeLow = 4405;   // 44 degrees 5 minutes
constexpr std::int32_t kLongitudeHigh = 6318;  // 63 degrees 18 minutes

// Reads the next line's columns 1-20 and compares them with `expected`.
bool FixedLineMatches(FieldFileReader& reader, std::string_view expected) {
  static const Layout line = ParseLayout("A20");
  FixedText<20> text;
  return ReadFields(reader, line, {text.span()}) == kFieldsOk && text == FixedText<20>(expected);
}

struct Position {
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  std::int32_t ddmm = 0;
};
// A latitude or longitude line: label in 1-9, degrees 16-17, comma 18, minutes 19-20;
// false when the line is missing or any check fails.
bool ReadPositionLine(FieldFileReader& reader, std::string_view label, std::int32_t low,
                      std::int32_t high, Position& position) {
  static const Layout line = ParseLayout("A9, T16, A2, A1, A2");
  static const Layout twoDigits = ParseLayout("I2");
  FixedText<9> labelText;
  FixedText<2> degreesText;
  FixedText<1> comma;
  FixedText<2> minutesText;
  if (ReadFields(reader, line,
                 {labelText.span(), degreesText.span(), comma.span(), minutesText.span()}) !=
      kFieldsOk) {
    return false;
  }
  if (!(labelText == FixedText<9>(label)) || !(comma == ",")) return false;
  if (ReadFields(degreesText.view(), twoDigits, {&position.degrees}) != kFieldsOk ||
      ReadFields(minutesText.view(), twoDigits, {&position.minutes}) != kFieldsOk) {
    return false;
  }
  // Neither part may be negative ("35,-5" would otherwise give 3495).
  if (position.degrees < 0 || position.minutes < 0 || position.minutes >= 60) return false;
  // Degrees and minutes as one number: 35 degrees 41 minutes -> 3541.
  position.ddmm = position.degrees * 100 + position.minutes;
  return position.ddmm > low && position.ddmm < high;
}

bool ReadStation(FieldFileReader& reader, StationRecord& station) {
  if (!FixedLineMatches(reader, kCreditText)) return false;
  if (!FixedLineMatches(reader, kVersionLine)) return false;
  if (!FixedLineMatches(reader, kRuleLine)) return false;

  static const Layout nameLine = ParseLayout("A24");
  if (ReadFields(reader, nameLine, {station.name.span()}) != kFieldsOk) return false;
  if (station.name.Slice<1, 20>().IsBlank()) return false;

  if (!FixedLineMatches(reader, kElevationLimits)) return false;

  static const Layout elevationLine = ParseLayout("A9, T15, A6");
  static const Layout elevationField = ParseLayout("F6.0");
  FixedText<9> label;
  FixedText<6> elevationText;
  if (ReadFields(reader, elevationLine, {label.span(), elevationText.span()}) != kFieldsOk) {
    return false;
  }
  if (!(label == "ELEVATION") || elevationText.IsBlank()) return false;
  if (ReadFields(elevationText.view(), elevationField, {&station.elevation}) != kFieldsOk) {
    return false;
  }
  if (!(station.elevation > kElevationLow && station.elevation < kElevationHigh)) return false;

  if (!FixedLineMatches(reader, kLatitudeLimits)) return false;
  Position latitude;
  if (!ReadPositionLine(reader, "LATITUDE ", kLatitudeLow, kLatitudeHigh, latitude)) return false;
  if (!FixedLineMatches(reader, kLongitudeLimits)) return false;
  Position longitude;
  if (!ReadPositionLine(reader, "LONGITUDE", kLongitudeLow, kLongitudeHigh, longitude)) {
    return false;
  }
  if (!FixedLineMatches(reader, kRuleLine)) return false;

  station.latitudeDegrees = latitude.degrees;
  station.latitudeMinutes = latitude.minutes;
  station.latitudeDdmm = latitude.ddmm;
  station.longitudeDegrees = longitude.degrees;
  station.longitudeMinutes = longitude.minutes;
  station.longitudeDdmm = longitude.ddmm;
  return true;
}

}  // namespace

std::optional<StationRecord> ReadStationFile(const std::string& path) {
  StationRecord station;
  {
    // Binary mode: line ends are handled by the field reader (LF or CR LF).
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    FieldFileReader reader{file.get()};
    if (!ReadStation(reader, station)) return std::nullopt;
  }  // closed here, before the texts are made

  static const Layout elevationText = ParseLayout("F6.1");
  static const Layout twoDigits = ParseLayout("I2.2");
  station.nameText = station.name;
  if (WriteFields(station.elevationText.span(), elevationText, {station.elevation}) != kFieldsOk ||
      WriteFields(station.latitudeDegreesText.span(), twoDigits, {station.latitudeDegrees}) !=
          kFieldsOk ||
      WriteFields(station.latitudeMinutesText.span(), twoDigits, {station.latitudeMinutes}) !=
          kFieldsOk ||
      WriteFields(station.longitudeDegreesText.span(), twoDigits, {station.longitudeDegrees}) !=
          kFieldsOk ||
      WriteFields(station.longitudeMinutesText.span(), twoDigits, {station.longitudeMinutes}) !=
          kFieldsOk) {
    return std::nullopt;  // cannot happen for checked values; never a half-filled record
  }
  return station;
}

}  // namespace zl
