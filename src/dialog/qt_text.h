#pragma once
// The program's texts on Qt widgets. They are one byte per character (fixed widths
// count bytes): they reach the widgets as Latin-1 and come back as Latin-1.

#include <string_view>

#include <QString>

namespace zl {

inline QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zl
