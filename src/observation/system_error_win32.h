#pragma once
// The system's words for a failed Windows call, for the messages of the file writers.

#include <string>

namespace zl {

// Sets `*error` (when given) to the text of GetLastError(), without its closing
// full stop and line end, or "Windows error N" when the system has no text for it.
void ExplainLastError(std::string* error);

}  // namespace zl
