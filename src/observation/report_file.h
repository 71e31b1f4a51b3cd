#pragma once
// Appending a finished report to the report file.

#include <string>
#include <string_view>

namespace zl {

// Appends `bytes` after the last byte of the file at `path`, creating it when
// missing. An existing last line without its line end gets CR LF first, so no
// earlier line changes. On any failure the file is cut back to its former size.
bool AppendToFile(const std::string& path, std::string_view bytes);

}  // namespace zl
