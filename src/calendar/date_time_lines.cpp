// The weekday, solar date, Gregorian date and time texts of the main window's
// "Date && Time" group and of the report header, composed from one clock reading.

#include "calendar/date_time_lines.h"

#include <array>
#include <cstddef>

#include "calendar/calendar.h"
#include "calendar/civil_calendar.h"
#include "fields/fields.h"

namespace zl {
namespace {

// Names blank-padded to their full field width: an A field right-justifies a
// shorter text, so each name is passed at the width of its field.
// Index 1 Saturday .. 7 Friday; 0 and 8 are the blank name.
constexpr std::array<FixedText<9>, 9> kWeekdayNames{
    "", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", ""};
constexpr std::size_t kBlankWeekday = 8;

// Index 1 to 12; 0 is the blank name.
constexpr std::array<FixedText<11>, 13> kGregorianMonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
constexpr std::array<FixedText<11>, 13> kSolarMonthNames{
    "",     "Farvardin", "Ordibehasht", "Khordad", "Tir",    "Mordad", "Shahrivar",
    "Mehr", "Aban",      "Azar",        "Dey",     "Bahman", "Esfand"};

constexpr std::int32_t kMinutesPerDay = 1440;

// Layouts, parsed once on first use.
const Layout& WeekLayout() {
  static const Layout layout = ParseLayout("'Week : ', A9");
  return layout;
}
// Day, month name and year; the same layout serves the Gregorian line.
const Layout& DateLayout() {
  static const Layout layout = ParseLayout("A12, I2.2, 1X, A11, 1X, I4");
  return layout;
}
// The prefix alone, for a solar date that cannot be given: the rest stays blank.
const Layout& PrefixLayout() {
  static const Layout layout = ParseLayout("A12");
  return layout;
}
const Layout& TimeLayout() {
  static const Layout layout = ParseLayout(
      "'Time (Local) ', I2.2, ':', I2.2, 3X, A2, ':', I2.2, ' , UTC : (', I2.2, ':', I2.2, ')'");
  return layout;
}
const Layout& OffsetHoursLayout() {
  static const Layout layout = ParseLayout("I2");
  return layout;
}
const Layout& SecondsLayout() {
  static const Layout layout = ParseLayout("I2.2, ':', I2.2, ':', I2.2");
  return layout;
}

// Minutes from 1 January 1970 00:00 to a reading whose seconds are dropped.
constexpr std::int64_t MinutesFromEpoch(const ClockReading& r) {
  return DaysFromCivil(r.year, r.month, r.day) * kMinutesPerDay + std::int64_t{r.hour} * 60 +
         r.minute;
}

// The hours of an offset as its 2-character field: local time ahead of UTC shows
// a minus sign, behind it none ("-3", "-0", " 5"); too wide for 2 gives "**".
// offsetMinutes: local minus UTC.
FixedText<2> OffsetHoursText(std::int64_t offsetMinutes) {
  const std::int64_t wholeHours = (offsetMinutes < 0 ? -offsetMinutes : offsetMinutes) / 60;
  FixedText<2> text;
  if (offsetMinutes > 0 && wholeHours == 0) {
    // Less than an hour ahead: the sign must still show, which "-0" as a number cannot.
    text = "-0";
    return text;
  }
  // Anything from 100 hours on is as much too wide as 100 itself.
  const std::int32_t shown = static_cast<std::int32_t>(wholeHours < 100 ? wholeHours : 100);
  WriteFields(text.span(), OffsetHoursLayout(), {offsetMinutes > 0 ? -shown : shown});
  return text;
}

}  // namespace

ClockReading RoundToMinute(const ClockReading& reading) {
  ClockReading rounded = reading;
  rounded.second = 0;
  // 5 seconds are added before the seconds are dropped: 14:05:54 -> 14:05, 14:05:55 -> 14:06.
  if (reading.second + 5 < 60) return rounded;
  rounded.minute += 1;
  if (rounded.minute < 60) return rounded;
  rounded.minute = 0;
  rounded.hour += 1;
  if (rounded.hour < 24) return rounded;
  rounded.hour = 0;
  rounded.day += 1;
  if (rounded.day <= CivilMonthLength(rounded.year, rounded.month)) return rounded;
  rounded.day = 1;
  rounded.month += 1;
  if (rounded.month <= 12) return rounded;
  rounded.month = 1;
  rounded.year += 1;
  return rounded;
}

std::int64_t UtcOffsetMinutes(const ClockInstant& instant) {
  // Local minus UTC of the same rounded instant: 14:06 local, 10:36 UTC -> 210 (+3:30).
  return MinutesFromEpoch(RoundToMinute(instant.local)) -
         MinutesFromEpoch(RoundToMinute(instant.utc));
}

DateTimeLines BuildDateTimeLines(const ClockInstant& instant) {
  const ClockReading local = RoundToMinute(instant.local);
  const ClockReading utc = RoundToMinute(instant.utc);

  // The solar date and weekday of the local date; a year the conversion does not
  // read as Gregorian, or a date it rejects, leaves them blank.
  CalendarDate solar{InvalidDate, InvalidDate, InvalidDate, InvalidDate};
  if (local.year >= kFirstConvertibleYear && local.year <= kLastConvertibleYear) {
    solar = ConvertCalendarDate(local.year, local.month, local.day);
  }
  const bool solarKnown = solar.weekday >= 1 && solar.weekday <= 7;

  DateTimeLines lines;
  const std::size_t weekday = solarKnown ? static_cast<std::size_t>(solar.weekday) : kBlankWeekday;
  WriteFields(lines.weekLine.span(), WeekLayout(), {kWeekdayNames[weekday].view()});

  if (solarKnown) {
    WriteFields(lines.solarLine.span(), DateLayout(),
                {std::string_view("Solar     : "), solar.day,
                 kSolarMonthNames[static_cast<std::size_t>(solar.month)].view(), solar.year});
  } else {
    WriteFields(lines.solarLine.span(), PrefixLayout(), {std::string_view("Solar     : ")});
  }

  const std::size_t gregorianMonth =
      local.month >= 1 && local.month <= 12 ? static_cast<std::size_t>(local.month) : 0;
  WriteFields(lines.gregorianLine.span(), DateLayout(),
              {std::string_view("Gregorian : "), local.day,
               kGregorianMonthNames[gregorianMonth].view(), local.year});

  // Local minus UTC of the rounded readings, as UtcOffsetMinutes gives it.
  const std::int64_t offset = MinutesFromEpoch(local) - MinutesFromEpoch(utc);
  const std::int32_t offsetMinutePart =
      static_cast<std::int32_t>((offset < 0 ? -offset : offset) % 60);
  const FixedText<2> offsetHours = OffsetHoursText(offset);
  WriteFields(
      lines.timeLine.span(), TimeLayout(),
      {local.hour, local.minute, offsetHours.view(), offsetMinutePart, utc.hour, utc.minute});
  return lines;
}

FixedText<8> LocalTimeWithSeconds(const ClockInstant& instant) {
  FixedText<8> text;
  WriteFields(text.span(), SecondsLayout(),
              {instant.local.hour, instant.local.minute, instant.local.second});
  return text;
}

std::int32_t GregorianMonthOfName(std::string_view name) {
  for (std::size_t month = 1; month < kGregorianMonthNames.size(); ++month) {
    if (kGregorianMonthNames[month].view() == name) return static_cast<std::int32_t>(month);
  }
  return 0;
}

}  // namespace zl
