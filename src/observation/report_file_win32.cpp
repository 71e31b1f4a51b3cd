// Appending a finished report to the report file: the Windows form, with the same
// guarantees as the POSIX one. The file is opened with append access only, so every
// write lands at its end whatever else writes to it; it is locked for the append
// (waited for only so long), the bytes go in one write, and a short or failed write is
// cut back to the former size while the lock is still held, so no other writer's
// bytes can follow ours and be removed.

#include "observation/report_file.h"
#include "observation/system_error_win32.h"

#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

namespace zl {
namespace {

// Opened as every append opens it: a file on disk for reading and appending, created
// when missing, shared. Anything else (a pipe, the console, NUL) takes plain writes,
// which need write access: it is opened again for writing. INVALID_HANDLE_VALUE with
// the last error set when neither open works.
HANDLE OpenForAppend(const std::string& path, bool& disk) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  disk = file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK;
  if (disk) return file;
  const DWORD appendError = GetLastError();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  const HANDLE plain = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (plain != INVALID_HANDLE_VALUE && GetFileType(plain) != FILE_TYPE_DISK) return plain;
  if (plain != INVALID_HANDLE_VALUE) CloseHandle(plain);
  if (file == INVALID_HANDLE_VALUE) SetLastError(appendError);  // the file's own reason
  return INVALID_HANDLE_VALUE;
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

// The whole file, locked while the append runs; unlocked when this goes. Another
// holder is waited for up to wait.lockLimit.
struct FileLock {
  HANDLE file;
  OVERLAPPED place{};
  Waited waited = Waited::Failed;
  FileLock(HANDLE handle, const std::string& path, const AppendWait& wait) : file(handle) {
    const auto tryLock = [this] {
      place = OVERLAPPED{};
      if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                     MAXDWORD, &place) != FALSE) {
        return Attempt::Done;
      }
      return GetLastError() == ERROR_LOCK_VIOLATION ? Attempt::Again : Attempt::Failed;
    };
    waited = WaitForTurn(tryLock, wait.lockLimit, wait, LockNotice(path));
  }
  ~FileLock() {
    if (waited == Waited::Done) UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &place);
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

// Cuts the file back to `formerSize` while its end is still the end of this append's
// `written` bytes. The append handle cannot change the size, so a second handle on
// the same file does it; the append's lock is still held.
void CutBack(const std::string& path, HANDLE file, LONGLONG formerSize, DWORD written) {
  const HANDLE sizer = CreateFileA(path.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (sizer == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION ours{};
  BY_HANDLE_FILE_INFORMATION named{};
  const bool same = GetFileInformationByHandle(file, &ours) != FALSE &&
                    GetFileInformationByHandle(sizer, &named) != FALSE &&
                    ours.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
                    ours.nFileIndexHigh == named.nFileIndexHigh &&
                    ours.nFileIndexLow == named.nFileIndexLow;
  if (same && SizeOf(sizer) == formerSize + static_cast<LONGLONG>(written) &&
      MoveTo(sizer, formerSize)) {
    SetEndOfFile(sizer);
  }
  CloseHandle(sizer);
}

// Returns false with `error` set on failure.
bool Append(const std::string& path, HANDLE file, std::span<const std::string_view> pieces,
            const AppendWait& wait, std::string* error) {
  const FileLock lock(file, path, wait);
  if (lock.waited != Waited::Done) {
    if (lock.waited == Waited::TimedOut) {
      if (error != nullptr) error->assign(kLockHeldReason);
    } else {
      ExplainLastError(error);
    }
    return false;
  }
  const LONGLONG formerSize = SizeOf(file);
  if (formerSize < 0) {
    ExplainLastError(error);
    return false;
  }
  char last = '\n';
  if (formerSize > 0) {
    DWORD read = 0;
    if (!MoveTo(file, formerSize - 1) || ReadFile(file, &last, 1, &read, nullptr) == FALSE ||
        read != 1) {
      ExplainLastError(error);
      return false;
    }
  }
  std::string joined;
  const std::string_view out =
      JoinedForOneWrite(LineEndBefore(formerSize == 0, last), pieces, joined);
  if (out.size() > static_cast<std::size_t>(MAXDWORD)) {
    if (error != nullptr) error->assign("the reports are too large for one write");
    return false;
  }
  DWORD written = 0;
  const BOOL wrote =
      WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  if (wrote != FALSE && written == out.size()) {
    return true;
  }
  // A short or failed write leaves nothing behind.
  ExplainLastError(error);
  if (error != nullptr && wrote != FALSE) error->assign("the disk took only part of the reports");
  CutBack(path, file, formerSize, written);
  return false;
}

}  // namespace

bool AppendToFile(const std::string& path, std::span<const std::string_view> pieces,
                  std::string* error, const AppendWait& wait) {
  bool disk = false;
  const HANDLE file = OpenForAppend(path, disk);
  if (file == INVALID_HANDLE_VALUE) {
    ExplainLastError(error);
    return false;
  }
  bool appended = false;
  if (disk) {
    appended = Append(path, file, pieces, wait, error);
  } else {
    std::string joined;
    appended = WritePlainly(file, JoinedForOneWrite({}, pieces, joined));
    if (!appended) ExplainLastError(error);
  }
  const bool closed = CloseHandle(file) != FALSE;
  if (appended && !closed) ExplainLastError(error);
  return appended && closed;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error,
                  const AppendWait& wait) {
  return AppendToFile(path, std::span<const std::string_view>(&bytes, 1), error, wait);
}

bool CanAppendToFile(const std::string& path, std::string* error, const AppendWait&) {
  bool disk = false;
  const HANDLE file = OpenForAppend(path, disk);
  if (file == INVALID_HANDLE_VALUE) {
    ExplainLastError(error);
    return false;
  }
  CloseHandle(file);
  return true;
}

}  // namespace zl
