// Windows-1256 and Unicode: the code page's upper half as a table of 128 characters,
// read one way by index and the other way by binary search.

#include "fields/windows_1256.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace zl {
namespace {

// The characters of the bytes 0x80 to 0xFF, as Microsoft's published table of the
// code page gives them (the bytes below 0x80 are ASCII).
constexpr std::array<char32_t, 128> kUpperHalf = {
    // 0x80: euro sign, peh, low quotes, florin, ellipsis, daggers, circumflex,
    // per mille, tteh, single left angle quote, OE ligature, tcheh, jeh, ddal.
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    // 0x90: gaf, quotation marks, bullet, dashes, keheh (the Persian kaf), trade
    // mark, rreh, single right angle quote, oe ligature, zero-width non-joiner and
    // joiner, noon ghunna.
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    // 0xA0: no-break space, Arabic comma, Latin-1 signs, heh doachashmee.
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    // 0xB0: Latin-1 signs, Arabic semicolon, Arabic question mark.
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    // 0xC0: heh goal, hamza, alef forms, waw and yeh with hamza, alef, beh ... dal.
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    // 0xD0: thal ... dad, multiplication sign, tah ... ghain, tatweel, feh, qaf, kaf.
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    // 0xE0: French letters between lam, meem, noon, heh, waw, alef maksura and yeh.
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    // 0xF0: the Arabic vowel marks between French letters, the direction marks
    // (left-to-right, right-to-left) and yeh barree.
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// The upper half the other way: (character, byte) sorted by character.
constexpr std::array<std::pair<char32_t, unsigned char>, 128> kByCharacter = [] {
  std::array<std::pair<char32_t, unsigned char>, 128> pairs{};
  for (std::size_t index = 0; index < pairs.size(); ++index) {
    pairs[index] = {kUpperHalf[index], static_cast<unsigned char>(0x80 + index)};
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}();

constexpr char32_t kNoCharacter = 0xFFFFFFFF;  // a malformed sequence
constexpr char32_t kFarsiYeh = 0x06CC;
constexpr unsigned char kArabicYehByte = 0xED;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {  // the table holds nothing beyond U+FFFF
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of a UTF-8 text, or kNoCharacter for a malformed sequence
// (then one byte is taken, so that decoding goes on at the next byte).
char32_t TakeUtf8(std::string_view& rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;  // the smallest character of that length: no overlong forms
  if (lead < 0x80) {
    rest.remove_prefix(1);
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07u, least = 0x10000;
  } else {
    rest.remove_prefix(1);
    return kNoCharacter;
  }
  if (rest.size() < length) {
    rest.remove_prefix(1);
    return kNoCharacter;
  }
  for (std::size_t index = 1; index < length; ++index) {
    const auto next = static_cast<unsigned char>(rest[index]);
    if ((next & 0xC0) != 0x80) {
      rest.remove_prefix(1);
      return kNoCharacter;
    }
    c = (c << 6) | (next & 0x3Fu);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    rest.remove_prefix(1);
    return kNoCharacter;
  }
  rest.remove_prefix(length);
  return c;
}

// The next character of a UTF-16 text, or kNoCharacter for a lone surrogate.
char32_t TakeUtf16(std::u16string_view& rest) {
  const char16_t first = rest[0];
  rest.remove_prefix(1);
  if (first < 0xD800 || first > 0xDFFF) return first;
  if (first >= 0xDC00 || rest.empty() || rest[0] < 0xDC00 || rest[0] > 0xDFFF) {
    return kNoCharacter;
  }
  const char32_t c = 0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{rest[0]} - 0xDC00);
  rest.remove_prefix(1);
  return c;
}

void AppendCharacter(Text1256& text, std::size_t position, char32_t c, Yeh yeh, char substitute) {
  std::optional<unsigned char> byte = c == kNoCharacter ? std::nullopt : ByteOf1256Character(c);
  if (c == kFarsiYeh && yeh == Yeh::AsArabic) byte = kArabicYehByte;
  if (byte) {
    text.bytes += static_cast<char>(*byte);
    return;
  }
  text.bytes += substitute;
  if (text.failures++ == 0) {
    text.firstFailure = position;
    text.firstCharacter = c == kNoCharacter ? std::nullopt : std::optional<char32_t>(c);
  }
}

// A Unicode text, one character after the other as `take` decodes them, into the
// code page.
template <typename View>
Text1256 To1256(View input, char32_t (*take)(View&), Yeh yeh, char substitute = '?') {
  Text1256 text;
  text.bytes.reserve(input.size());
  for (std::size_t position = 0; !input.empty(); ++position) {
    AppendCharacter(text, position, take(input), yeh, substitute);
  }
  return text;
}

}  // namespace

char32_t CharacterOf1256Byte(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80u];
}

std::optional<unsigned char> ByteOf1256Character(char32_t character) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  const auto found = std::lower_bound(
      kByCharacter.begin(), kByCharacter.end(), character,
      [](const std::pair<char32_t, unsigned char>& entry, char32_t c) { return entry.first < c; });
  if (found == kByCharacter.end() || found->first != character) return std::nullopt;
  return found->second;
}

std::string Utf8From1256(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(out, CharacterOf1256Byte(static_cast<unsigned char>(byte)));
  return out;
}

std::u16string Utf16From1256(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    out += static_cast<char16_t>(CharacterOf1256Byte(static_cast<unsigned char>(byte)));
  }
  return out;
}

Text1256 Utf8To1256(std::string_view utf8, Yeh yeh) {
  return To1256(utf8, TakeUtf8, yeh);
}

Text1256 Utf16To1256(std::u16string_view utf16, Yeh yeh) {
  return To1256(utf16, TakeUtf16, yeh);
}

std::string WidgetTextIn1256(std::u16string_view utf16) {
  return To1256(utf16, TakeUtf16, Yeh::AsArabic, kSubstituteByte).bytes;
}

std::string CodePointName(char32_t character) {
  const char digits[] = "0123456789ABCDEF";
  std::string hex;
  // At least four digits, as many as the character needs.
  int shift = 12;
  while (shift < 28 && (character >> (shift + 4)) != 0) shift += 4;
  for (; shift >= 0; shift -= 4) {
    hex += digits[(character >> shift) & 0xFu];
  }
  return "U+" + hex;
}

Utf8Kind ClassifyUtf8(std::string_view bytes) {
  bool multiByte = false;
  while (!bytes.empty()) {
    const std::size_t before = bytes.size();
    if (TakeUtf8(bytes) == kNoCharacter) return Utf8Kind::NotUtf8;
    multiByte = multiByte || before - bytes.size() > 1;
  }
  return multiByte ? Utf8Kind::Utf8 : Utf8Kind::Ascii;
}

}  // namespace zl
