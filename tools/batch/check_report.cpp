// Checks a report file line by line in bounded memory: only a few flags of the
// last lines and the running counts of the current report are kept.

#include "check_report.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "columns.h"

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
  bool crlf = false;    // ended by CR LF or by LF alone (read alike)
  bool empty = false;   // a line end alone
  bool title = false;   // begins with the report's title
  bool dashes = false;  // exactly 80 dashes before CR LF
};

// One piece of the file: a report (from its start to the next report's start or
// the end of the file), or the text before the first report.
struct Piece {
  long firstLine = 0;   // from 1
  std::size_t lines = 0;
  bool isReport = false;
  bool allCrlf = true;
  std::array<bool, 3> lastDashes{};  // dashes flags of the last three lines, newest first
};

struct Checker {
  std::FILE* output = nullptr;
  const std::string& path;
  Piece piece;
  long reports = 0;
  long wholeReports = 0;
  long notWhole = 0;
  std::array<bool, 2> lastEmpty{};  // of the previous two lines, newest first

  void Add(const LineFacts& facts) {
    piece.lines += 1;
    piece.allCrlf = piece.allCrlf && facts.crlf;
    piece.lastDashes = {facts.dashes, piece.lastDashes[0], piece.lastDashes[1]};
  }

  void Close(const Piece& done) {
    if (done.lines == 0) return;
    if (done.isReport) ++reports;
    const bool whole = done.isReport && done.lines == kReportLines && done.allCrlf &&
                       done.lastDashes[0];
    if (whole) {
      ++wholeReports;
      return;
    }
    ++notWhole;
    std::string why;
    if (!done.isReport) {
      why = Concat({std::to_string(done.lines), done.lines == 1 ? " line" : " lines",
                    " of text that is no report"});
    } else {
      why = Concat({"report of ", std::to_string(done.lines),
                    done.lines == 1 ? " line" : " lines", ", not 31 whole lines"});
      if (done.lines == kReportLines && !done.lastDashes[0]) why += " (no closing dashes)";
      if (!done.allCrlf) why += " (a line without CR LF)";
    }
    std::fprintf(output, "%s: line %ld: %s\n", path.c_str(), done.firstLine, why.c_str());
  }

  // A line numbered `number`; a report starts two lines before a title line that
  // follows two empty lines.
  void Take(long number, const LineFacts& facts) {
    if (facts.title && lastEmpty[0] && lastEmpty[1] && piece.lines >= 2) {
      Piece done = piece;
      done.lines -= 2;  // the two empty lines belong to the new report
      done.lastDashes = {piece.lastDashes[2], false, false};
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

}  // namespace

int CheckReportFile(const std::string& path, std::FILE* output, std::FILE* errors) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    std::fprintf(errors, "zephra_lund_batch: report file %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return kCheckReadError;
  }
  Checker checker{output, path, Piece{}, 0, 0, 0, {}};
  // Only the first characters of a line matter; the rest is counted, not kept.
  std::string start;
  std::size_t length = 0;
  bool lastWasReturn = false;
  long number = 0;
  long crlfEnds = 0;
  long lfEnds = 0;
  const auto finishLine = [&](bool ended) {
    LineFacts facts;
    facts.crlf = ended;
    if (ended) (lastWasReturn ? crlfEnds : lfEnds) += 1;
    const std::size_t body = ended && lastWasReturn ? length - 1 : length;
    const std::string_view kept(start.data(), std::min(start.size(), body));
    facts.empty = facts.crlf && body == 0;
    facts.title = kept.substr(0, kTitleStart.size()) == kTitleStart;
    facts.dashes = facts.crlf && body == kDashLine.size() && kept == kDashLine;
    checker.Take(++number, facts);
    start.clear();
    length = 0;
    lastWasReturn = false;
  };
  int c = 0;
  while ((c = NextCharacter(file.get())) != EOF) {
    if (c == '\n') {
      finishLine(true);
      continue;
    }
    if (start.size() <= kDashLine.size()) start.push_back(static_cast<char>(c));
    ++length;
    lastWasReturn = c == '\r';
  }
  if (std::ferror(file.get()) != 0) {
    std::fprintf(errors, "zephra_lund_batch: report file %s: read error: %s\n", path.c_str(),
                 std::strerror(errno));
    return kCheckReadError;
  }
  if (length > 0) finishLine(false);
  checker.Close(checker.piece);
  // The line ends found: the program writes CR LF; LF alone is read alike.
  std::string ends = "none";
  if (crlfEnds > 0 && lfEnds > 0) {
    ends = Concat({"CR LF (", std::to_string(crlfEnds), " lines) and LF alone (",
                   std::to_string(lfEnds), " lines)"});
  } else if (crlfEnds > 0) {
    ends = "CR LF";
  } else if (lfEnds > 0) {
    ends = "LF alone";
  }
  std::fprintf(output, "%s: line ends: %s\n", path.c_str(), ends.c_str());
  std::fprintf(output, "%s: %ld reports, %ld whole; %ld pieces not whole\n", path.c_str(),
               checker.reports, checker.wholeReports, checker.notWhole);
  return checker.notWhole == 0 ? kCheckAllWhole : kCheckSomeNotWhole;
}

}  // namespace zl::batch
