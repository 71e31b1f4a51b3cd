#pragma once
// Every text an Apply shows, by name, and the one table that says where each one
// goes: the window's control, the batch tool's CSV column with its unit and meaning,
// and the layout the text is written in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "observation/field_rules.h"
#include "resources/control_ids.h"

namespace zl {

// The eleven typed fields first (in the order of TypedField), then the message line,
// the nineteen results in the order of the batch tool's columns, and the date and time.
enum class ShownField : std::uint8_t {
  Location,
  Elevation,
  LatitudeDegrees,
  LatitudeMinutes,
  LongitudeDegrees,
  LongitudeMinutes,
  PreviousTemperature,
  DryBulb,
  Humidity,
  BarometerTemperature,
  Pressure,
  MessageLine,
  BarometerCorrection,
  StationPressure,
  QnhHpa,
  QnhInches,
  Qff,
  Height850Sgpm,
  Height850Metres,
  OtherHumidity1,
  VapourPressure,
  OtherHumidity2,
  SpecificHumidity,
  AbsoluteHumidity,
  MixingRatio,
  VirtualTemperature,
  AirDensity,
  DewPointDepression,
  FrostPoint,
  SaturationDeficit,
  Gravity,
  Weekday,
  SolarDate,
  SolarYear,
  GregorianDate,
  GregorianYear,
  LocalTime,
  UtcOffset,
  UtcTime,
};
inline constexpr std::size_t kShownFieldCount = 39;
inline constexpr std::size_t kFirstResult =
    static_cast<std::size_t>(ShownField::BarometerCorrection);
inline constexpr std::size_t kResultCount = 19;

constexpr ShownField ShownOf(TypedField field) {
  return static_cast<ShownField>(static_cast<std::uint8_t>(field));
}

struct ShownFieldInfo {
  ShownField field;
  int controlId;
  std::string_view name;  // the batch tool's CSV column, empty for none
  std::string_view unit;
  std::string_view layout;  // the layout of the text; empty for the date and time texts
  std::string_view meaning;
};

namespace shown_detail {
constexpr std::string_view Display(TypedField field) { return RuleOf(field).displayLayout; }
}  // namespace shown_detail

inline constexpr std::array<ShownFieldInfo, kShownFieldCount> kShownFields = {{
    {ShownField::Location, IDC_LOCATION, "location", "text",
     shown_detail::Display(TypedField::Location), "station name"},
    {ShownField::Elevation, IDC_ELEVATION, "elevation", "m",
     shown_detail::Display(TypedField::Elevation), "station elevation"},
    {ShownField::LatitudeDegrees, IDC_LATITUDE_DEGREES, "lat_deg", "deg N",
     shown_detail::Display(TypedField::LatitudeDegrees), "latitude"},
    {ShownField::LatitudeMinutes, IDC_LATITUDE_MINUTES, "lat_min", "min",
     shown_detail::Display(TypedField::LatitudeMinutes), "latitude minutes"},
    {ShownField::LongitudeDegrees, IDC_LONGITUDE_DEGREES, "lon_deg", "deg E",
     shown_detail::Display(TypedField::LongitudeDegrees), "longitude"},
    {ShownField::LongitudeMinutes, IDC_LONGITUDE_MINUTES, "lon_min", "min",
     shown_detail::Display(TypedField::LongitudeMinutes), "longitude minutes"},
    {ShownField::PreviousTemperature, IDC_T_12H_PREVIOUS, "t12", "C",
     shown_detail::Display(TypedField::PreviousTemperature),
     "temperature 12 h earlier; may be empty"},
    {ShownField::DryBulb, IDC_DRY_BULB, "dry_bulb", "C", shown_detail::Display(TypedField::DryBulb),
     "dry-bulb temperature"},
    {ShownField::Humidity, IDC_HUMIDITY_VALUE, "humidity", "C or %",
     shown_detail::Display(TypedField::Humidity), "wet bulb C, rel. humidity %, dew point C"},
    {ShownField::BarometerTemperature, IDC_BAROMETER_TEMPERATURE, "barometer_temperature", "C",
     shown_detail::Display(TypedField::BarometerTemperature),
     "barometer's thermometer; mode B_t only"},
    {ShownField::Pressure, IDC_PRESSURE_READING, "pressure", "hPa",
     shown_detail::Display(TypedField::Pressure), "barometer reading (B_t) or QFE (QFE)"},
    {ShownField::MessageLine, IDC_MESSAGE_LINE, "message", "-", "A85",
     "empty if accepted, else the window's message"},
    {ShownField::BarometerCorrection, IDC_BAROMETER_CORRECTION, "barometer_correction", "hPa",
     "F6.1", "barometer correction (B_t)"},
    {ShownField::StationPressure, IDC_STATION_PRESSURE, "station_pressure", "hPa", "F6.1",
     "QFE (B_t), computed QFE (None)"},
    {ShownField::QnhHpa, IDC_QNH_HPA, "qnh_hpa", "hPa", "F6.1", "QNH"},
    {ShownField::QnhInches, IDC_QNH_INHG, "qnh_inhg", "in Hg", "F6.2", "QNH in inches of mercury"},
    {ShownField::Qff, IDC_QFF, "qff", "hPa", "F6.1", "QFF"},
    {ShownField::Height850Sgpm, IDC_H850_SGPM, "h850_sgpm", "sgpm", "F6.1",
     "850 hPa height, geopotential metres"},
    {ShownField::Height850Metres, IDC_H850_METRES, "h850_metres", "m", "F6.1",
     "850 hPa height, metres"},
    {ShownField::OtherHumidity1, IDC_OTHER_HUMIDITY_1, "other_humidity_1", "C", "F6.1",
     "dew point; wet bulb for T_dew"},
    {ShownField::VapourPressure, IDC_VAPOUR_PRESSURE, "vapour_pressure", "hPa", "F6.2",
     "actual vapour pressure"},
    {ShownField::OtherHumidity2, IDC_OTHER_HUMIDITY_2, "other_humidity_2", "% or C", "F6.1",
     "relative humidity; wet bulb for RH"},
    {ShownField::SpecificHumidity, IDC_SPECIFIC_HUMIDITY, "specific_humidity", "g/kg", "F6.1",
     "specific humidity"},
    {ShownField::AbsoluteHumidity, IDC_ABSOLUTE_HUMIDITY, "absolute_humidity", "g/m^3", "F6.1",
     "absolute humidity"},
    {ShownField::MixingRatio, IDC_MIXING_RATIO, "mixing_ratio", "g/kg", "F6.2", "mixing ratio"},
    {ShownField::VirtualTemperature, IDC_VIRTUAL_TEMPERATURE, "virtual_temperature", "C", "F6.2",
     "virtual temperature"},
    {ShownField::AirDensity, IDC_AIR_DENSITY, "air_density", "kg/m^3", "F6.4",
     "density of moist air"},
    {ShownField::DewPointDepression, IDC_DEW_POINT_DEPRESSION, "dew_point_depression", "C", "F6.1",
     "dew-point depression"},
    {ShownField::FrostPoint, IDC_FROST_POINT, "frost_point", "C", "F6.1",
     "frost point (dry bulb at or below 0 C)"},
    {ShownField::SaturationDeficit, IDC_SATURATION_DEFICIT, "saturation_deficit", "hPa", "F6.2",
     "saturation deficit"},
    {ShownField::Gravity, IDC_GRAVITY, "gravity", "cm/s^2", "F6.2", "acceleration of gravity"},
    {ShownField::Weekday, IDC_WEEKDAY, {}, {}, {}, "day of the week"},
    {ShownField::SolarDate, IDC_SOLAR_DATE, {}, {}, {}, "solar hijri date"},
    {ShownField::SolarYear, IDC_SOLAR_YEAR, {}, {}, {}, "solar hijri year"},
    {ShownField::GregorianDate, IDC_GREGORIAN_DATE, {}, {}, {}, "gregorian date"},
    {ShownField::GregorianYear, IDC_GREGORIAN_YEAR, {}, {}, {}, "gregorian year"},
    {ShownField::LocalTime, IDC_LOCAL_TIME, {}, {}, {}, "local time"},
    {ShownField::UtcOffset, IDC_UTC_OFFSET, {}, {}, {}, "offset of local time from UTC"},
    {ShownField::UtcTime, IDC_UTC_TIME, {}, {}, {}, "UTC time"},
}};

constexpr const ShownFieldInfo& InfoOf(ShownField field) {
  return kShownFields[static_cast<std::size_t>(field)];
}

// The table is in the order of ShownField.
constexpr bool ShownFieldsInOrder() {
  for (std::size_t index = 0; index < kShownFieldCount; ++index) {
    if (static_cast<std::size_t>(kShownFields[index].field) != index) return false;
  }
  return true;
}
static_assert(ShownFieldsInOrder());
static_assert(kFirstResult + kResultCount == static_cast<std::size_t>(ShownField::Weekday));

// The layout of the derived wet bulb, shown in place of the dew point (mode T_dew) or
// of the relative humidity (mode RH).
inline constexpr std::string_view kDerivedWetBulbLayout = "F8.4";

}  // namespace zl
