#include "observation/report_append.h"

#include <algorithm>
#include <thread>

namespace zl {

Waited WaitForTurn(const std::function<Attempt()>& attempt, std::chrono::milliseconds limit,
                   const AppendWait& wait, const std::string& what) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Short pauses first, so that a lock held for a moment costs little; then a pace
  // that costs nothing noticeable while a long wait lasts.
  std::chrono::milliseconds pause{2};
  constexpr std::chrono::milliseconds kLongestPause{50};
  bool noticed = false;
  for (;;) {
    const Attempt result = attempt();
    if (result == Attempt::Done) return Waited::Done;
    if (result == Attempt::Failed) return Waited::Failed;
    const Clock::duration waited = Clock::now() - start;
    if (waited >= limit) return Waited::TimedOut;
    if (!noticed && waited >= wait.noticeAfter) {
      noticed = true;
      if (wait.notice) wait.notice(what);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - waited);
    const std::chrono::milliseconds now = std::min({pause, left + std::chrono::milliseconds{1}});
    if (wait.pause) {
      wait.pause(now);
    } else {
      std::this_thread::sleep_for(now);
    }
    pause = std::min(pause * 2, kLongestPause);
  }
}

std::string_view LineEndBefore(bool empty, char last) {
  if (empty || last == '\n') return {};
  return last == '\r' ? "\n" : "\r\n";
}

std::string_view JoinedForOneWrite(std::string_view lineEnd,
                                   std::span<const std::string_view> pieces,
                                   std::string& joined) {
  if (lineEnd.empty() && pieces.size() == 1) return pieces.front();
  std::size_t size = lineEnd.size();
  for (const std::string_view piece : pieces) size += piece.size();
  joined.clear();
  joined.reserve(size);
  joined.append(lineEnd);
  for (const std::string_view piece : pieces) joined.append(piece);
  return joined;
}

std::string LockNotice(std::string_view path) {
  std::string text = "waiting for another program to release the report file ";
  text.append(path);
  return text;
}

std::string ReaderNotice(std::string_view path) {
  std::string text = "waiting for a process to read ";
  text.append(path);
  return text;
}

}  // namespace zl
