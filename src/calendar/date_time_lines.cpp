// The weekday, solar date, Gregorian date and time texts of the main window's
// "Date && Time" group and of the report header, composed from one clock reading.

#include "calendar/date_time_lines.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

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

// The lines have fixed layouts: each piece starts at a fixed column, so the pieces
// are put one after the other, the numbers by the integer field writer, with no
// layout read per line. The number fields, parsed once on first use:
// I2.2, two digits with a leading zero ("05").
IntegerLayout TwoDigits() {
  static const IntegerLayout layout = ParseIntegerLayout("I2.2");
  return layout;
}
// I4, a year.
IntegerLayout Year() {
  static const IntegerLayout layout = ParseIntegerLayout("I4");
  return layout;
}
// I2, the hours of the offset from UTC.
IntegerLayout OffsetHours() {
  static const IntegerLayout layout = ParseIntegerLayout("I2");
  return layout;
}

// Puts pieces into a line from its first character on; what is not written stays
// blank.
struct LinePieces {
  char* at;
  void Text(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void Number(IntegerLayout layout, std::int32_t value) {
    const auto width = static_cast<std::size_t>(layout.w);
    WriteIntegerField({at, width}, layout, value);
    at += width;
  }
  void Blanks(std::size_t count) { at += count; }
};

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
  WriteIntegerField(text.span(), OffsetHours(), offsetMinutes > 0 ? -shown : shown);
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

  // Each line starts blank.
  DateTimeLines lines;
  const std::size_t weekday = solarKnown ? static_cast<std::size_t>(solar.weekday) : kBlankWeekday;
  LinePieces week{lines.weekLine.chars.data()};
  week.Text("Week : ");
  week.Text(kWeekdayNames[weekday].view());

  // Day, month name and year after the line's name; a solar date that cannot be
  // given leaves all but the name blank.
  LinePieces solarDate{lines.solarLine.chars.data()};
  solarDate.Text("Solar     : ");
  if (solarKnown) {
    solarDate.Number(TwoDigits(), solar.day);
    solarDate.Blanks(1);
    solarDate.Text(kSolarMonthNames[static_cast<std::size_t>(solar.month)].view());
    solarDate.Blanks(1);
    solarDate.Number(Year(), solar.year);
  }

  const std::size_t gregorianMonth =
      local.month >= 1 && local.month <= 12 ? static_cast<std::size_t>(local.month) : 0;
  LinePieces gregorianDate{lines.gregorianLine.chars.data()};
  gregorianDate.Text("Gregorian : ");
  gregorianDate.Number(TwoDigits(), local.day);
  gregorianDate.Blanks(1);
  gregorianDate.Text(kGregorianMonthNames[gregorianMonth].view());
  gregorianDate.Blanks(1);
  gregorianDate.Number(Year(), local.year);

  // Local minus UTC of the rounded readings, as UtcOffsetMinutes gives it.
  const std::int64_t offset = MinutesFromEpoch(local) - MinutesFromEpoch(utc);
  const std::int32_t offsetMinutePart =
      static_cast<std::int32_t>((offset < 0 ? -offset : offset) % 60);
  const FixedText<2> offsetHours = OffsetHoursText(offset);
  LinePieces time{lines.timeLine.chars.data()};
  time.Text("Time (Local) ");
  time.Number(TwoDigits(), local.hour);
  time.Text(":");
  time.Number(TwoDigits(), local.minute);
  time.Blanks(3);
  time.Text(offsetHours.view());
  time.Text(":");
  time.Number(TwoDigits(), offsetMinutePart);
  time.Text(" , UTC : (");
  time.Number(TwoDigits(), utc.hour);
  time.Text(":");
  time.Number(TwoDigits(), utc.minute);
  time.Text(")");
  return lines;
}

FixedText<8> LocalTimeWithSeconds(const ClockInstant& instant) {
  FixedText<8> text;
  LinePieces out{text.chars.data()};
  out.Number(TwoDigits(), instant.local.hour);
  out.Text(":");
  out.Number(TwoDigits(), instant.local.minute);
  out.Text(":");
  out.Number(TwoDigits(), instant.local.second);
  return text;
}
std::int32_t GregorianMonthOfName(std::string_view name) {
  for (std::size_t month = 1; month < kGregorianMonthNames.size(); ++month) {
    if (kGregorianMonthNames[month].view() == name) return static_cast<std::int32_t>(month);
  }
  return 0;
}

}  // namespace zl
