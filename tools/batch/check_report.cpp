// Checks a report file line by line: only the first columns of the current report's
// lines, a few flags and the keys of the whole reports seen are kept.

#include "check_report.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "columns.h"
#include "observation/read_only_file.h"

namespace {

// The next character of a file that only this checker reads: without the stream lock.
int NextCharacter(std::FILE* file) {
#ifdef _WIN32
  return _getc_nolock(file);
#else
  return getc_unlocked(file);
#endif
}

}  // namespace

namespace zl::batch {

namespace {

constexpr std::size_t kReportLines = 31;
constexpr std::string_view kTitleStart = "        Kestavon ( KESTA )";
const std::string kDashLine(80, '-');

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// What the check needs of one line.
struct LineFacts {
  bool ended = false;   // ended by CR LF or by LF alone (read alike)
  bool empty = false;   // a line end alone
  bool title = false;   // begins with the report's title
  bool dashes = false;  // exactly 80 dashes before the line end
  std::string_view text;  // its first columns, without the line end
};

// One piece of the file: a report (from its start to the next report's start or
// the end of the file), or the text before the first report.
struct Piece {
  long firstLine = 0;   // from 1
  std::size_t lines = 0;
  bool isReport = false;
  bool allEnded = true;           // of its first 31 lines
  bool dashesAt31 = false;        // its line 31 is the dash line
  bool extraAllEmpty = true;      // its lines after the 31st are line ends alone
  std::array<std::string, kReportLines> texts;  // its first 31 lines' first columns
  std::array<bool, 3> lastDashes{};  // dashes flags of the last three lines, newest first
};

// What the reading finds, piece by piece.
struct Findings {
  long reports = 0;
  long wholeReports = 0;
  long notWhole = 0;
  long twice = 0;
  long crlfEnds = 0;
  long lfEnds = 0;
};

struct Checker {
  std::FILE* output = nullptr;  // none: nothing is listed
  const std::string& path;
  Piece piece;
  Findings found;
  std::array<bool, 2> lastEmpty{};  // of the previous two lines, newest first
  // The key of every whole report, with its first line.
  std::unordered_map<ReportKey, long, ReportKeyHash> seen;

  void List(long line, const std::string& what) const {
    if (output != nullptr) std::fprintf(output, "%s: line %ld: %s\n", path.c_str(), line, what.c_str());
  }

  void Add(const LineFacts& facts) {
    if (piece.lines < kReportLines) {
      piece.texts[piece.lines].assign(facts.text);
      piece.allEnded = piece.allEnded && facts.ended;
      if (piece.lines + 1 == kReportLines) piece.dashesAt31 = facts.dashes;
    } else {
      piece.extraAllEmpty = piece.extraAllEmpty && facts.empty;
    }
    piece.lines += 1;
    piece.lastDashes = {facts.dashes, piece.lastDashes[0], piece.lastDashes[1]};
  }

  void Close(Piece& done) {
    if (done.lines == 0) return;
    if (done.isReport) ++found.reports;
    const bool wholeStart = done.isReport && done.lines >= kReportLines && done.allEnded &&
                            done.dashesAt31;
    if (wholeStart) {
      ++found.wholeReports;
      Whole(done);
      if (done.lines == kReportLines) return;
      // Lines after a whole report and before the next: a stray piece of its own.
      ++found.notWhole;
      const std::size_t extra = done.lines - kReportLines;
      const std::string count = std::to_string(extra);
      List(done.firstLine + static_cast<long>(kReportLines),
           done.extraAllEmpty
               ? Concat({count, extra == 1 ? " stray line end" : " stray line ends",
                         " after a whole report"})
               : Concat({count, extra == 1 ? " line" : " lines",
                         " of text that is no report, after a whole report"}));
      return;
    }
    ++found.notWhole;
    std::string why;
    if (!done.isReport) {
      why = Concat({std::to_string(done.lines), done.lines == 1 ? " line" : " lines",
                    " of text that is no report"});
    } else {
      why = Concat({"report of ", std::to_string(done.lines),
                    done.lines == 1 ? " line" : " lines", ", not 31 whole lines"});
      if (done.lines == kReportLines && !done.lastDashes[0]) why += " (no closing dashes)";
      if (!done.allEnded) why += " (a line without CR LF)";
    }
    List(done.firstLine, why);
  }

  // A whole report: named when an earlier one had its station, date and time.
  void Whole(const Piece& done) {
    std::string_view lines[kReportLines];
    for (std::size_t index = 0; index < kReportLines; ++index) lines[index] = done.texts[index];
    const std::optional<ReportKey> key = KeyOfReport(lines);
    if (!key) return;
    const auto [at, first] = seen.try_emplace(*key, done.firstLine);
    if (first) return;
    ++found.twice;
    List(done.firstLine, Concat({"the station, date and time of the report at line ",
                                 std::to_string(at->second), ": written twice"}));
  }

