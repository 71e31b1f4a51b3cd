// Appending a finished report to the report file: the Windows form, with the same
// guarantees as the POSIX one. The file is locked for the append, the bytes go in one
// write at its end, and a short or failed write is cut back to the former size while
// the lock is still held, so no other writer's bytes can follow ours and be removed.

#include "observation/report_file.h"

#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

namespace zl {
namespace {

// The system's words for the last error, for the caller's message.
void Explain(std::string* error) {
  if (error == nullptr) return;
  const DWORD code = GetLastError();
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  *error = reason.empty() ? "Windows error " + std::to_string(code) : reason;
}

// Opened as every append opens it: read and write, created when missing, shared.
HANDLE OpenForAppend(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A pipe or console takes the bytes plainly: no lock, no last byte, no cut-back.
bool WritePlainly(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t rest = bytes.size() - done;
    const DWORD chunk = rest > MAXDWORD ? MAXDWORD : static_cast<DWORD>(rest);
    DWORD written = 0;
    if (WriteFile(file, bytes.data() + done, chunk, &written, nullptr) == FALSE || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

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

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
  const HANDLE file = OpenForAppend(path);
  if (file == INVALID_HANDLE_VALUE) {
    Explain(error);
    return false;
  }
  const bool appended =
      GetFileType(file) == FILE_TYPE_DISK ? Append(file, bytes) : WritePlainly(file, bytes);
  if (!appended) Explain(error);
  const bool closed = CloseHandle(file) != FALSE;
  if (appended && !closed) Explain(error);
  return appended && closed;
}

bool CanAppendToFile(const std::string& path, std::string* error) {
  const HANDLE file = OpenForAppend(path);
  if (file == INVALID_HANDLE_VALUE) {
    Explain(error);
    return false;
  }
  CloseHandle(file);
  return true;
}

}  // namespace zl
