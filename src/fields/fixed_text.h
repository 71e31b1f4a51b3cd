#pragma once
// A text of fixed width, blank-padded on the right; compared over its full width.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace zl {

// A text without its trailing blanks, as a window shows it.
constexpr std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// The position of the first control character of a text (a byte below 0x20, or DEL
// 0x7F), or npos. A station name holding one would break a report's fixed lines (a
// line end) or its columns (a tab), so the Location field and the station file both
// refuse it.
constexpr std::size_t FirstControlCharacter(std::string_view text) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    const auto code = static_cast<unsigned char>(text[index]);
    if (code < 0x20 || code == 0x7F) return index;
  }
  return std::string_view::npos;
}

// Width blanks, to compare a text with.
template <std::size_t Width>
inline constexpr std::array<char, Width> kBlanksOf = [] {
  std::array<char, Width> blanks{};
  blanks.fill(' ');
  return blanks;
}();

template <std::size_t Width>
struct FixedText {
  static constexpr std::size_t width = Width;
  std::array<char, Width> chars;

  constexpr FixedText() { chars.fill(' '); }
  // Cut to the width or padded with blanks.
  constexpr FixedText(std::string_view text) {  // NOLINT: implicit on purpose
    chars.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), Width), chars.begin());
  }
  constexpr FixedText(const char* text) : FixedText(std::string_view(text)) {}

  constexpr std::string_view view() const { return {chars.data(), Width}; }
  std::string str() const { return std::string(view()); }
  constexpr std::span<char> span() { return {chars.data(), Width}; }
  constexpr bool IsBlank() const {
    if (std::is_constant_evaluated()) {
      return std::all_of(chars.begin(), chars.end(), [](char c) { return c == ' '; });
    }
    return std::memcmp(chars.data(), kBlanksOf<Width>.data(), Width) == 0;
  }
  // Characters first..last, counted from 1, both included.
  template <std::size_t First, std::size_t Last>
  constexpr FixedText<Last - First + 1> Slice() const {
    static_assert(First >= 1 && First <= Last && Last <= Width);
    return FixedText<Last - First + 1>(view().substr(First - 1, Last - First + 1));
  }

  friend constexpr bool operator==(const FixedText&, const FixedText&) = default;
  friend constexpr bool operator==(const FixedText& a, std::string_view b) {
    return a.view() == b;
  }
  // A literal compares like a string_view: over the full width, no padding.
  friend constexpr bool operator==(const FixedText& a, const char* b) {
    return a.view() == std::string_view(b);
  }
};

}  // namespace zl
