// The coded groups, made in whole numbers: the groups in tenths from the shown texts,
// the coarser groups from the computed values. Every rounding below is exact, on the
// decimal text or on the binary value.

#include "observation/coded_groups.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "calendar/civil_calendar.h"
#include "formulas/pressure.h"
#include "observation/tendency_characteristic.h"

namespace zl {
namespace {

constexpr std::int64_t kScale = 10000;  // ten-thousandths in one unit

// The parts one after the other; GCC 12 at -O3 misreads "text" + std::string as an
// overlapping copy.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// `value` as `digits` decimal digits with leading zeros; it fits (checked by callers).
std::string Digits(std::int64_t value, std::size_t digits) {
  std::string text(digits, '0');
  for (std::size_t at = digits; at > 0 && value > 0; --at, value /= 10) {
    text[at - 1] = static_cast<char>('0' + value % 10);
  }
  return text;
}

// Rounds ten-thousandths to a multiple of `unit` ten-thousandths, a half away from
// zero (the magnitude rounded half up): -0.05 -> -0.1, 14.9950 -> 15.0.
std::int64_t RoundHalfAway(std::int64_t value, std::int64_t unit) {
  const std::int64_t magnitude = (value < 0 ? -value : value) + unit / 2;
  const std::int64_t rounded = magnitude / unit;
  return value < 0 ? -rounded : rounded;
}

// Floor division, towards minus infinity.
std::int64_t FloorDiv(std::int64_t value, std::int64_t unit) {
  const std::int64_t quotient = value / unit;
  return (value % unit != 0 && value < 0) ? quotient - 1 : quotient;
}

// A temperature group of section 1 or 555, "1snTTT": the indicator digit, the sign
// sn of code table 3845 (0 zero or above, 1 below zero, taken of the value in
// tenths), the tenths' magnitude in three digits; solidi when not available.
std::string TemperatureGroup(char indicator, std::optional<std::int64_t> value) {
  std::string group(1, indicator);
  if (!value) return group + "////";
  const std::int64_t tenths = RoundHalfAway(*value, kScale / 10);
  const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
  if (magnitude > 999) return group + "////";
  return Joined({group, tenths < 0 ? "1" : "0", Digits(magnitude, 3)});
}

// A pressure group "3P0P0P0P0" or "4PPPP": tenths of a hectopascal, the thousands
// digit dropped (1015.4 -> 0154, 875.9 -> 8759).
std::string PressureGroup(char indicator, std::optional<std::int64_t> value) {
  std::string group(1, indicator);
  if (!value || *value <= 0) return group + "////";
  return Joined({group, Digits(RoundHalfAway(*value, kScale / 10) % 10000, 4)});
}

// A METAR temperature: whole degrees, a half rounded up to the next higher degree,
// "M" before a value below zero (2.6 -> 03, -1.5 -> M01, -0.5 -> M00, -0.6 -> M01).
std::string MetarTemperature(std::optional<std::int64_t> value) {
  if (!value) return "//";
  const std::int64_t whole = FloorDiv(*value + kScale / 2, kScale);
  const std::int64_t magnitude = whole < 0 ? -whole : whole;
  if (magnitude > 99) return "//";
  return Joined({*value < 0 ? "M" : "", Digits(magnitude, 2)});
}

std::optional<std::int64_t> TextOf(const ObservationResult& result, ShownField field) {
  const ShownText& text = result[field];
  if (!text.shown) return std::nullopt;
  return TenThousandths(text.text());
}

// Where the dew point and the wet bulb stand in the mode of
// the observation: typed into the humidity field, or derived into one of the two
// texts beside it.
std::optional<std::int64_t> DewPoint(const ObservationResult& result) {
  if (result.otherHumidity1 == HumidityQuantity::DewPoint) {
    return TextOf(result, ShownField::OtherHumidity1);
  }
  return TextOf(result, ShownField::Humidity);  // typed as the dew point
}
std::optional<std::int64_t> WetBulb(const ObservationResult& result) {
  if (result.otherHumidity1 == HumidityQuantity::WetBulb) {
    return TextOf(result, ShownField::OtherHumidity1);
  }
  if (result.otherHumidity2 == HumidityQuantity::WetBulb) {
    return TextOf(result, ShownField::OtherHumidity2);
  }
  return TextOf(result, ShownField::Humidity);  // typed as the wet bulb
}

std::optional<std::int64_t> Qfe(const ObservationResult& result) {
  if (result[ShownField::StationPressure].shown) {
    return TextOf(result, ShownField::StationPressure);
  }
  return TextOf(result, ShownField::Pressure);  // mode QFE: the pressure typed is QFE
}

// "5appp": the change of QFE over 3 hours in tenths, with the characteristic a of
// code table 0200: from the curve of the hourly pressures when the reports of 2 hours
// and 1 hour before are there (observation/tendency_characteristic.h), else from the
// two pressures alone: 2 higher, 4 the same, 7 lower.
std::string TendencyGroup(std::optional<std::int64_t> now, std::optional<std::int32_t> earlier,
                          const std::optional<HourlyBetween>& between = std::nullopt) {
  if (!now || !earlier) return "5////";
  const std::int64_t nowTenths = RoundHalfAway(*now, kScale / 10);
  const std::int64_t change = nowTenths - *earlier;
  const std::int64_t magnitude = change < 0 ? -change : change;
  if (magnitude > 999) return "5////";
  const char characteristic =
      between ? TendencyCharacteristic({*earlier, between->twoHoursTenths,
                                        between->oneHourTenths,
                                        static_cast<std::int32_t>(nowTenths)})
              : (change > 0 ? '2' : (change == 0 ? '4' : '7'));
  return Joined({"5", std::string_view(&characteristic, 1), Digits(magnitude, 3)});
}

// A 4-byte value as it is, in 8 bytes: every float is a double exactly, and adding
// one half to it is exact too (24 significant bits and a half fit in 53).
double Exactly(float value) { return static_cast<double>(value); }

// "4a3hhh": a3 of the station's standard level (code table 0264: 2 925 hPa, 8 850 hPa,
// 7 700 hPa), hhh its geopotential in whole metres, a half up, the thousands digit
// dropped (1445.5 -> 446, 3012.2 -> 012), rounded once from the computed height
// (1445.46 -> 445, though it shows as 1445.5).
std::string UpperAirGroup(std::int32_t levelHectopascals, const CodedValues& values) {
  const StandardLevel* level = StandardLevelOf(levelHectopascals);
  if (level == nullptr) level = StandardLevelOf(kDefaultStandardLevel);
  const float height = !values.barometer                  ? NotAvailable
                       : level->hectopascals == 925       ? values.height925
                       : level->hectopascals == 700       ? values.height700
                                                          : values.height850;
  const std::string indicator = {'4', level->a3};
  if (IsNotAvailable(height) || height < 0.0F) return indicator + "///";
  const double whole = std::floor(Exactly(height) + 0.5);
  return Joined({indicator, Digits(static_cast<std::int64_t>(whole) % 1000, 3)});
}

// "29UUU": the relative humidity in whole per cent (WholePercent), at most 100.
std::string HumidityGroup(float humidity) {
  const std::optional<std::int32_t> percent = WholePercent(humidity);
  if (!percent || *percent > 100) return "29///";
  return Joined({"29", Digits(*percent, 3)});
}

// "QPPPP": QNH rounded down to the whole hectopascal, once, from the computed QNH
// (1013.9 -> Q1013, 995.6 -> Q0995, 1004.954 -> Q1004 though it shows as 1005.0).
std::string QnhGroup(float qnh) {
  if (IsNotAvailable(qnh) || !(qnh > 0.0F)) return "Q////";
  const double whole = std::floor(Exactly(qnh));
  if (whole > 9999.0) return "Q////";
  return Joined({"Q", Digits(static_cast<std::int64_t>(whole), 4)});
}

}  // namespace

std::optional<std::int64_t> TenThousandths(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find_last_not_of(' ') + 1;
  bool negative = false;
  if (text[at] == '-' || text[at] == '+') {
    negative = text[at] == '-';
    ++at;
  }
  std::int64_t value = 0;
  int integerDigits = 0;
  int fractionDigits = -1;  // -1 before the point
  for (; at < end; ++at) {
    const char c = text[at];
    if (c == '.' && fractionDigits < 0) {
      fractionDigits = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (fractionDigits < 0) {
      if (++integerDigits > 9) return std::nullopt;
      value = value * 10 + (c - '0');
    } else if (fractionDigits < 4) {
      value = value * 10 + (c - '0');
      ++fractionDigits;
    } else {
      return std::nullopt;  // more decimals than the window ever shows
    }
  }
  if (integerDigits == 0 && fractionDigits <= 0) return std::nullopt;
  for (int digits = fractionDigits < 0 ? 0 : fractionDigits; digits < 4; ++digits) value *= 10;
  return negative ? -value : value;
}

CodedValues CodedValuesOf(const ObservationRecords& records) {
  const ObservationInput& input = records.input;
  const ComputedQuantities& computed = records.computed;
  CodedValues values;
  values.barometer = input.barometerMode != BarometerMode::None;
  values.previousTemperature = !IsNotAvailable(input.previousTemperature);
  values.relativeHumidity = input.humidityElement == HumidityElement::RH
                                ? input.relativeHumidity
                                : computed.humidity.relativeHumidity;
  values.qnh = computed.qnh;
  values.height850 = computed.height850;
  if (values.previousTemperature) {
    // As the core computes the 850 hPa height, with the other level's pressure.
    const StationRecord& station = records.station;
    const LatitudeTerms latitude =
        MakeLatitudeTerms(station.latitudeDegrees, station.latitudeMinutes);
    const auto heightAt = [&](float level) {
      return Height850(latitude, station.elevation, input.dryBulb, computed.qfe, level,
                       input.previousTemperature, computed.humidity.vapourPressure);
    };
    values.height925 = heightAt(925.0F);
    values.height700 = heightAt(700.0F);
  }
  return values;
}

std::optional<std::int32_t> WholePercent(float relativeHumidity) {
  if (IsNotAvailable(relativeHumidity) || !(relativeHumidity >= 0.0F)) return std::nullopt;
  return static_cast<std::int32_t>(std::floor(Exactly(relativeHumidity) + 0.5));
}

std::optional<std::int32_t> ShownQfeTenths(const ObservationResult& result) {
  const std::optional<std::int64_t> qfe = Qfe(result);
  if (!qfe || *qfe <= 0) return std::nullopt;
  return static_cast<std::int32_t>(RoundHalfAway(*qfe, kScale / 10));
}

CodedGroups MakeCodedGroups(const ObservationResult& result, const CodedValues& values,
                            const StationCodes& codes,
                            std::optional<std::int32_t> earlierQfeTenths) {
  CodedGroups groups;
  const std::optional<std::int64_t> dryBulb = TextOf(result, ShownField::DryBulb);
  const std::optional<std::int64_t> dewPoint = DewPoint(result);
  // Without a barometer the pressure is only an estimate: no pressure group is sent.
  const std::optional<std::int64_t> qfe =
      values.barometer ? Qfe(result) : std::optional<std::int64_t>();
  const bool seaLevel = values.barometer && !codes.upperAirGroup;
  const std::optional<std::int64_t> qff =
      seaLevel ? TextOf(result, ShownField::Qff) : std::optional<std::int64_t>();
  const std::string group4 = codes.upperAirGroup ? UpperAirGroup(codes.standardLevel, values)
                                                 : PressureGroup('4', qff);
  groups.synop = Joined({codes.index, codes.index.empty() ? "" : " ",
                         TemperatureGroup('1', dryBulb), " ", TemperatureGroup('2', dewPoint), " ",
                         PressureGroup('3', qfe), " ", group4, " ",
                         TendencyGroup(qfe, earlierQfeTenths)});
  if (codes.nationalSection) {
    groups.synop555 = Joined({"555 ", TemperatureGroup('1', WetBulb(result)), " ",
                              HumidityGroup(values.relativeHumidity)});
  }
  groups.metar = Joined({MetarTemperature(dryBulb), "/", MetarTemperature(dewPoint), " ",
                         QnhGroup(values.barometer ? values.qnh : NotAvailable)});
  groups.solidi.noBarometer = !values.barometer;
  groups.solidi.noPreviousTemperature = values.barometer && !values.previousTemperature;
  groups.solidi.noEarlierReport = values.barometer && !earlierQfeTenths;
  return groups;
}

void SetTendency(CodedGroups& groups, std::optional<std::int32_t> qfeTenths,
                 std::optional<std::int32_t> earlierQfeTenths,
                 const std::optional<HourlyBetween>& between) {
  constexpr std::size_t kGroup = 5;
  if (groups.synop.size() < kGroup || groups.solidi.noBarometer) return;
  std::optional<std::int64_t> now;
  if (qfeTenths) now = std::int64_t{*qfeTenths} * (kScale / 10);
  groups.synop.replace(groups.synop.size() - kGroup, kGroup, TendencyGroup(now, earlierQfeTenths, between));
  groups.solidi.noEarlierReport = !earlierQfeTenths;
}

std::string MessageHeader(const StationCodes& codes, const std::optional<ClockReading>& utc) {
  if (codes.index.empty()) return {};
  const char iw[] = {codes.windIndicator, '\0'};
  if (!utc) return Joined({"AAXX ////", iw});
  // WMO-No. 306, Vol. I.1, the meaning of the symbolic letter GG: the actual time of
  // observation to the nearest whole hour UTC; the day YY is that hour's. Minutes from
  // 1970 plus a half hour, floored to the hour, so that 11:30 is 12 and 23:50 of a
  // month's last day is 00 of the next day.
  constexpr std::int64_t kMinutesPerHour = 60;
  constexpr std::int64_t kHoursPerDay = 24;
  const std::int64_t minutes =
      (DaysFromCivil(utc->year, utc->month, utc->day) * kHoursPerDay + utc->hour) *
          kMinutesPerHour +
      utc->minute;
  const std::int64_t hour = FloorDiv(minutes + kMinutesPerHour / 2, kMinutesPerHour);
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  CivilFromDays(FloorDiv(hour, kHoursPerDay), year, month, day);
  const std::int64_t hourOfDay = hour - FloorDiv(hour, kHoursPerDay) * kHoursPerDay;
  return Joined({"AAXX ", Digits(day, 2), Digits(hourOfDay, 2), iw});
}

std::string CodedGroupLines(const CodedGroups& groups) {
  return Joined({groups.header, groups.header.empty() ? "" : "\n", groups.synop, "\n", groups.synop555, groups.synop555.empty() ? "" : "\n",
                 groups.metar, "\n"});
}

std::string SolidusReasonLines(const CodedGroups& groups) {
  // The groups in solidi as they stand in the SYNOP (4//// or 4a3///), in sending order.
  const std::string_view synop = groups.synop;
  const std::string_view group4 =
      synop.size() >= 11 ? synop.substr(synop.size() - 11, 5) : std::string_view("4////");
  std::string lines;
  if (groups.solidi.noBarometer) {
    lines += Joined({"3//// ", group4, " 5//// Q////: no barometer\n"});
  }
  if (groups.solidi.noPreviousTemperature) {
    lines += Joined({group4, ": no temperature 12 hours earlier\n"});
  }
  if (groups.solidi.noEarlierReport) {
    lines += "5////: no report of this station 3 hours \xB1 10 minutes earlier\n";
  }
  return lines;
}

}  // namespace zl
