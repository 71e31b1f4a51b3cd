// Reads the report file from its end backwards, a block at a time, keeping only the
// last 31 lines seen (each cut to its first columns) to recognise whole reports.

#include "observation/report_archive.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "calendar/civil_calendar.h"
#include "observation/coded_groups.h"
#include "observation/observation_texts.h"

namespace zl {
namespace {

constexpr std::size_t kReportLines = 31;
constexpr std::size_t kBlockBytes = 64 * 1024;
// The longest line of a report has 80 characters; a longer one is no report's line.
constexpr std::size_t kKeptColumns = 96;
constexpr std::string_view kDashLine =
    "--------------------------------------------------------------------------------";
static_assert(kDashLine.size() == 80);
constexpr std::string_view kTitle = "        Kestavon ( KESTA )";
constexpr std::string_view kQfeOfBarometer = "Pressure    ( QFE )     ";
constexpr std::string_view kComputedQfe = "Computed      QFE       ";
// Lines 9 to 12 (from 0: 8 to 11): the station's texts after their labels.
struct StationField {
  std::size_t line;
  std::string_view label;
  std::size_t width;
};
constexpr std::array<StationField, 6> kStationFields = {{
    {8, "Location ", 24},
    {9, "Elevation                ", 6},
    {10, "Latitude  Degree,Minute   ", 2},
    {10, ",", 2},
    {11, "Longitude Degree,Minute   ", 2},
    {11, ",", 2},
}};
constexpr std::int64_t kMinutesPerDay = 1440;
// A local time lies at most 14 hours from UTC.
constexpr std::int64_t kLargestOffsetMinutes = 14 * 60;

// One line as read backwards: its first columns without its line end, and whether it
// was ended (by LF or CR LF) and fitted.
struct KeptLine {
  std::array<char, kKeptColumns> chars{};
  std::size_t length = 0;  // without the line end
  bool whole = false;
  std::string_view Text() const { return {chars.data(), length}; }
};

// The line being gathered, its bytes in reverse order.
struct GatheredLine {
  std::array<char, kKeptColumns + 1> reversed{};  // room for a CR
  std::size_t length = 0;
  bool endsWithLineFeed = false;
  bool Started() const { return length > 0 || endsWithLineFeed; }
  void Add(char c) {
    if (length < reversed.size()) reversed[length] = c;
    ++length;
  }
  // The line in file order. Its first columns are known only when it fitted.
  void Finish(KeptLine& line) const {
    const bool crlf = endsWithLineFeed && length > 0 && reversed[0] == '\r';
    const std::size_t body = crlf ? length - 1 : length;
    line.whole = endsWithLineFeed && body <= kKeptColumns;
    line.length = line.whole ? body : 0;
    for (std::size_t at = 0; at < line.length; ++at) line.chars[at] = reversed[length - 1 - at];
  }
};

std::optional<std::int32_t> Digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "HH:MM" -> minutes of the day.
std::optional<std::int64_t> MinuteOfDay(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const std::optional<std::int32_t> hour = Digits(text.substr(0, 2));
  const std::optional<std::int32_t> minute = Digits(text.substr(3, 2));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return std::int64_t{*hour} * 60 + *minute;
}

std::optional<std::int32_t> QfeTenths(std::string_view value) {
  const std::optional<std::int64_t> qfe = TenThousandths(value);
  if (!qfe || *qfe <= 0 || *qfe % 1000 != 0) return std::nullopt;
  return static_cast<std::int32_t>(*qfe / 1000);
}

}  // namespace

std::int64_t UtcMinuteOf(const ClockReading& utc) {
  const ClockReading rounded = RoundToMinute(utc);
  return DaysFromCivil(rounded.year, rounded.month, rounded.day) * kMinutesPerDay +
         std::int64_t{rounded.hour} * 60 + rounded.minute;
}

ReportStation ReportStationOf(const StationRecord& station) {
  ReportStation written;
  char* at = written.texts.data();
  const auto put = [&at](const auto& text) {
    std::memcpy(at, text.chars.data(), text.chars.size());
    at += text.chars.size();
  };
  put(station.nameText);
  put(station.elevationText);
  put(station.latitudeDegreesText);
  put(station.latitudeMinutesText);
  put(station.longitudeDegreesText);
  put(station.longitudeMinutesText);
  return written;
}

std::optional<ArchivedReport> ReadArchivedReport(const std::string_view (&lines)[31]) {
  ArchivedReport report;
  // The station: each text right after its label (the minutes after the degrees' comma).
  std::size_t stored = 0;
  std::size_t column = 0;
  std::size_t line = kStationFields[0].line;
  for (const StationField& field : kStationFields) {
    if (field.line != line) column = 0;
    line = field.line;
    const std::string_view text = lines[line];
    if (text.size() < column + field.label.size() + field.width ||
        text.substr(column, field.label.size()) != field.label) {
      return std::nullopt;
    }
    column += field.label.size();
    std::memcpy(report.station.texts.data() + stored, text.data() + column, field.width);
    stored += field.width;
    column += field.width;
  }

  // The dry bulb: line 14, columns 26-31 after its label, as typed and shown.
  constexpr std::string_view kDryBulbLabel = "Dry Bulb Temperature     ";
  const std::string_view line14 = lines[13];
  if (line14.size() >= 31 && line14.substr(0, kDryBulbLabel.size()) == kDryBulbLabel &&
      TenThousandths(line14.substr(25, 6))) {
    std::string_view dryBulb = line14.substr(25, 6);
    while (!dryBulb.empty() && dryBulb.front() == ' ') dryBulb.remove_prefix(1);
    report.dryBulb.assign(dryBulb);
  }

  // QFE: line 10 (mode B_t, columns 67-72) or line 17 (mode QFE, the typed pressure
  // in columns 26-31 after the label). Mode None writes a computed QFE on line 10: a
  // whole report, but without a measured pressure.
  const std::string_view line10 = lines[9];
  const bool computed = line10.size() >= 72 && line10.substr(42, 24) == kComputedQfe;
  if (line10.size() >= 72 && line10.substr(42, 24) == kQfeOfBarometer) {
    report.qfeTenths = QfeTenths(line10.substr(66, 6));
  } else if (lines[16].size() >= 31 && lines[16].substr(0, 23) == kQfeLabel) {
    report.qfeTenths = QfeTenths(lines[16].substr(25, 6));
  }
  if (!report.qfeTenths && (!computed || !QfeTenths(line10.substr(66, 6)))) return std::nullopt;

  // Line 23: the local Gregorian date "DD Month       YYYY"; line 24: the local time
  // in columns 14-18 and the UTC time after "UTC : (".
  const std::string_view date = lines[22];
  const std::string_view time = lines[23];
  constexpr std::string_view kUtcMark = "UTC : (";
  const std::size_t utcAt = time.find(kUtcMark);
  if (date.size() < 19 || time.size() < 18 || utcAt == std::string_view::npos ||
      time.size() < utcAt + kUtcMark.size() + 6 ||
      time[utcAt + kUtcMark.size() + 5] != ')') {
    return std::nullopt;
  }
  const std::optional<std::int32_t> day = Digits(date.substr(0, 2));
  const std::int32_t month = GregorianMonthOfName(date.substr(3, 11));
  const std::optional<std::int32_t> year = Digits(date.substr(15, 4));
  const std::optional<std::int64_t> localTime = MinuteOfDay(time.substr(13, 5));
  const std::optional<std::int64_t> utcTime = MinuteOfDay(time.substr(utcAt + kUtcMark.size(), 5));
  if (!day || month == 0 || !year || !localTime || !utcTime || date[2] != ' ' ||
      *day < 1 || *day > CivilMonthLength(*year, month)) {
    return std::nullopt;
  }
  // The UTC date is the local one or a day either side: the one that puts the UTC time
  // within 14 hours of the local time.
  const std::int64_t localDay = DaysFromCivil(*year, month, *day) * kMinutesPerDay;
  const std::int64_t local = localDay + *localTime;
  for (const std::int64_t shift : {-kMinutesPerDay, std::int64_t{0}, kMinutesPerDay}) {
    const std::int64_t utc = localDay + shift + *utcTime;
    const std::int64_t apart = utc > local ? utc - local : local - utc;
    if (apart <= kLargestOffsetMinutes) {
      report.utcMinute = utc;
      return report;
    }
  }
  return std::nullopt;
}

ReadOutcome ReadWhenUnlocked(const std::function<ReadOutcome()>& read, const AppendWait& wait,
                             std::string_view path) {
  ReadOutcome outcome = ReadOutcome::Failed;
  const Waited waited = WaitForTurn(
      [&] {
        outcome = read();
        return outcome == ReadOutcome::Locked ? Attempt::Again
               : outcome == ReadOutcome::Done ? Attempt::Done
                                              : Attempt::Failed;
      },
      wait.lockLimit, wait, LockNotice(path));
  return waited == Waited::TimedOut ? ReadOutcome::Locked : outcome;
}

namespace {

// Goes through the whole reports of the file at `path` from its end backwards, within
// the bounds above, giving each to `look`, which says when the search may stop. False
// when the file is missing or could not be read (`why` then says why, or is empty for
// a missing file). A read that another program's lock keeps out waits for its turn
// through `wait` (ReadWhenUnlocked).
template <typename Look>
bool ReadReportsBackwards(const std::string& path, std::string* why, const AppendWait& wait,
                          Look&& look) {
  if (why != nullptr) why->clear();
  ReadOnlyFile file;
  if (!OpenReadOnlyFile(path, file, why)) return false;
  struct Closer {
    ReadOnlyFile& file;
    ~Closer() { CloseReadOnlyFile(file); }
  } closer{file};
  std::int64_t position = file.size;
  const std::int64_t oldestByte = std::max<std::int64_t>(0, file.size - kTendencyBytesRead);

  // The last 31 lines read, as a ring: `first` holds the earliest of them in the file.
  std::array<KeptLine, kReportLines> ring{};
  std::size_t first = 0;
  std::size_t count = 0;
  const auto at = [&](std::size_t index) -> const KeptLine& {
    return ring[(first + index) % kReportLines];
  };
  std::size_t reportsRead = 0;
  bool stop = false;

  // A line is complete: keep it, and look whether a whole report now starts with it.
  const auto complete = [&](const GatheredLine& gathered) {
    first = (first + kReportLines - 1) % kReportLines;
    gathered.Finish(ring[first]);
    if (count < kReportLines) ++count;
    if (count < kReportLines || !at(0).whole || !at(0).Text().empty() || !at(1).whole ||
        !at(1).Text().empty() || !at(2).whole || !at(2).Text().starts_with(kTitle) ||
        !at(30).whole || at(30).Text() != kDashLine) {
      return;
    }
    std::string_view lines[kReportLines];
    for (std::size_t index = 0; index < kReportLines; ++index) {
      if (!at(index).whole) return;
      lines[index] = at(index).Text();
    }
    const std::optional<ArchivedReport> report = ReadArchivedReport(lines);
    if (!report) return;
    const bool enough = look(*report);
    ++reportsRead;
    stop = reportsRead >= kTendencyReportsRead || enough;
  };

  std::vector<char> block(kBlockBytes);
  GatheredLine gathered;
  while (position > oldestByte && !stop) {
    const std::int64_t size = std::min(position - oldestByte, static_cast<std::int64_t>(kBlockBytes));
    position -= size;
    const auto bytes = static_cast<std::size_t>(size);
    const ReadOutcome read = ReadWhenUnlocked(
        [&] { return ReadAt(file, position, block.data(), bytes); }, wait, path);
    if (read != ReadOutcome::Done) {
      if (why != nullptr) *why = read == ReadOutcome::Locked ? kLockHeldReason : "read error";
      return false;
    }
    for (std::size_t index = bytes; index > 0 && !stop; --index) {
      const char c = block[index - 1];
      if (c == '\n') {
        if (gathered.Started()) complete(gathered);
        gathered = GatheredLine{};
        gathered.endsWithLineFeed = true;
      } else {
        gathered.Add(c);
      }
    }
  }
  // The first line of the file is complete; one cut by the bound is not.
  if (!stop && position == 0 && gathered.Started()) complete(gathered);
  return true;
}

}  // namespace

EarlierPressures FindEarlierPressures(const std::string& path, const ReportStation& station,
                                      std::int64_t utcMinute, std::string* why,
                                      const AppendWait& wait) {
  EarlierPressures found;
  const std::array<std::pair<std::int64_t, std::optional<ArchivedPressure>*>, 3> targets = {{
      {kTendencyMinutes, &found.threeHours},
      {2 * kHourlyMinutes, &found.twoHours},
      {kHourlyMinutes, &found.oneHour},
  }};
  const bool read = ReadReportsBackwards(path, why, wait, [&](const ArchivedReport& report) {
    // Read backwards: a report is written before the one kept, and takes over only
    // when nearer to its offset.
    bool allExact = true;
    for (const auto& [offset, kept] : targets) {
      if (report.qfeTenths && report.station == station &&
          IsPartnerAt(report.utcMinute, utcMinute, offset) &&
          (!*kept || TakesOverAt(report.utcMinute, false, (*kept)->utcMinute, utcMinute, offset))) {
        *kept = ArchivedPressure{report.utcMinute, *report.qfeTenths};
      }
      allExact = allExact && *kept && utcMinute - (*kept)->utcMinute == offset;
    }
    return allExact;  // none can be nearer
  });
  return read ? found : EarlierPressures{};
}

std::optional<ArchivedDryBulb> FindDryBulb12HoursBefore(const std::string& path,
                                                        const ReportStation& station,
                                                        std::int64_t utcMinute, std::string* why,
                                                        const AppendWait& wait) {
  std::optional<ArchivedDryBulb> found;
  const bool read = ReadReportsBackwards(path, why, wait, [&](const ArchivedReport& report) {
    if (!report.dryBulb.empty() && report.station == station &&
        IsPartnerAt(report.utcMinute, utcMinute, kT12Minutes) &&
        (!found || TakesOverAt(report.utcMinute, false, found->utcMinute, utcMinute, kT12Minutes))) {
      found = ArchivedDryBulb{report.utcMinute, report.dryBulb};
    }
    return found && utcMinute - found->utcMinute == kT12Minutes;
  });
  return read ? found : std::nullopt;
}

std::optional<ArchivedPressure> FindEarlierPressure(const std::string& path,
                                                    const ReportStation& station,
                                                    std::int64_t utcMinute, std::string* why,
                                                    const AppendWait& wait) {
  return FindEarlierPressures(path, station, utcMinute, why, wait).threeHours;
}

}  // namespace zl
