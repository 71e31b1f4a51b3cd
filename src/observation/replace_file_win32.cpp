// Replacing a whole file, Windows form: a temporary file made in the same folder,
// written and flushed, then moved over the file in one step.

#include "observation/replace_file.h"
#include "observation/system_error_win32.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace zl {

namespace {

void SetError(std::string* error, std::string_view text) {
  if (error != nullptr) error->assign(text);
}

// Only a writable file (or nothing yet) may be replaced.
bool MayReplace(const std::string& path, std::string* error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // the write will say what fails
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    SetError(error, "a folder of that name is in the way");
    return false;
  }
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    SetError(error, "not a regular file");
    return false;
  }
  // Windows refuses to move over a read-only file too; said the same way everywhere.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetError(error, "the file is read-only");
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

bool WriteBesideFile(const std::string& path, std::string_view bytes,
                     PendingReplacement& pending, std::string* error) {
  pending = PendingReplacement{path, {}};
  if (!MayReplace(path, error)) return false;
  char name[MAX_PATH + 1] = {};
  if (GetTempFileNameA(FolderOf(path).c_str(), "ZLT", 0, name) == 0) {
    ExplainLastError(error);
    return false;
  }
  pending.temporaryPath = name;
  const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ExplainLastError(error);
    DiscardReplacement(pending);
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const std::size_t rest = bytes.size() - done;
    const DWORD chunk = rest > MAXDWORD ? MAXDWORD : static_cast<DWORD>(rest);
    DWORD written = 0;
    ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) != FALSE && written > 0;
    done += written;
  }
  ok = ok && FlushFileBuffers(file) != FALSE;
  if (!ok) ExplainLastError(error);
  if (CloseHandle(file) == FALSE && ok) {
    ExplainLastError(error);
    ok = false;
  }
  if (!ok) DiscardReplacement(pending);
  return ok;
}

bool CommitReplacement(PendingReplacement& pending, std::string* error) {
  if (pending.temporaryPath.empty()) {
    SetError(error, "nothing was written");
    return false;
  }
  if (!MayReplace(pending.path, error)) {
    DiscardReplacement(pending);
    return false;
  }
  if (MoveFileExA(pending.temporaryPath.c_str(), pending.path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
    ExplainLastError(error);
    DiscardReplacement(pending);
    return false;
  }
  pending.temporaryPath.clear();
  return true;
}

void DiscardReplacement(PendingReplacement& pending) {
  if (!pending.temporaryPath.empty()) {
    DeleteFileA(pending.temporaryPath.c_str());
    pending.temporaryPath.clear();
  }
}

}  // namespace zl
