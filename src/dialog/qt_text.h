#pragma once
// The program's texts on Qt widgets. They are one byte per character in Windows-1256
// (fixed widths count bytes, a report keeps its columns): they reach the widgets as
// Unicode and come back from them in the code page (ProgramBytes).
// Latin1 is for the names of the program's own resources (paths, object names, font
// families), which are ASCII.

#include <string>
#include <string_view>

#include <QString>

#include "fields/windows_1256.h"

namespace zl {

inline QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the program, as the widgets show it.
inline QString ProgramText(std::string_view text) {
  const std::u16string wide = Utf16From1256(text);
  return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

// What a widget holds, as the program reads it (WidgetTextIn1256, windows_1256.h).
inline std::string ProgramBytes(const QString& text) {
  return WidgetTextIn1256(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size())));
}

}  // namespace zl