  // A line numbered `number`; a report starts two lines before a title line that
  // follows two empty lines.
  void Take(long number, const LineFacts& facts) {
    if (facts.title && lastEmpty[0] && lastEmpty[1] && piece.lines >= 2) {
      Piece done = std::move(piece);
      // The two empty lines belong to the new report.
      done.lines -= 2;
      if (done.lines < kReportLines) done.dashesAt31 = false;
      done.lastDashes = {done.lastDashes[2], false, false};
      Close(done);
      piece = Piece{};
      piece.firstLine = number - 2;
      piece.isReport = true;
      piece.lines = 2;
    }
    if (piece.lines == 0) piece.firstLine = number;
    Add(facts);
    lastEmpty = {facts.empty, lastEmpty[0]};
  }
};

// Reads the whole file through the checker; false on a read error.
bool Scan(std::FILE* file, Checker& checker) {
  // Only the first characters of a line matter; the rest is counted, not kept.
  std::string start;
  std::size_t length = 0;
  bool lastWasReturn = false;
  long number = 0;
  const auto finishLine = [&](bool ended) {
    LineFacts facts;
    facts.ended = ended;
    if (ended) (lastWasReturn ? checker.found.crlfEnds : checker.found.lfEnds) += 1;
    const std::size_t body = ended && lastWasReturn ? length - 1 : length;
    facts.text = std::string_view(start.data(), std::min(start.size(), body));
    facts.empty = ended && body == 0;
    facts.title = facts.text.substr(0, kTitleStart.size()) == kTitleStart;
    facts.dashes = ended && body == kDashLine.size() && facts.text == kDashLine;
    checker.Take(++number, facts);
    start.clear();
    length = 0;
    lastWasReturn = false;
  };
  int c = 0;
  while ((c = NextCharacter(file)) != EOF) {
    if (c == '\n') {
      finishLine(true);
      continue;
    }
    if (start.size() <= kDashLine.size()) start.push_back(static_cast<char>(c));
    ++length;
    lastWasReturn = c == '\r';
  }
  if (std::ferror(file) != 0) return false;
  if (length > 0) finishLine(false);
  checker.Close(checker.piece);
  return true;
}

}  // namespace

std::size_t ReportKeyHash::operator()(const ReportKey& key) const {
  // FNV-1a over the station's characters and the minute.
  std::uint64_t hash = 14695981039346656037ULL;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  };
  for (const char c : key.station.texts) mix(static_cast<unsigned char>(c));
  for (int shift = 0; shift < 64; shift += 8) {
    mix(static_cast<unsigned char>(static_cast<std::uint64_t>(key.utcMinute) >> shift));
  }
  return static_cast<std::size_t>(hash);
}

std::optional<ReportKey> KeyOfReport(const std::string_view (&lines)[31]) {
  const std::optional<ArchivedReport> report = ReadArchivedReport(lines);
  if (!report) return std::nullopt;
  return ReportKey{report->station, report->utcMinute};
}

int CheckReportFile(const std::string& path, std::FILE* output, std::FILE* errors) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    std::fprintf(errors, "zephra_lund_batch: report file %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return kCheckReadError;
  }
  Checker checker{output, path, Piece{}, Findings{}, {}, {}};
  if (!Scan(file.get(), checker)) {
    std::fprintf(errors, "zephra_lund_batch: report file %s: read error: %s\n", path.c_str(),
                 std::strerror(errno));
    return kCheckReadError;
  }
  const Findings& found = checker.found;
  // The line ends found: the program writes CR LF; LF alone is read alike.
  std::string ends = "none";
  if (found.crlfEnds > 0 && found.lfEnds > 0) {
    ends = Concat({"CR LF (", std::to_string(found.crlfEnds), " lines) and LF alone (",
                   std::to_string(found.lfEnds), " lines)"});
  } else if (found.crlfEnds > 0) {
    ends = "CR LF";
  } else if (found.lfEnds > 0) {
    ends = "LF alone";
  }
  std::fprintf(output, "%s: line ends: %s\n", path.c_str(), ends.c_str());
  if (found.twice > 0) {
    std::fprintf(output, "%s: %ld %s written twice\n", path.c_str(), found.twice,
                 found.twice == 1 ? "report" : "reports");
  }
  std::fprintf(output, "%s: %ld reports, %ld whole; %ld pieces not whole\n", path.c_str(),
               found.reports, found.wholeReports, found.notWhole);
  return found.notWhole == 0 ? kCheckAllWhole : kCheckSomeNotWhole;
}

bool ReadReportKeys(const std::string& path, ReportKeys& keys, std::string& why) {
  // Only a regular file holds reports to skip; its open never waits (a FIFO would).
  ReadOnlyFile regular;
  if (!OpenReadOnlyFile(path, regular, &why)) return why.empty();  // missing: none
  CloseReadOnlyFile(regular);
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  Checker checker{nullptr, path, Piece{}, Findings{}, {}, {}};
  if (!Scan(file.get(), checker)) {
    why = Concat({"read error: ", std::strerror(errno)});
    return false;
  }
  for (const auto& [key, line] : checker.seen) keys.insert(key);
  return true;
}

}  // namespace zl::batch
