// Windows-1256 to UTF-16 and back, by the code page's own table (fields/windows_1256).
// On Windows a wchar_t is one UTF-16 unit.

#include "dialog/win32_text.h"

#include "fields/windows_1256.h"

namespace zl {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring WidenText(std::string_view text) {
  const std::u16string wide = Utf16From1256(text);
  return std::wstring(wide.begin(), wide.end());
}

// Example: L"Ab\u0645\u06CC\u0101" -> 'A' 'b' 0xE3 0xED 0x1A.
std::string NarrowText(std::wstring_view text) {
  return WidgetTextIn1256(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

}  // namespace zl
