// Windows-1256 and Unicode, against Python's cp1256 codec (data/windows_1256.txt, made
// and checked by windows_1256_oracle.py) and the compiler's own UTF-8 and UTF-16.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fields/windows_1256.h"

namespace zl {
namespace {

struct Oracle {
  std::vector<char32_t> characters;  // by byte
  std::vector<char32_t> lacking;     // characters Python cannot encode
};

Oracle ReadOracle() {
  Oracle oracle;
  std::ifstream file(std::string(ZL_TEST_DATA_DIR) + "/windows_1256.txt");
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string first, second;
    fields >> first >> second;
    const auto character = static_cast<char32_t>(std::stoul(second, nullptr, 16));
    if (first == "--") {
      oracle.lacking.push_back(character);
    } else {
      EXPECT_EQ(std::stoul(first, nullptr, 16), oracle.characters.size()) << line;
      oracle.characters.push_back(character);
    }
  }
  return oracle;
}

std::string AllBytes() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

TEST(Windows1256, EveryByteIsTheCharacterPythonDecodesAndBack) {
  const Oracle oracle = ReadOracle();
  ASSERT_EQ(oracle.characters.size(), 256u);
  ASSERT_FALSE(oracle.lacking.empty());
  std::u16string expected;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const char32_t character = oracle.characters[byte];
    EXPECT_EQ(CharacterOf1256Byte(static_cast<unsigned char>(byte)), character) << byte;
    EXPECT_EQ(ByteOf1256Character(character), std::optional<unsigned char>(byte)) << byte;
    expected += static_cast<char16_t>(character);
  }
  for (const char32_t character : oracle.lacking) {
    EXPECT_EQ(ByteOf1256Character(character), std::nullopt) << static_cast<std::uint32_t>(character);
  }
  // Whole texts: all 256 bytes to UTF-16 and UTF-8 and back, unchanged.
  EXPECT_EQ(Utf16From1256(AllBytes()), expected);
  const Text1256 fromUtf16 = Utf16To1256(expected);
  EXPECT_TRUE(fromUtf16.ok());
  EXPECT_EQ(fromUtf16.bytes, AllBytes());
  const Text1256 fromUtf8 = Utf8To1256(Utf8From1256(AllBytes()));
  EXPECT_TRUE(fromUtf8.ok());
  EXPECT_EQ(fromUtf8.bytes, AllBytes());
}

TEST(Windows1256, APersianStationNameKeepsOneBytePerLetter) {
  const std::string utf8 = "مهرآباد تهران";  // the compiler's UTF-8
  const std::u16string utf16 = u"مهرآباد تهران";
  const std::string bytes = "\xE3\xE5\xD1\xC2\xC8\xC7\xCF \xCA\xE5\xD1\xC7\xE4";
  EXPECT_EQ(Utf8To1256(utf8).bytes, bytes);
  EXPECT_TRUE(Utf8To1256(utf8).ok());
  EXPECT_EQ(Utf16To1256(utf16).bytes, bytes);
  EXPECT_EQ(Utf8From1256(bytes), utf8);
  EXPECT_EQ(Utf16From1256(bytes), utf16);
  // French small accented letters and the signs of the upper half come through as
  // well (the capitals are not in the code page).
  EXPECT_EQ(Utf8To1256("évian? non: Sète, 5 €, 20 °C").bytes,
            "\xE9vian? non: S\xE8te, 5 \x80, 20 \xB0" "C");
  EXPECT_EQ(Utf8To1256("Évian").firstCharacter, U'É');
}

struct FailureCase {
  const char* name;
  std::string utf8;
  std::string bytes;
  std::size_t failures, firstFailure;
  std::optional<char32_t> firstCharacter;
};

TEST(Windows1256, WhatTheCodePageLacksOrIsMalformedIsNamedAndBecomesAQuestionMark) {
  const std::vector<FailureCase> cases = {
      {"CJK letter", "ab中c", "ab?c", 1, 2, U'中'},
      {"emoji, four bytes", "x😀y😀", "x?y?", 2, 1, U'😀'},
      {"Farsi yeh", "شیراز", "\xD4?\xD1\xC7\xD2", 1, 1, U'\u06CC'},
      {"Central European letters", "Łódź", "??d?", 3, 0, U'Ł'},
      {"overlong slash", "a\xC0\xAF", "a??", 2, 1, std::nullopt},
      {"surrogate in UTF-8", "\xED\xA0\x80z", "???z", 3, 0, std::nullopt},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????", 4, 0, std::nullopt},
      {"cut after its lead", "ok\xD9", "ok?", 1, 2, std::nullopt},
      {"stray continuation", "\x80" "a", "?a", 1, 0, std::nullopt},
      {"Windows-1256 bytes read as UTF-8", "\xE3\xE5\xD1", "???", 3, 0, std::nullopt},
  };
  for (const FailureCase& test : cases) {
    const Text1256 text = Utf8To1256(test.utf8);
    EXPECT_EQ(text.bytes, test.bytes) << test.name;
    EXPECT_EQ(text.failures, test.failures) << test.name;
    EXPECT_EQ(text.firstFailure, test.firstFailure) << test.name;
    EXPECT_EQ(text.firstCharacter, test.firstCharacter) << test.name;
    EXPECT_FALSE(text.ok()) << test.name;
  }
}

