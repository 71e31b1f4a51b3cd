// Appending a finished report to the report file: the Windows form, with the same
// guarantees as the POSIX one. The file is locked for the append, the bytes go in one
// write at its end, and a short or failed write is cut back to the former size, so a
// report is in the file whole or not at all.

#include "observation/report_file.h"

#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

namespace zl {
namespace {

// The whole file, locked while the append runs; unlocked when this goes.
struct FileLock {
  HANDLE file;
  OVERLAPPED place{};
  bool held = false;
  explicit FileLock(HANDLE handle) : file(handle) {
    held = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &place) != FALSE;
  }
  ~FileLock() {
    if (held) UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &place);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
};

bool MoveTo(HANDLE file, LONGLONG offset) {
  LARGE_INTEGER position{};
  position.QuadPart = offset;
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE;
}

// The file's size, or -1.
LONGLONG SizeOf(HANDLE file) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(file, &size) != FALSE ? size.QuadPart : -1;
}

bool Append(HANDLE file, std::string_view bytes) {
  const FileLock lock(file);
  if (!lock.held) {
    return false;
  }
  const LONGLONG formerSize = SizeOf(file);
  if (formerSize < 0) {
    return false;
  }
  std::string_view lineEnd;
  if (formerSize > 0) {
    char last = '\n';
    DWORD read = 0;
    if (!MoveTo(file, formerSize - 1) || ReadFile(file, &last, 1, &read, nullptr) == FALSE ||
        read != 1) {
      return false;
    }
    if (last == '\r') {
      lineEnd = "\n";
    } else if (last != '\n') {
      lineEnd = "\r\n";
    }
  }
  std::string out;
  out.reserve(lineEnd.size() + bytes.size());
  out.append(lineEnd);
  out.append(bytes);
  if (out.size() > static_cast<std::size_t>(MAXDWORD) || !MoveTo(file, formerSize)) {
    return false;
  }
  DWORD written = 0;
  const BOOL wrote =
      WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  if (wrote != FALSE && written == out.size()) {
    return true;
  }
  // A short or failed write leaves nothing behind.
  if (MoveTo(file, formerSize)) {
    SetEndOfFile(file);
  }
  return false;
}

}  // namespace

bool AppendToFile(const std::string& path, std::string_view bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool appended = GetFileType(file) == FILE_TYPE_DISK && Append(file, bytes);
  const bool closed = CloseHandle(file) != FALSE;
  return appended && closed;
}

}  // namespace zl
