// Fixed-field text conversion: layout parsing, writing and reading of fields.

#include "fields/fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace zl {

struct Layout::Descriptor {
  enum class Kind : std::uint8_t { Text, Integer, Fixed, Skip, Tab, RecordEnd, KeepOpen, Literal };
  Kind kind = Kind::Literal;
  std::int32_t w = 0;   // field width, skip count or tab position
  std::int32_t d = 0;   // Fw.d: digits after the point; Iw.m: minimum digits (-1 none)
  std::string text;     // literal characters
};

namespace {

using Descriptor = Layout::Descriptor;
using Kind = Descriptor::Kind;

// Bounds that keep a malformed or hostile notation from exhausting memory.
constexpr std::int32_t kMaxNumber = 32767;          // any w, d, m, n or k
constexpr std::size_t kMaxDescriptors = 100000;     // after groups and repeats are expanded
constexpr int kMaxGroupDepth = 16;
constexpr std::size_t kMaxWrittenLine = 1U << 20;   // longest line a file write may build

// ---------------------------------------------------------------------------
// Layout notation
// ---------------------------------------------------------------------------

struct Parser {
  std::string_view s;
  std::size_t i = 0;
  bool ok = true;

  void SkipBlanks() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool AtEnd() const { return i >= s.size(); }
  char Peek() const { return i < s.size() ? s[i] : '\0'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  // A whole number of at most kMaxNumber; -1 when none stands here.
  std::int32_t Number() {
    if (!IsDigit(Peek())) return -1;
    std::int32_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + (s[i] - '0');
      if (value > kMaxNumber) {
        ok = false;
        return -1;
      }
      ++i;
    }
    return value;
  }

  void Append(std::vector<Descriptor>& out, const Descriptor& desc, std::int32_t times) {
    for (std::int32_t t = 0; t < times && ok; ++t) {
      if (out.size() >= kMaxDescriptors) {
        ok = false;
        return;
      }
      out.push_back(desc);
    }
  }

  // A list of descriptors separated by commas, up to ')' (inside a group) or the end.
  void List(std::vector<Descriptor>& out, int depth) {
    if (depth > kMaxGroupDepth) {
      ok = false;
      return;
    }
    bool needSeparator = false;
    bool lastWasSlash = false;
    while (ok) {
      SkipBlanks();
      if (AtEnd() || Peek() == ')') return;
      if (Peek() == ',') {
        if (!needSeparator) {  // empty item: ",," or a leading comma
          ok = false;
          return;
        }
        ++i;
        needSeparator = false;
        lastWasSlash = false;
        SkipBlanks();
        if (AtEnd() || Peek() == ')') {  // trailing comma
          ok = false;
          return;
        }
        continue;
      }
      // A slash separates by itself, as in "A5/A5" or "//"; so does a final $.
      if (needSeparator && !lastWasSlash && Peek() != '/' && Peek() != '$') {
        ok = false;
        return;
      }
      lastWasSlash = Item(out, depth);
      needSeparator = true;
    }
  }

