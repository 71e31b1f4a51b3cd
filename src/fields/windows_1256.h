#pragma once
// Windows-1256, the 8-bit code page of Persian and Arabic Windows, and Unicode.
// Its lower half is ASCII; its upper half holds the Persian and Arabic letters, the
// French accented letters, typographic signs and the direction marks. Every one of
// its 256 bytes stands for one character, so a text in it keeps one byte per
// character and fixed widths count characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zl {

// The character of one byte: 0xC7 is U+0627 ARABIC LETTER ALEF.
char32_t CharacterOf1256Byte(unsigned char byte);

// The byte of a character, or std::nullopt when Windows-1256 has no such character.
std::optional<unsigned char> ByteOf1256Character(char32_t character);

// A Windows-1256 text as UTF-8 and as UTF-16: never fails.
std::string Utf8From1256(std::string_view bytes);
std::u16string Utf16From1256(std::string_view bytes);

// A Unicode text brought into Windows-1256. A character the code page lacks, and a
// malformed sequence of the input (for UTF-8: a stray or missing continuation byte,
// an overlong form, a surrogate, beyond U+10FFFF; for UTF-16: a lone surrogate),
// becomes '?' in `bytes`; the first of them is named, for the caller's message.
struct Text1256 {
  std::string bytes;
  std::size_t failures = 0;               // characters and sequences that became '?'
  std::size_t firstFailure = 0;           // its position in characters, counted from 0
  std::optional<char32_t> firstCharacter; // the character lacking, or nullopt: malformed
  bool ok() const { return failures == 0; }
};
// Persian typed on a Persian keyboard writes its yeh as U+06CC FARSI YEH, which
// Windows-1256 lacks: it has only the Arabic yeh (0xED, U+064A), the same letter but
// for the two dots of its final and isolated forms. Yeh::AsArabic writes U+06CC as
// 0xED (read back, it is U+064A); Yeh::Strict counts it as a failure.
enum class Yeh { Strict, AsArabic };
Text1256 Utf8To1256(std::string_view utf8, Yeh yeh = Yeh::Strict);
Text1256 Utf16To1256(std::u16string_view utf16, Yeh yeh = Yeh::Strict);

// What a text typed or pasted into a window's field gives the program: the Farsi yeh
// as the Arabic one (Yeh::AsArabic, as Persian Windows writes it), and each character
// the code page lacks, or lone surrogate, as SUB (kSubstituteByte), the substitute
// control character. Every field's check refuses a control character, so such a text
// is refused with its field's message instead of reaching a report with a letter
// changed. Example: u"\u0645\u06CC" -> "\xE3\xED"; u"a\u0101" -> "a\x1A".
inline constexpr char kSubstituteByte = '\x1A';
std::string WidgetTextIn1256(std::u16string_view utf16);

// How a message names a character: U+0101 -> "U+0101", U+1F600 -> "U+1F600".
std::string CodePointName(char32_t character);

// How a text's bytes read as UTF-8: all ASCII (the same in every code page this
// program meets), valid UTF-8 holding at least one multi-byte sequence (a text saved
// by a Linux editor), or not UTF-8 (an 8-bit text such as Windows-1256).
enum class Utf8Kind { Ascii, Utf8, NotUtf8 };
Utf8Kind ClassifyUtf8(std::string_view bytes);

}  // namespace zl
