// Opening a file only to read it: the Windows form. CreateFile never waits on a named
// pipe (a busy one fails at once), and the type is asked of the open handle.

#include "observation/read_only_file.h"
#include "observation/system_error_win32.h"

#include <windows.h>

namespace zl {

bool OpenReadOnlyFile(const std::string& path, ReadOnlyFile& file, std::string* why) {
  file = ReadOnlyFile{};
  const HANDLE opened =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    ExplainLastError(why);
    if (why != nullptr && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
      why->clear();
    }
    return false;
  }
  LARGE_INTEGER size{};
  if (GetFileType(opened) != FILE_TYPE_DISK) {
    if (why != nullptr) *why = kNotRegularFileReason;
    CloseHandle(opened);
    return false;
  }
  if (GetFileSizeEx(opened, &size) == FALSE) {
    ExplainLastError(why);
    CloseHandle(opened);
    return false;
  }
  file.handle = reinterpret_cast<std::intptr_t>(opened);
  file.size = size.QuadPart;
  return true;
}

ReadOutcome ReadAt(const ReadOnlyFile& file, std::int64_t offset, char* bytes, std::size_t count) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file.handle);
  std::size_t done = 0;
  while (done < count) {
    const std::uint64_t at = static_cast<std::uint64_t>(offset) + done;
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(at & 0xFFFFFFFFU);
    place.OffsetHigh = static_cast<DWORD>(at >> 32);
    const std::size_t rest = count - done;
    const DWORD chunk = rest > MAXDWORD ? MAXDWORD : static_cast<DWORD>(rest);
    DWORD got = 0;
    if (ReadFile(handle, bytes + done, chunk, &got, &place) == FALSE) {
      return GetLastError() == ERROR_LOCK_VIOLATION ? ReadOutcome::Locked : ReadOutcome::Failed;
    }
    if (got == 0) return ReadOutcome::Failed;
    done += got;
  }
  return ReadOutcome::Done;
}

void CloseReadOnlyFile(ReadOnlyFile& file) {
  if (file.handle != -1) CloseHandle(reinterpret_cast<HANDLE>(file.handle));
  file.handle = -1;
}

}  // namespace zl
