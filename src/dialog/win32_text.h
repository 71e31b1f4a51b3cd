#pragma once
// The one crossing between the program's texts and the UTF-16 of the Windows API.
// The program's texts are one byte per character (fixed widths count bytes), in
// Latin-1, as on Linux: a text typed in a window gives the same bytes on both systems.
// A character that Latin-1 lacks becomes '?'.

#include <string>
#include <string_view>

namespace zl {

std::wstring WidenText(std::string_view text);
std::string NarrowText(std::wstring_view text);

}  // namespace zl
