#pragma once
// Appending a finished report to the report file.

#include <span>
#include <string>
#include <string_view>

#include "observation/report_append.h"

namespace zl {

// Appends `bytes` after the last byte of the file at `path`, creating it when
// missing. Every platform's version keeps these guarantees:
//
// - Shared file. Any number of processes (windows, batch runs) may append to one
//   file at once: each append holds an exclusive advisory lock on the file across
//   the check of its last byte, the write and any cut-back, and writes in append
//   mode, so no report is lost, overwritten or interleaved with another. A lock that
//   another program holds is waited for up to wait.lockLimit; then the append fails
//   with kLockHeldReason and writes nothing.
// - One write. The bytes go to the file in a single write call (continued only
//   after a short write), never through a buffer that splits them, so a process
//   killed mid-append leaves at most one partial report, at the end of the file.
// - Closed lines. An existing last line without its line end (such a partial
//   report, or a line typed by hand) gets CR LF first, so no earlier line changes.
// - Cut-back. On a failed or short write the file is cut back to its size before
//   the append, and only while the end of the file is still the end of this
//   append's own bytes: bytes that another process wrote are never removed.
// - Not a regular file. A pipe, FIFO, terminal or device is written plainly in
//   append mode: no lock, no last-byte check, no cut-back. A FIFO that no process
//   reads is waited for up to wait.readerLimit (by default not at all), then refused
//   with kNoReaderReason.
//
// `bytes` may hold any number of whole reports: they go in as one append, and a
// failure cuts all of them back. `error` (when given) receives the reason for a
// failure.
bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                  const AppendWait& wait = {});
// The same with the bytes in pieces, written one after the other as one append (and
// on POSIX systems in one gathered write, with no copy of them put together).
bool AppendToFile(const std::string& path, std::span<const std::string_view> pieces,
                  std::string* error = nullptr, const AppendWait& wait = {});

// Whether an append to `path` can be made: opens it exactly as AppendToFile does
// (creating a missing file) and writes nothing. False with `error` set otherwise,
// for example for a file that may be written but not read, or a FIFO no one reads.
bool CanAppendToFile(const std::string& path, std::string* error = nullptr,
                     const AppendWait& wait = {});

}  // namespace zl
