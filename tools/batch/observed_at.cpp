#include "observed_at.h"

#include <cstdint>

#include "calendar/calendar.h"
#include "calendar/civil_calendar.h"

namespace zl::batch {

namespace {

// The widest UTC offset of a civil time (+14:00, the Line Islands); the report's date
// and time lines hold no wider one.
constexpr std::int32_t kMostOffsetMinutes = 14 * 60;

// Reads exactly `count` decimal digits at `at`; false when any is missing.
bool Digits(std::string_view text, std::size_t& at, std::size_t count, std::int32_t& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Take(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

}  // namespace

bool ParseObservedAt(std::string_view text, ClockInstant& instant, std::string& why) {
  const auto fail = [&why](const char* reason) {
    why = reason;
    return false;
  };
  constexpr const char* kForm =
      "not an ISO 8601 local date-time with its UTC offset (like 2004-11-22T14:05:33+03:30)";
  ClockReading local{};
  std::size_t at = 0;
  if (!Digits(text, at, 4, local.year) || !Take(text, at, '-') ||
      !Digits(text, at, 2, local.month) || !Take(text, at, '-') ||
      !Digits(text, at, 2, local.day)) {
    return fail(kForm);
  }
  if (at >= text.size() || (text[at] != 'T' && text[at] != 't' && text[at] != ' ')) {
    return fail(kForm);
  }
  ++at;
  if (!Digits(text, at, 2, local.hour) || !Take(text, at, ':') ||
      !Digits(text, at, 2, local.minute)) {
    return fail(kForm);
  }
  local.second = 0;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!Digits(text, at, 2, local.second)) return fail(kForm);
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
      ++at;
      const std::size_t first = at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
      if (at == first) return fail(kForm);
    }
  }
  std::int32_t offsetMinutes = 0;
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const bool negative = text[at] == '-';
    const std::size_t offsetStart = at;
    ++at;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    if (!Digits(text, at, 2, hours)) return fail(kForm);
    if (at < text.size() && text[at] == ':') {
      ++at;
      if (!Digits(text, at, 2, minutes)) return fail(kForm);
    } else if (at < text.size()) {
      if (!Digits(text, at, 2, minutes)) return fail(kForm);
    }
    if (minutes > 59 || hours * 60 + minutes > kMostOffsetMinutes) {
      why = "UTC offset ";
      why += text.substr(offsetStart, at - offsetStart);
      why += " out of range (at most 14:00 either way)";
      return false;
    }
    offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
  } else if (at == text.size()) {
    return fail("has no UTC offset (add Z or one like +03:30)");
  } else {
    return fail(kForm);
  }
  if (at != text.size()) return fail(kForm);

  if (local.month < 1 || local.month > 12 || local.day < 1 ||
      local.day > CivilMonthLength(local.year, local.month)) {
    return fail("no such date");
  }
  if (local.hour > 23 || local.minute > 59 || local.second > 59) return fail("no such time");
  if (local.year < kFirstConvertibleYear || local.year > kLastConvertibleYear) {
    return fail("year outside 1917 to 3833, the years the calendar converts");
  }

  // UTC = local - offset, in minutes, carried through the date.
  // Worked value: 2004-06-10 02:15 at +04:30 gives 2004-06-09 21:45.
  const std::int64_t localMinutes =
      DaysFromCivil(local.year, local.month, local.day) * 1440 + local.hour * 60 + local.minute;
  const std::int64_t utcMinutes = localMinutes - offsetMinutes;
  std::int64_t utcDays = utcMinutes / 1440;
  std::int64_t minuteOfDay = utcMinutes % 1440;
  if (minuteOfDay < 0) {
    minuteOfDay += 1440;
    --utcDays;
  }
  ClockReading utc{};
  CivilFromDays(utcDays, utc.year, utc.month, utc.day);
  utc.hour = static_cast<std::int32_t>(minuteOfDay / 60);
  utc.minute = static_cast<std::int32_t>(minuteOfDay % 60);
  utc.second = local.second;
  instant.local = local;
  instant.utc = utc;
  return true;
}

}  // namespace zl::batch
