#pragma once
// The one crossing between the program's texts and the UTF-16 of the Windows API.
// The program's texts are one byte per character (fixed widths count bytes) in
// Windows-1256, as on Linux: a text typed in a window gives the same bytes on both
// systems. Read back, a Farsi yeh becomes the Arabic one and a character the code page
// lacks the substitute control character, which every field's check refuses
// (WidgetTextIn1256, fields/windows_1256.h).

#include <string>
#include <string_view>

namespace zl {

std::wstring WidenText(std::string_view text);
std::string NarrowText(std::wstring_view text);

}  // namespace zl