  // One descriptor, group or repeat; returns true for a record end.
  bool Item(std::vector<Descriptor>& out, int depth) {
    const std::int32_t count = Number();
    if (!ok) return false;
    if (count == 0) {
      ok = false;
      return false;
    }
    const std::int32_t times = count < 0 ? 1 : count;
    SkipBlanks();
    const char c = Upper(Peek());
    if (c == '(') {
      ++i;
      std::vector<Descriptor> group;
      List(group, depth + 1);
      if (!ok || Peek() != ')' || group.empty()) {
        ok = false;
        return false;
      }
      ++i;
      for (std::int32_t t = 0; t < times && ok; ++t) {
        if (out.size() + group.size() > kMaxDescriptors) {
          ok = false;
          return false;
        }
        out.insert(out.end(), group.begin(), group.end());
      }
      return false;
    }
    if (c == '/') {
      ++i;
      Append(out, Descriptor{Kind::RecordEnd, 0, 0, {}}, times);
      return true;
    }
    if (c == 'X') {
      ++i;
      Append(out, Descriptor{Kind::Skip, times, 0, {}}, 1);
      return false;
    }
    if (count >= 0 && c != 'A' && c != 'I' && c != 'F') {  // a count before T, $ or a literal
      ok = false;
      return false;
    }
    if (c == '\'') {
      ++i;
      std::string text;
      while (true) {
        if (AtEnd()) {
          ok = false;
          return false;
        }
        if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') {  // a doubled quote stands for one
            text.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text.push_back(s[i++]);
      }
      if (text.empty()) {
        ok = false;
        return false;
      }
      Append(out, Descriptor{Kind::Literal, 0, 0, std::move(text)}, 1);
      return false;
    }
    if (c == '$') {
      ++i;
      SkipBlanks();
      if (depth != 0 || !AtEnd()) ok = false;  // only as the last descriptor of a layout
      Append(out, Descriptor{Kind::KeepOpen, 0, 0, {}}, 1);
      return false;
    }
    if (c == 'T') {
      ++i;
      const std::int32_t n = Number();
      if (n < 1) {
        ok = false;
        return false;
      }
      Append(out, Descriptor{Kind::Tab, n, 0, {}}, 1);
      return false;
    }
    if (c == 'A' || c == 'I' || c == 'F') {
      ++i;
      const std::int32_t w = Number();
      if (w < 1) {
        ok = false;
        return false;
      }
      std::int32_t d = -1;
      if (Peek() == '.') {
        ++i;
        d = Number();
        if (d < 0 || c == 'A') {
          ok = false;
          return false;
        }
      }
      if (c == 'F' && d < 0) ok = false;           // Fw.d needs its d
      if (c == 'I' && d > w) ok = false;           // Iw.m with more digits than room
      const Kind kind = c == 'A' ? Kind::Text : (c == 'I' ? Kind::Integer : Kind::Fixed);
      Append(out, Descriptor{kind, w, d, {}}, times);
      return false;
    }
    ok = false;
    return false;
  }
};

// Adjacent literals become one, so 80('-') costs one copy of 80 characters.
std::vector<Descriptor> MergeLiterals(std::vector<Descriptor> in) {
  std::vector<Descriptor> out;
  out.reserve(in.size());
  for (Descriptor& desc : in) {
    if (desc.kind == Kind::Literal && !out.empty() && out.back().kind == Kind::Literal) {
      out.back().text += desc.text;
    } else {
      out.push_back(std::move(desc));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Writing numbers
// ---------------------------------------------------------------------------

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};
// Powers of ten held exactly by a double (10^22 is the last).
constexpr double kPow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

void FillAsterisks(char* out, std::size_t w) { std::memset(out, '*', w); }

// Writes the decimal digits of v ending just before `end`; returns the new start.
char* DigitsBackward(char* end, std::uint64_t v) {
  do {
    *--end = static_cast<char>('0' + v % 10U);
    v /= 10U;
  } while (v != 0);
  return end;
}

// Iw and Iw.m (minDigits < 0 for plain Iw) into w characters at out, built from the
// right end of the field itself, so any width and digit count the notation allows
// is written in place: I60.50 of -7 gives 9 blanks, "-" and 50 digits ending in 7.
void FormatInteger(char* out, std::size_t w, std::int32_t value, std::int32_t minDigits) {
  const bool negative = value < 0;
  // The magnitude in 64 bits, so that the most negative int32 has one too.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
               : static_cast<std::uint64_t>(value);
  std::size_t digits = 1;
  for (std::uint64_t rest = magnitude / 10U; rest != 0; rest /= 10U) ++digits;
  const std::size_t wanted = minDigits < 0 ? 1U : static_cast<std::size_t>(minDigits);
  const std::size_t shownDigits = std::max(digits, wanted);
  const std::size_t length = shownDigits + (negative ? 1U : 0U);
  if (length > w) {
    FillAsterisks(out, w);
    return;
  }
  char* const end = out + w;
  char* start = DigitsBackward(end, magnitude);
  while (start > end - shownDigits) *--start = '0';
  if (negative) *--start = '-';
  std::memset(out, ' ', static_cast<std::size_t>(start - out));
}

// round(magnitude * 10^d) with halves away from zero, exactly, on the binary value:
// magnitude = m * 2^e, so magnitude * 10^d = m * 10^d * 2^e, done in 128-bit integers.
// Example: 0.25 = 1 * 2^-2, d = 1: 10 * 2^-2 = 2.5, remainder exactly one half -> 3.
// Returns false when the scaled value does not fit this fast route (huge values, d > 18).
bool RoundScaledFast(double magnitude, int d, std::uint64_t& rounded) {
  if (d > 18) return false;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>((bits >> 52) & 0x7FFU);
  const std::uint64_t fraction = bits & ((1ULL << 52) - 1U);
  const std::uint64_t m = biased == 0 ? fraction : (fraction | (1ULL << 52));
  const int e = biased == 0 ? -1074 : biased - 1075;
  unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[d];  // < 2^113
  if (e >= 0) {
    if (e > 10) return false;
    p <<= e;
  } else if (-e >= 120) {
    p = 0;  // below 2^113 / 2^120: rounds to zero, never a half
  } else {
    const int shift = -e;
    const unsigned __int128 quotient = p >> shift;
    const unsigned __int128 remainder = p - (quotient << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    p = remainder >= half ? quotient + 1U : quotient;
  }
  if (p >= kPow10[19]) return false;
  rounded = static_cast<std::uint64_t>(p);
  return true;
}

// Fw.d into w characters at out.
void FormatFixed(char* out, std::size_t w, std::size_t d, double value) {
  if (!std::isfinite(value)) {
    FillAsterisks(out, w);
    return;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Too wide whatever the rounding: at least w - d integer digits would be needed.
  const std::int64_t integerRoom =
      static_cast<std::int64_t>(w) - static_cast<std::int64_t>(d) - 1;
  if (integerRoom < 0 ||
      (integerRoom <= 22 && magnitude >= kPow10Double[integerRoom]) ||
      (integerRoom > 22 && integerRoom < 307 &&
       magnitude >= 2.0 * std::pow(10.0, static_cast<double>(integerRoom)))) {
    FillAsterisks(out, w);
    return;
  }

  // The rounded value as integer digits and exactly d fraction digits.
  std::string slowText;  // used only off the fast route
  char buffer[48];
  const char* intBegin = nullptr;
  const char* intEnd = nullptr;
  const char* fracBegin = nullptr;
  bool isZero = false;
  std::uint64_t rounded = 0;
  if (RoundScaledFast(magnitude, static_cast<int>(d), rounded)) {
    const std::uint64_t scale = kPow10[d];
    const std::uint64_t integerPart = rounded / scale;
    std::uint64_t fractionPart = rounded % scale;
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (std::size_t k = 0; k < d; ++k) {
      *--p = static_cast<char>('0' + fractionPart % 10U);
      fractionPart /= 10U;
    }
    fracBegin = p;
    intEnd = p;
    intBegin = integerPart == 0 ? p : DigitsBackward(p, integerPart);
    isZero = rounded == 0;
  } else {
    // Exact decimal expansion (glibc prints the binary value exactly, rounding ties
    // to even). A tie is value = odd * 2^-(d+1): it has exactly d + 1 decimals, the
    // last a 5, so it is printed with d + 1 decimals and rounded up by hand.
    bool tie = false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7FFU);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1U);
    const std::uint64_t m = biased == 0 ? fraction : (fraction | (1ULL << 52));
    if (m != 0) {
      const int e = (biased == 0 ? -1074 : biased - 1075) + std::countr_zero(m);
      tie = e == -(static_cast<int>(d) + 1);
    }
    const int precision = static_cast<int>(d) + (tie ? 1 : 0);
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, magnitude);
    slowText.resize(static_cast<std::size_t>(size) + 1U);
    std::snprintf(slowText.data(), slowText.size(), "%.*f", precision, magnitude);
    slowText.resize(static_cast<std::size_t>(size));
    if (tie) {
      slowText.pop_back();                                 // the final 5
      if (slowText.back() == '.') slowText.pop_back();     // d = 0
      std::size_t k = slowText.size();
      while (k > 0 && (slowText[k - 1] == '9' || slowText[k - 1] == '.')) {
        if (slowText[k - 1] == '9') slowText[k - 1] = '0';
        --k;
      }
      if (k == 0) {
        slowText.insert(slowText.begin(), '1');
      } else {
        ++slowText[k - 1];
      }
    }
    const std::size_t point = slowText.find('.');
    const std::size_t integerLength = point == std::string::npos ? slowText.size() : point;
    intBegin = slowText.data();
    intEnd = slowText.data() + integerLength;
    fracBegin = point == std::string::npos ? intEnd : slowText.data() + point + 1;
    if (integerLength == 1 && slowText[0] == '0') intEnd = intBegin;  // no integer digits
    isZero = std::all_of(slowText.begin(), slowText.end(), [](char c) { return c == '0' || c == '.'; });
  }

  // A value rounding to zero is written without its sign.
  const bool sign = negative && !isZero;
  const std::size_t integerDigits = static_cast<std::size_t>(intEnd - intBegin);
  std::size_t length = (sign ? 1U : 0U) + integerDigits + 1U + d;
  const bool leadingZero = integerDigits == 0 && length < w;
  if (leadingZero) ++length;
  if (length > w) {
    FillAsterisks(out, w);
    return;
  }
  char* p = out;
  std::memset(p, ' ', w - length);
  p += w - length;
  if (sign) *p++ = '-';
  if (leadingZero) *p++ = '0';
  std::memcpy(p, intBegin, integerDigits);
  p += integerDigits;
  *p++ = '.';
  std::memcpy(p, fracBegin, d);
}

// The two-digit numbers 00 to 99 as characters, one pair each: "000102...99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// Writes the two digits of n (below 100) ending just before `end`; returns the new start.
inline char* PairBackward(char* end, std::uint64_t n) {
  std::memcpy(end - 2, kDigitPairs.data() + 2 * n, 2);
  return end - 2;
}

// Copies n bytes, sizeof(Word) to 2 * sizeof(Word), as two (possibly overlapping)
// moves of one word each.
template <typename Word>
inline void CopyHeadAndTail(char* out, const char* from, std::size_t n) {
  Word head = 0;
  Word tail = 0;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(out, &head, sizeof(Word));
  std::memcpy(out + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies n bytes, 1 to 16, as two (possibly overlapping) moves of a fixed size
// rather than a call: the fields written here are a few characters long.
inline void CopyShort(char* out, const char* from, std::size_t n) {
  if (n >= 8) {
    CopyHeadAndTail<std::uint64_t>(out, from, n);
  } else if (n >= 4) {
    CopyHeadAndTail<std::uint32_t>(out, from, n);
  } else if (n >= 2) {
    CopyHeadAndTail<std::uint16_t>(out, from, n);
  } else if (n == 1) {
    out[0] = from[0];
  }
}

// Fw.d of a float into w characters at out, w at most kMaxSmallFixedWidth and d at
// most kMaxSmallFixedDecimals: the same characters as FormatFixed of the widened
// value, by the same exact rounding done in 64 bits. A float is m * 2^e with m below
// 2^24; below 10^(w - d - 1), m * 10^d * 2^e stays below 10^14, and a shift of more
// than 44 places leaves less than one half. The digits are made two at a time.
// Example: 2.25F in F6.1 is 9 * 2^-2; 9 * 10 * 2^-2 = 22.5, a half, so 23: "   2.3".
void FormatSmallFixed(char* out, std::size_t w, std::size_t d, float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23) & 0xFFU;
  const std::size_t integerRoom = w - d - 1U;
  const float magnitude = std::fabs(value);
  if (biased == 0xFFU || w < d + 1U ||
      static_cast<double>(magnitude) >= kPow10Double[integerRoom]) {
    FillAsterisks(out, w);  // not finite, or too wide whatever the rounding
    return;
  }
  const std::uint64_t fraction = bits & 0x7FFFFFU;
  const std::uint64_t m = biased == 0 ? fraction : (fraction | 0x800000U);
  const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  std::uint64_t rounded = m * kPow10[d];
  if (e >= 0) {
    rounded <<= e;
  } else if (e < -44) {
    rounded = 0;
  } else {
    const int shift = -e;
    const std::uint64_t quotient = rounded >> shift;
    const std::uint64_t remainder = rounded - (quotient << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    rounded = remainder >= half ? quotient + 1U : quotient;
  }
  // From the right: d fraction digits, the point, the integer digits, after blanks
  // enough for the widest field (at most 15 digits, the point, a sign).
  char text[24];
  std::memset(text, ' ', sizeof text);
  char* const end = text + sizeof text;
  char* p = end;
  std::uint64_t rest = rounded;
  std::size_t left = d;
  for (; left >= 2; left -= 2) {
    p = PairBackward(p, rest % 100U);
    rest /= 100U;
  }
  if (left == 1) {
    *--p = static_cast<char>('0' + rest % 10U);
    rest /= 10U;
  }
  *--p = '.';
  const char* const point = p;
  for (; rest >= 100U; rest /= 100U) p = PairBackward(p, rest % 100U);
  if (rest >= 10U) {
    p = PairBackward(p, rest);
  } else if (rest != 0) {
    *--p = static_cast<char>('0' + rest);
  }
  // A value rounding to zero is written without its sign.
  const bool sign = (bits >> 31) != 0 && rounded != 0;
  const bool leadingZero = p == point && static_cast<std::size_t>(end - p) + (sign ? 1U : 0U) < w;
  if (leadingZero) *--p = '0';
  if (sign) *--p = '-';
  if (static_cast<std::size_t>(end - p) > w) {
    FillAsterisks(out, w);
    return;
  }
  CopyShort(out, end - w, w);
}

// ---------------------------------------------------------------------------
// Writing records
// ---------------------------------------------------------------------------

// The record being written: a fixed text, or the current line of a file whose
// complete lines collect in `lines`.
struct OutputRecord {
  std::span<char> fixed;
  bool isFixed = false;
  std::string line;
  std::string lines;
  std::size_t position = 0;  // 0-based
  std::size_t leftTab = 0;

  // Room for n characters at the current position; nullptr when it is not there.
  char* Reserve(std::size_t n) {
    if (isFixed) {
      if (position > fixed.size() || n > fixed.size() - position) return nullptr;
      return fixed.data() + position;
    }
    if (position + n > kMaxWrittenLine) return nullptr;
    if (line.size() < position + n) line.resize(position + n, ' ');
    return line.data() + position;
  }
  bool EndRecord() {
    if (isFixed) return false;  // a text holds one record
    lines += line;
    lines += "\r\n";
    line.clear();
    position = 0;
    leftTab = 0;
    return true;
  }
};

int RunWrite(OutputRecord& record, const Layout& layout, std::span<const WriteItem> items) {
  if (!layout.valid || !layout.descriptors) return kFieldsFailure;
  std::size_t next = 0;
  for (const Descriptor& desc : *layout.descriptors) {
    switch (desc.kind) {
      case Kind::Text:
      case Kind::Integer:
      case Kind::Fixed: {
        if (next == items.size()) return kFieldsOk;  // the items end here
        const WriteItem& item = items[next++];
        const std::size_t w = static_cast<std::size_t>(desc.w);
        char* out = record.Reserve(w);
        if (out == nullptr) return kFieldsFailure;
        if (desc.kind == Kind::Text) {
          const auto* text = std::get_if<std::string_view>(&item);
          if (text == nullptr) return kFieldsFailure;
          if (w > text->size()) {
            std::memset(out, ' ', w - text->size());
            std::memcpy(out + (w - text->size()), text->data(), text->size());
          } else {
            std::memcpy(out, text->data(), w);
          }
        } else if (desc.kind == Kind::Integer) {
          const auto* number = std::get_if<std::int32_t>(&item);
          if (number == nullptr) return kFieldsFailure;
          FormatInteger(out, w, *number, desc.d);
        } else {
          double value = 0.0;
          if (const auto* f = std::get_if<float>(&item)) {
            value = static_cast<double>(*f);  // exact widening
          } else if (const auto* x = std::get_if<double>(&item)) {
            value = *x;
          } else {
            return kFieldsFailure;
          }
          FormatFixed(out, w, static_cast<std::size_t>(desc.d), value);
        }
        record.position += w;
        break;
      }
      case Kind::Literal: {
        char* out = record.Reserve(desc.text.size());
        if (out == nullptr) return kFieldsFailure;
        std::memcpy(out, desc.text.data(), desc.text.size());
        record.position += desc.text.size();
        break;
      }
      case Kind::Skip:
        record.position += static_cast<std::size_t>(desc.w);
        break;
      case Kind::Tab:
        record.position = record.leftTab + static_cast<std::size_t>(desc.w) - 1U;
        break;
      case Kind::RecordEnd:
        if (!record.EndRecord()) return kFieldsFailure;
        break;
      case Kind::KeepOpen:
        break;
    }
  }
  return next == items.size() ? kFieldsOk : kFieldsFailure;  // items left over
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

constexpr std::int32_t kMaxExponent = 100000;  // far beyond any double, no overflow

// The characters of one numeric field: w characters from the position, ended early
// by a comma (passed over); past the end of the record, blanks. Blanks are dropped
// as the field is read, so no copy of it is made.
struct NumericField {
  const char* at = nullptr;
  const char* end = nullptr;

  // The next character that is not a blank, or kNone at the end of the field.
  static constexpr int kNone = -1;
  int Peek() {
    while (at < end && *at == ' ') ++at;
    return at < end ? static_cast<unsigned char>(*at) : kNone;
  }
  void Next() { ++at; }
  bool Empty() { return Peek() == kNone; }
};

NumericField TakeNumericField(std::string_view record, std::size_t& position, std::size_t w) {
  const std::size_t start = std::min(position, record.size());
  const std::size_t stop = std::min(record.size(), position + w);
  const char* const begin = record.data() + start;
  const char* const end = record.data() + std::max(start, stop);
  const void* const comma = std::memchr(begin, ',', static_cast<std::size_t>(end - begin));
  if (comma != nullptr) {
    const char* const at = static_cast<const char*>(comma);
    position = static_cast<std::size_t>(at - record.data()) + 1U;
    return {begin, at};
  }
  position += w;
  return {begin, end};
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Iw: optional sign, digits; blank reads zero. Overflow of 32 bits fails.
bool ParseInteger(NumericField field, std::int32_t& value) {
  if (field.Empty()) {
    value = 0;
    return true;
  }
  bool negative = false;
  if (field.Peek() == '+' || field.Peek() == '-') {
    negative = field.Peek() == '-';
    field.Next();
  }
  if (field.Empty()) return false;  // a sign alone
  std::int64_t magnitude = 0;
  for (int c = field.Peek(); c != NumericField::kNone; c = field.Peek()) {
    if (!IsDigit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return false;
    field.Next();
  }
  if (!negative && magnitude > 2147483647LL) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// The powers of ten that a float and a double hold exactly, and the largest whole
// numbers they hold exactly: a product or quotient of two such numbers is one
// correctly rounded operation.
constexpr float kPow10Float[11] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                   1e6F, 1e7F, 1e8F, 1e9F, 1e10F};
template <typename Real>
struct ExactDecimal;
template <>
struct ExactDecimal<float> {
  static constexpr std::uint64_t kMaxDigits = std::uint64_t{1} << 24;
  static constexpr std::int64_t kMaxScale = 10;
  static float Power(std::int64_t k) { return kPow10Float[k]; }
};
template <>
struct ExactDecimal<double> {
  static constexpr std::uint64_t kMaxDigits = std::uint64_t{1} << 53;
  static constexpr std::int64_t kMaxScale = 22;
  static double Power(std::int64_t k) { return kPow10Double[k]; }
};

// The significant digits of a number (leading zeros dropped) as a whole number while
// they fit in 19 digits; `count` goes on counting past that.
struct Significand {
  std::uint64_t value = 0;
  std::size_t count = 0;
  void Add(int c) {
    if (count == 0 && c == '0') return;
    if (count < 19) value = value * 10U + static_cast<std::uint64_t>(c - '0');
    ++count;
  }
};

// Fw.d: sign, digits with at most one point, optional exponent (E, D, e, d, or a
// sign directly); without a point the last d digits are the fraction. The value is
// the correctly rounded float or double of the typed decimal number: one exact
// operation when the digits and the power of ten are both held exactly, else the
// decimal text rebuilt as "[-]digits e exponent" and converted once.
template <typename Real>
bool ParseFixed(NumericField field, int d, Real& value) {
  if (field.Empty()) {
    value = Real{0};
    return true;
  }
  const NumericField whole = field;
  bool negative = false;
  if (field.Peek() == '+' || field.Peek() == '-') {
    negative = field.Peek() == '-';
    field.Next();
  }
  Significand digits;
  std::int64_t pointShift = 0;  // digits after the point
  bool point = false;
  bool anyDigit = false;
  int c = field.Peek();
  for (; c != NumericField::kNone; field.Next(), c = field.Peek()) {
    if (IsDigit(c)) {
      anyDigit = true;
      digits.Add(c);
      if (point) ++pointShift;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;  // a sign, a point or an exponent alone
  std::int64_t exponent = 0;
  if (c != NumericField::kNone) {
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      field.Next();
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool exponentNegative = false;
    if (field.Peek() == '+' || field.Peek() == '-') {
      exponentNegative = field.Peek() == '-';
      field.Next();
    }
    if (field.Empty()) return false;  // exponent without digits
    for (c = field.Peek(); c != NumericField::kNone; field.Next(), c = field.Peek()) {
      if (!IsDigit(c)) return false;
      exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kMaxExponent);
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (!point) pointShift = d;  // implied decimal point
  if (digits.count == 0) {     // only zeros typed
    value = negative ? -Real{0} : Real{0};
    return true;
  }
  // digits (leading zeros gone) times 10^(exponent - pointShift).
  const std::int64_t scale = exponent - pointShift;
  using Exact = ExactDecimal<Real>;
  if (digits.count <= 19 && digits.value <= Exact::kMaxDigits && scale >= -Exact::kMaxScale &&
      scale <= Exact::kMaxScale) {
    const Real significand = static_cast<Real>(digits.value);  // exact
    const Real magnitude = scale >= 0 ? significand * Exact::Power(scale)
                                      : significand / Exact::Power(-scale);
    value = negative ? -magnitude : magnitude;
    return true;
  }
  std::string text;
  if (negative) text.push_back('-');
  NumericField again = whole;  // the digits once more, for the text
  bool started = false;
  for (int k = again.Peek(); k != NumericField::kNone; again.Next(), k = again.Peek()) {
    if (k == '+' || k == '-') {
      if (started) break;
      continue;
    }
    if (k == '.') continue;
    if (!IsDigit(k)) break;
    if (!(text.size() == (negative ? 1U : 0U) && k == '0')) text.push_back(static_cast<char>(k));
    started = true;
  }
  text.push_back('e');
  text += std::to_string(scale);
  Real result{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (error == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow fails. The order of magnitude tells them apart.
    const std::int64_t order = scale + static_cast<std::int64_t>(digits.count);
    if (order > 0) return false;
    value = negative ? -Real{0} : Real{0};
    return true;
  }
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  value = result;
  return true;
}

// Reads one record's worth of descriptors; `nextRecord` supplies the record after a /.
template <typename NextRecord>
int RunRead(std::string_view record, const Layout& layout, std::span<const ReadItem> items,
            NextRecord&& nextRecord) {
  if (!layout.valid || !layout.descriptors) return kFieldsFailure;
  std::size_t position = 0;
  std::size_t next = 0;
  for (const Descriptor& desc : *layout.descriptors) {
    const std::size_t w = static_cast<std::size_t>(desc.w);
    switch (desc.kind) {
      case Kind::Text: {
        if (next == items.size()) return kFieldsOk;
        const auto* target = std::get_if<std::span<char>>(&items[next++]);
        if (target == nullptr) return kFieldsFailure;
        const std::size_t length = target->size();
        // Character k of the field, blank past the end of the record.
        const auto at = [&](std::size_t k) {
          return position + k < record.size() ? record[position + k] : ' ';
        };
        if (w >= length) {
          for (std::size_t k = 0; k < length; ++k) (*target)[k] = at(w - length + k);
        } else {
          for (std::size_t k = 0; k < w; ++k) (*target)[k] = at(k);
          std::fill(target->begin() + static_cast<std::ptrdiff_t>(w), target->end(), ' ');
        }
        position += w;
        break;
      }
      case Kind::Integer: {
        if (next == items.size()) return kFieldsOk;
        std::int32_t* const* target = std::get_if<std::int32_t*>(&items[next++]);
        if (target == nullptr || *target == nullptr) return kFieldsFailure;
        if (!ParseInteger(TakeNumericField(record, position, w), **target)) {
          return kFieldsFailure;
        }
        break;
      }
      case Kind::Fixed: {
        if (next == items.size()) return kFieldsOk;
        const ReadItem& item = items[next++];
        const NumericField field = TakeNumericField(record, position, w);
        if (float* const* f = std::get_if<float*>(&item)) {
          if (*f == nullptr || !ParseFixed(field, desc.d, **f)) return kFieldsFailure;
        } else if (double* const* x = std::get_if<double*>(&item)) {
          if (*x == nullptr || !ParseFixed(field, desc.d, **x)) return kFieldsFailure;
        } else {
          return kFieldsFailure;
        }
        break;
      }
      case Kind::Literal:  // passed over on reading
        position += desc.text.size();
        break;
      case Kind::Skip:
        position += w;
        break;
      case Kind::Tab:
        position = w - 1U;
        break;
      case Kind::RecordEnd: {
        const int status = nextRecord(record);
        if (status != kFieldsOk) return status;
        position = 0;
        break;
      }
      case Kind::KeepOpen:  // reads always consume whole records
        break;
    }
  }
  return next == items.size() ? kFieldsOk : kFieldsFailure;
}

// The next character of a file that only this reader reads: without the stream lock.
int NextCharacter(std::FILE* file) {
#ifdef _WIN32
  return _getc_nolock(file);
#else
  return getc_unlocked(file);
#endif
}

enum class LineRead { Line, EndOfFile, TooLong };

// The next line of the file without its line end, at most kMaxKeptColumns kept.
// EndOfFile before any character of a line; TooLong once a line has gone on for
// `maxLineBytes` without its end (an endless source such as /dev/zero).
LineRead ReadLine(const FieldFileReader& reader, std::string& line) {
  line.clear();
  bool any = false;
  bool lastWasReturn = false;  // the line's last character, kept or not, was CR
  std::size_t length = 0;
  int c = 0;
  while ((c = NextCharacter(reader.file)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (length == reader.maxLineBytes) return LineRead::TooLong;
    if (line.size() < FieldFileReader::kMaxKeptColumns) line.push_back(static_cast<char>(c));
    ++length;
    lastWasReturn = c == '\r';
  }
  if (!any) return LineRead::EndOfFile;
  if (lastWasReturn && length <= FieldFileReader::kMaxKeptColumns) line.pop_back();
  return LineRead::Line;
}

int LineStatus(LineRead read) {
  return read == LineRead::EndOfFile ? kFieldsEndOfFile : kFieldsFailure;
}

}  // namespace

Layout ParseLayout(std::string_view notation) {
  Parser parser{notation};
  std::vector<Descriptor> descriptors;
  parser.List(descriptors, 0);
  parser.SkipBlanks();
  Layout layout;
  if (!parser.ok || !parser.AtEnd()) return layout;  // an unmatched ')' or junk
  layout.keepOpen = !descriptors.empty() && descriptors.back().kind == Kind::KeepOpen;
  layout.descriptors =
      std::make_shared<const std::vector<Descriptor>>(MergeLiterals(std::move(descriptors)));
  layout.valid = true;
  return layout;
}

int WriteFields(std::span<char> record, const Layout& layout,
                std::initializer_list<WriteItem> items) {
  return WriteFields(record, layout, std::span<const WriteItem>(items.begin(), items.size()));
}

int WriteFields(std::span<char> record, const Layout& layout, std::span<const WriteItem> items) {
  std::fill(record.begin(), record.end(), ' ');
  // One number in one Fw.d field, the results' common case: written straight into
  // the text, as the general route below would write it.
  if (layout.valid && layout.descriptors && layout.descriptors->size() == 1 &&
      items.size() == 1) {
    const Descriptor& desc = layout.descriptors->front();
    const auto* number = std::get_if<float>(items.data());
    const std::size_t w = static_cast<std::size_t>(desc.w);
    if (desc.kind == Kind::Fixed && number != nullptr && w <= record.size()) {
      FormatFixed(record.data(), w, static_cast<std::size_t>(desc.d),
                  static_cast<double>(*number));  // exact widening
      return kFieldsOk;
    }
  }
  OutputRecord out;
  out.fixed = record;
  out.isFixed = true;
  return RunWrite(out, layout, items);
}

int WriteFields(FieldFileWriter& file, const Layout& layout,
                std::initializer_list<WriteItem> items) {
  return WriteFields(file, layout, std::span<const WriteItem>(items.begin(), items.size()));
}

// The writer changes only when the whole call succeeds.
int WriteFields(FieldFileWriter& file, const Layout& layout, std::span<const WriteItem> items) {
  OutputRecord out;
  out.line.swap(file.scratchLine);
  out.lines.swap(file.scratchLines);
  out.line.clear();
  out.lines.clear();
  if (file.lineOpen) {
    out.line.assign(file.openLine);
    out.position = file.openPosition;
    out.leftTab = file.openPosition;
  }
  const int status = RunWrite(out, layout, items);
  if (status == kFieldsOk) {
    file.written += out.lines;
    if (layout.keepOpen) {
      file.openLine.swap(out.line);
      file.openPosition = out.position;
      file.lineOpen = true;
    } else {
      file.written += out.line;
      file.written += "\r\n";
      file.openLine.clear();
      file.openPosition = 0;
      file.lineOpen = false;
    }
  }
  file.scratchLine.swap(out.line);
  file.scratchLines.swap(out.lines);
  return status;
}

SmallFixedLayout ParseSmallFixedLayout(std::string_view notation) {
  const Layout layout = ParseLayout(notation);
  SmallFixedLayout small;
  if (!layout.valid || layout.keepOpen || layout.descriptors->size() != 1) return small;
  const Descriptor& desc = layout.descriptors->front();
  if (desc.kind != Kind::Fixed || desc.w > kMaxSmallFixedWidth || desc.d > kMaxSmallFixedDecimals) {
    return small;
  }
  small.w = static_cast<std::uint8_t>(desc.w);
  small.d = static_cast<std::uint8_t>(desc.d);
  small.valid = true;
  return small;
}

int WriteSmallFixed(std::span<char> record, SmallFixedLayout layout, float value) {
  if (!layout.valid || layout.w > record.size()) {
    std::fill(record.begin(), record.end(), ' ');
    return kFieldsFailure;
  }
  FormatSmallFixed(record.data(), layout.w, layout.d, value);
  std::fill(record.begin() + layout.w, record.end(), ' ');
  return kFieldsOk;
}

IntegerLayout ParseIntegerLayout(std::string_view notation) {
  const Layout layout = ParseLayout(notation);
  IntegerLayout integer;
  if (!layout.valid || layout.keepOpen || layout.descriptors->size() != 1) return integer;
  const Descriptor& desc = layout.descriptors->front();
  if (desc.kind != Kind::Integer) return integer;
  integer.w = desc.w;
  integer.minDigits = desc.d;
  integer.valid = true;
  return integer;
}

int WriteIntegerField(std::span<char> record, IntegerLayout layout, std::int32_t value) {
  if (!layout.valid || layout.w < 1 || static_cast<std::size_t>(layout.w) > record.size()) {
    std::fill(record.begin(), record.end(), ' ');
    return kFieldsFailure;
  }
  const auto w = static_cast<std::size_t>(layout.w);
  // Degrees, minutes and the parts of a date or time: a two-character field of at most
  // two digits, made at once; the same characters as FormatInteger writes.
  if (w == 2 && record.size() == 2 && value >= 0 && value < 100 && layout.minDigits <= 2) {
    if (value >= 10 || layout.minDigits == 2) {
      PairBackward(record.data() + 2, static_cast<std::uint64_t>(value));
    } else {
      record[0] = ' ';
      record[1] = static_cast<char>('0' + value);
    }
    return kFieldsOk;
  }
  std::fill(record.begin(), record.end(), ' ');
  FormatInteger(record.data(), w, value, layout.minDigits);
  return kFieldsOk;
}

TextLayout ParseTextLayout(std::string_view notation) {
  const Layout layout = ParseLayout(notation);
  TextLayout text;
  if (!layout.valid || layout.keepOpen || layout.descriptors->size() != 1) return text;
  const Descriptor& desc = layout.descriptors->front();
  if (desc.kind != Kind::Text) return text;
  text.w = desc.w;
  text.valid = true;
  return text;
}

// As an A field reads: of the w characters at the start of the record (blanks past its
// end), the last L when w >= L, else all w followed by blanks; L the target's length.
int ReadTextField(std::string_view record, TextLayout layout, std::span<char> target) {
  if (!layout.valid) return kFieldsFailure;
  const auto w = static_cast<std::size_t>(layout.w);
  const std::size_t length = target.size();
  const std::size_t from = w >= length ? w - length : 0;  // the first character taken
  const std::size_t taken = std::min(w, length);
  const std::size_t present = from < record.size() ? std::min(taken, record.size() - from) : 0;
  if (present != 0) std::memcpy(target.data(), record.data() + from, present);
  std::fill(target.begin() + static_cast<std::ptrdiff_t>(present), target.end(), ' ');
  return kFieldsOk;
}

// As an A field writes into a blanked record: the text's first w characters, or the
// whole text after w minus its length blanks.
int WriteTextField(std::span<char> record, TextLayout layout, std::string_view text) {
  std::fill(record.begin(), record.end(), ' ');
  if (!layout.valid) return kFieldsFailure;
  const auto w = static_cast<std::size_t>(layout.w);
  if (w > record.size()) return kFieldsFailure;
  const std::size_t taken = std::min(w, text.size());
  if (taken != 0) std::memcpy(record.data() + (w - taken), text.data(), taken);
  return kFieldsOk;
}

int ReadFixedField(std::string_view record, std::int32_t w, std::int32_t d, float& value) {
  if (w < 1 || d < 0) return kFieldsFailure;
  std::size_t position = 0;
  const NumericField field = TakeNumericField(record, position, static_cast<std::size_t>(w));
  return ParseFixed(field, d, value) ? kFieldsOk : kFieldsFailure;
}

int ReadIntegerField(std::string_view record, std::int32_t w, std::int32_t& value) {
  if (w < 1) return kFieldsFailure;
  std::size_t position = 0;
  const NumericField field = TakeNumericField(record, position, static_cast<std::size_t>(w));
  return ParseInteger(field, value) ? kFieldsOk : kFieldsFailure;
}

int ReadFields(std::string_view record, const Layout& layout,
               std::initializer_list<ReadItem> items) {
  return ReadFields(record, layout, std::span<const ReadItem>(items.begin(), items.size()));
}

int ReadFields(std::string_view record, const Layout& layout, std::span<const ReadItem> items) {
  // A text holds a single record: a / has nowhere to go.
  return RunRead(record, layout, items, [](std::string_view&) { return kFieldsFailure; });
}

int ReadFields(FieldFileReader& file, const Layout& layout,
               std::initializer_list<ReadItem> items) {
  return ReadFields(file, layout, std::span<const ReadItem>(items.begin(), items.size()));
}

int ReadFields(FieldFileReader& file, const Layout& layout, std::span<const ReadItem> items) {
  if (file.file == nullptr || !layout.valid) return kFieldsFailure;
  std::string line;
  line.reserve(128);
  const LineRead first = ReadLine(file, line);
  if (first != LineRead::Line) return LineStatus(first);
  return RunRead(line, layout, items, [&](std::string_view& record) {
    const LineRead next = ReadLine(file, line);
    if (next != LineRead::Line) return LineStatus(next);
    record = line;
    return kFieldsOk;
  });
}

int ReadFieldLine(FieldFileReader& file, std::string& line) {
  line.clear();
  if (file.file == nullptr) return kFieldsFailure;
  const LineRead read = ReadLine(file, line);
  return read == LineRead::Line ? kFieldsOk : LineStatus(read);
}

}  // namespace zl
