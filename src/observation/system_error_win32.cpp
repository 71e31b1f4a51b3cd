#include "observation/system_error_win32.h"

#include <windows.h>

namespace zl {

void ExplainLastError(std::string* error) {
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

}  // namespace zl
