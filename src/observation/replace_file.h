#pragma once
// Replacing a whole file safely: the new bytes go to a temporary file beside it, which
// is then renamed over it. Until the rename the earlier file is untouched, and after
// a failure it is as it was and no temporary file is left.

#include <string>
#include <string_view>

namespace zl {

// A new content written beside `path`, waiting to be renamed over it.
struct PendingReplacement {
  std::string path;
  std::string temporaryPath;  // empty when nothing is waiting
};

// Writes `bytes` to a new temporary file in the folder of `path` and flushes it to
// the disk. Refused when `path` names something other than a regular file (a folder
// in the way, a device) or a read-only file. False with `error` set (the reason);
// nothing is then left behind.
bool WriteBesideFile(const std::string& path, std::string_view bytes,
                     PendingReplacement& pending, std::string* error = nullptr);

// Renames the temporary file over the file; on failure removes the temporary file.
bool CommitReplacement(PendingReplacement& pending, std::string* error = nullptr);

// Removes a temporary file that is not to be committed.
void DiscardReplacement(PendingReplacement& pending);

}  // namespace zl
