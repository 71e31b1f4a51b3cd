// Latin-1 to UTF-16 and back: each byte is the code point of the same number.

#include "dialog/win32_text.h"

namespace zl {

std::wstring WidenText(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char c : text) {
    wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  }
  return wide;
}

// A UTF-16 surrogate pair is one character: one '?'. Example: "Ab\u00e9\u20ac" ->
// 'A' 'b' 0xE9 '?'.
std::string NarrowText(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<unsigned int>(text[i]);
    const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    if (highSurrogate && i + 1 < text.size()) {
      const auto next = static_cast<unsigned int>(text[i + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        ++i;
      }
    }
    narrow.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
  }
  return narrow;
}

}  // namespace zl