TEST(Windows1256, LoneSurrogatesOfUtf16AreMalformedAndPairsOneCharacter) {
  const Text1256 pair = Utf16To1256(u"a\U0001F600b");
  EXPECT_EQ(pair.bytes, "a?b");
  EXPECT_EQ(pair.firstFailure, 1u);
  EXPECT_EQ(pair.firstCharacter, U'\U0001F600');
  for (const std::u16string& lone : {std::u16string{u'a', char16_t{0xD83D}},
                                     std::u16string{u'a', char16_t{0xDE00}, u'b'},
                                     std::u16string{u'a', char16_t{0xD83D}, u'b'}}) {
    const Text1256 text = Utf16To1256(lone);
    EXPECT_EQ(text.failures, 1u);
    EXPECT_EQ(text.firstFailure, 1u);
    EXPECT_EQ(text.firstCharacter, std::nullopt);
    EXPECT_EQ(text.bytes.substr(0, 2), "a?");
    EXPECT_EQ(text.bytes.size(), lone.size());
  }
}

TEST(Windows1256, TheFarsiYehMayBeWrittenAsTheArabicYeh) {
  const Text1256 utf8 = Utf8To1256("شیراز", Yeh::AsArabic);
  EXPECT_TRUE(utf8.ok());
  EXPECT_EQ(utf8.bytes, "\xD4\xED\xD1\xC7\xD2");
  EXPECT_EQ(Utf8From1256(utf8.bytes), "شيراز");  // read back with the Arabic yeh
  EXPECT_EQ(Utf16To1256(u"شیراز", Yeh::AsArabic).bytes, utf8.bytes);
  // Only the yeh: other missing characters still fail.
  EXPECT_EQ(Utf8To1256("ی中", Yeh::AsArabic).failures, 1u);
}

// A window field's text: the Farsi yeh as the Arabic one, what the code page lacks (and
// a lone surrogate) as the substitute control character, one byte each.
TEST(Windows1256, AWidgetTextSubstitutesWhatTheCodePageLacks) {
  struct Case {
    std::u16string_view typed;
    std::string_view bytes;
  };
  const Case cases[] = {
      {u"", ""},
      {u"Tehran 20.5", "Tehran 20.5"},
      {u"\u0645\u06CC\u0646\u0627\u0628", "\xE3\xED\xE4\xC7\xC8"},
      {u"Tall\u0101", "Tall\x1A"},
      {u"\u06F2\u06F0", "\x1A\x1A"},  // Persian digits
      {u"a\xD83D\xDE00" u"b", "a\x1A" "b"},  // a pair is one character
      {u"a\xD83D" u"b", "a\x1A" "b"}, // a lone surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(WidgetTextIn1256(c.typed), c.bytes);
  EXPECT_EQ(CodePointName(0x0101), "U+0101");
  EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

TEST(Windows1256, Utf8IsToldFromAsciiAndFromAn8BitText) {
  EXPECT_EQ(ClassifyUtf8(""), Utf8Kind::Ascii);
  EXPECT_EQ(ClassifyUtf8("Tehran Mehrabad\r\n"), Utf8Kind::Ascii);
  EXPECT_EQ(ClassifyUtf8("مهرآباد"), Utf8Kind::Utf8);
  EXPECT_EQ(ClassifyUtf8("\xEF\xBB\xBFTehran"), Utf8Kind::Utf8);  // a byte order mark
  EXPECT_EQ(ClassifyUtf8("\xE3\xE5\xD1\xC2\xC8\xC7\xCF"), Utf8Kind::NotUtf8);
  EXPECT_EQ(ClassifyUtf8("S\xE8te"), Utf8Kind::NotUtf8);
  EXPECT_EQ(ClassifyUtf8("abc\xC3"), Utf8Kind::NotUtf8);
}

}  // namespace
}  // namespace zl
