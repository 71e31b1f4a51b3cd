#pragma once
// What every platform's append to the report file shares: waiting, for a bounded
// time, for something another program holds (the lock on the report file, or a
// process to read a FIFO), one polling loop for both, so each wait gives its notice
// and gives up the same way; and the bytes that close an unfinished last line.

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zl {

// How long an append to the report file waits for another program. The defaults are
// the window's: a few seconds for the lock, so that the window never freezes longer,
// and no wait at all for a FIFO without a reader.
struct AppendWait {
  std::chrono::milliseconds lockLimit{3000};
  std::chrono::milliseconds readerLimit{0};
  // Once a wait has lasted this long, `notice` (when set) is told what is awaited.
  std::chrono::milliseconds noticeAfter{1000};
  std::function<void(const std::string& what)> notice;
  // How a pause between two attempts is spent: by default the thread sleeps; a
  // window passes one that keeps its messages answered meanwhile.
  std::function<void(std::chrono::milliseconds)> pause;
};

enum class Attempt { Done, Again, Failed };
enum class Waited { Done, Failed, TimedOut };

// Makes `attempt` until it is Done or Failed, pausing briefly between attempts, and
// gives up once `limit` has passed (a limit of 0 makes one attempt). `what` is the
// notice's text, given once after wait.noticeAfter.
Waited WaitForTurn(const std::function<Attempt()>& attempt, std::chrono::milliseconds limit,
                   const AppendWait& wait, const std::string& what);

// The texts of the two waits and of their failures.
std::string LockNotice(std::string_view path);
std::string ReaderNotice(std::string_view path);
inline constexpr std::string_view kLockHeldReason = "another program holds the report file";
inline constexpr std::string_view kNoReaderReason = "no process is reading from the FIFO";
// A pipe or FIFO whose reader went away while the report was written (EPIPE).
inline constexpr std::string_view kReaderClosedReason = "the reader closed it";

// What an append writes before its bytes: nothing after a file that is empty or
// whose last byte `last` ends a line, else CR LF (or the LF of a lone CR).
std::string_view LineEndBefore(bool empty, char last);

// The bytes that an append writes in its one write: `lineEnd`, then the pieces one
// after the other; a single piece as it is, else put together in `joined`.
std::string_view JoinedForOneWrite(std::string_view lineEnd,
                                   std::span<const std::string_view> pieces,
                                   std::string& joined);

}  // namespace zl
