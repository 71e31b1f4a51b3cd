// Reads the report file from its end backwards, a block at a time, keeping only the
// last 31 lines seen (each cut to its first columns) to recognise whole reports.

#include "observation/report_archive.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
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
constexpr std::int64_t kMinutesPerDay = 1440;
// A local time lies at most 14 hours from UTC.
constexpr std::int64_t kLargestOffsetMinutes = 14 * 60;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool SeekTo(std::FILE* file, std::int64_t offset) {
#ifdef _WIN32
  return _fseeki64(file, offset, SEEK_SET) == 0;
#else
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

std::int64_t FileSize(std::FILE* file) {
#ifdef _WIN32
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  return _ftelli64(file);
#else
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  return static_cast<std::int64_t>(ftello(file));
#endif
}

// One line as read backwards: its first columns, and whether it ended with CR LF
// and fitted.
struct KeptLine {
  std::array<char, kKeptColumns> chars{};
  std::size_t length = 0;  // of the whole line without its LF
  bool endsWithLineFeed = false;
  bool endsWithCrLf = false;
  bool Whole() const { return endsWithCrLf && length - 1 <= kKeptColumns; }
  std::string_view Text() const { return {chars.data(), length - 1}; }  // without CR
};

// The line being gathered, its bytes in reverse order.
struct GatheredLine {
  std::array<char, kKeptColumns + 1> reversed{};
  std::size_t length = 0;
  bool endsWithLineFeed = false;
  bool Started() const { return length > 0 || endsWithLineFeed; }
  void Add(char c) {
    if (length < reversed.size()) reversed[length] = c;
    ++length;
  }
  // The line in file order. Its first columns are known only when it fitted.
  void Finish(KeptLine& line) const {
    line.length = length;
    line.endsWithLineFeed = endsWithLineFeed;
    line.endsWithCrLf = endsWithLineFeed && length > 0 && reversed[0] == '\r';
    if (length <= reversed.size()) {
      for (std::size_t at = 1; at < length; ++at) line.chars[at - 1] = reversed[length - at];
    }
    if (length > reversed.size()) line.endsWithCrLf = false;  // too long for any report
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

std::optional<ArchivedPressure> PressureOfReport(const std::string_view (&lines)[31]) {
  // QFE: line 10 (modes B_t and None, columns 67-72) or line 17 (mode QFE, the typed
  // pressure in columns 26-31 after the label).
  std::optional<std::int32_t> qfe;
  const std::string_view line10 = lines[9];
  if (line10.size() >= 72 && (line10.substr(42, 24) == kQfeOfBarometer ||
                              line10.substr(42, 24) == kComputedQfe)) {
    qfe = QfeTenths(line10.substr(66, 6));
  } else if (lines[16].size() >= 31 && lines[16].substr(0, 23) == kQfeLabel) {
    qfe = QfeTenths(lines[16].substr(25, 6));
  }
  if (!qfe) return std::nullopt;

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
    if (apart <= kLargestOffsetMinutes) return ArchivedPressure{utc, *qfe};
  }
  return std::nullopt;
}

std::optional<ArchivedPressure> FindEarlierPressure(const std::string& path,
                                                    std::int64_t utcMinute) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::int64_t position = FileSize(file.get());
  if (position < 0) return std::nullopt;

  // The last 31 lines read, as a ring: `first` holds the earliest of them in the file.
  std::array<KeptLine, kReportLines> ring{};
  std::size_t first = 0;
  std::size_t count = 0;
  const auto at = [&](std::size_t index) -> const KeptLine& {
    return ring[(first + index) % kReportLines];
  };
  const std::int64_t oldestWorthReading =
      utcMinute - kTendencyMinutes - kTendencyToleranceMinutes - kMinutesPerDay;
  std::optional<ArchivedPressure> found;
  bool stop = false;

  // A line is complete: keep it, and look whether a whole report now starts with it.
  const auto complete = [&](const GatheredLine& gathered) {
    first = (first + kReportLines - 1) % kReportLines;
    gathered.Finish(ring[first]);
    if (count < kReportLines) ++count;
    if (count < kReportLines || !at(0).Whole() || !at(0).Text().empty() || !at(1).Whole() ||
        !at(1).Text().empty() || !at(2).Whole() || !at(2).Text().starts_with(kTitle) ||
        !at(30).Whole() || at(30).Text() != kDashLine) {
      return;
    }
    std::string_view lines[kReportLines];
    for (std::size_t index = 0; index < kReportLines; ++index) {
      if (!at(index).Whole()) return;
      lines[index] = at(index).Text();
    }
    const std::optional<ArchivedPressure> report = PressureOfReport(lines);
    if (!report) return;
    if (IsTendencyPartner(report->utcMinute, utcMinute)) {
      found = report;
      stop = true;
    } else if (report->utcMinute < oldestWorthReading) {
      stop = true;
    }
  };

  std::vector<char> block(kBlockBytes);
  GatheredLine gathered;
  while (position > 0 && !stop) {
    const std::int64_t size = position < static_cast<std::int64_t>(kBlockBytes)
                                  ? position
                                  : static_cast<std::int64_t>(kBlockBytes);
    position -= size;
    const auto bytes = static_cast<std::size_t>(size);
    if (!SeekTo(file.get(), position) || std::fread(block.data(), 1, bytes, file.get()) != bytes) {
      return std::nullopt;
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
  if (!stop && gathered.Started()) complete(gathered);
  return found;
}

}  // namespace zl
