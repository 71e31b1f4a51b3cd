#pragma once
// Opening a file only to read it, never waiting: the report archive's reader takes
// a regular file on disk and nothing else (a FIFO, a device or a pipe would block the
// window or give no end), and reads it at any offset.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zl {

// An open regular file and its size when opened.
struct ReadOnlyFile {
  std::intptr_t handle = -1;  // the descriptor (POSIX) or HANDLE (Windows)
  std::int64_t size = 0;
};

// Opens the file at `path` for reading without blocking, whatever it is, and keeps it
// only when the opened object is a regular file (the type is asked of the open
// descriptor, so nothing can swap the file between the check and the read). False
// with `why` (when given) set to the reason otherwise: the system's, or "not a
// regular file" for a FIFO, device, pipe or folder; left empty for a missing file,
// which is no fault to explain.
bool OpenReadOnlyFile(const std::string& path, ReadOnlyFile& file, std::string* why);

// What a read gave: the bytes; a read error or a short read; or none, because another
// program's lock covers them (Windows keeps a region locked with LockFileEx from every
// other handle's reads; a POSIX lock never stops a read).
enum class ReadOutcome { Done, Failed, Locked };

// Reads exactly `count` bytes at `offset`.
ReadOutcome ReadAt(const ReadOnlyFile& file, std::int64_t offset, char* bytes, std::size_t count);

void CloseReadOnlyFile(ReadOnlyFile& file);

// The reason given for a file that is no regular file.
inline constexpr const char* kNotRegularFileReason = "not a regular file";

}  // namespace zl
