// Fixed-field conversion: layouts, writing and reading over texts and files.

#include "fields/fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fields/fixed_text.h"

namespace zl {
namespace {

// A small fixed-seed generator of 32-bit numbers (xorshift) for the sampled
// comparisons: the same numbers on every run and machine.
struct XorShift32 {
  std::uint32_t state;
  std::uint32_t operator()() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

// Writes one item through the layout into a text of `width` characters.
std::string WriteOne(const char* notation, std::size_t width, WriteItem item, int* status = nullptr) {
  std::string text(width, '?');
  const int s = WriteFields(std::span<char>(text), ParseLayout(notation), {item});
  if (status != nullptr) *status = s;
  return text;
}

struct FixedCase {
  const char* notation;
  double value;
  const char* expected;
};

TEST(WriteFixed, RoundsTheExactBinaryValueHalvesAwayFromZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const FixedCase cases[] = {
      {"F6.1", 12.34, "  12.3"},   {"F6.1", -0.26, "  -0.3"},    {"F6.1", 0.04, "   0.0"},
      {"F6.1", 12345.6, "******"}, {"F6.1", 1.0e20, "******"},   {"F8.4", 12.5, " 12.5000"},
      {"F5.1", -10.54, "-10.5"},   {"F5.1", -100.0, "*****"},    {"F4.1", 9.96, "10.0"},
      {"F6.1", 0.25, "   0.3"},    {"F6.1", -0.25, "  -0.3"},    {"F6.1", 1.25, "   1.3"},
      {"F6.2", 0.125, "  0.13"},   {"F4.0", 2.5, "  3."},        {"F4.0", -2.5, " -3."},
      {"F6.1", 0.15, "   0.1"},  // 0.1499999999999999944...
      {"F6.1", 0.35, "   0.3"},  // 0.3499999999999999778...
      {"F6.1", -0.04, "   0.0"},  {"F6.1", -0.0, "   0.0"},     {"F6.1", 0.0, "   0.0"},
      {"F3.2", 0.5, ".50"},        {"F4.2", 0.5, "0.50"},        {"F3.2", -0.5, "***"},
      {"F4.2", -0.5, "-.50"},      {"F3.1", 0.96, "1.0"},        {"F3.2", 1.0, "***"},
      {"F6.1", 9999.94, "9999.9"}, {"F6.1", 9999.96, "******"},  {"F6.1", -999.94, "-999.9"},
      {"F6.1", -999.96, "******"}, {"F5.0", 25.0, "  25."},      {"F2.2", 0.0, "**"},
      {"F6.1", std::nan(""), "******"}, {"F6.1", inf, "******"}, {"F6.1", -inf, "******"},
      {"F6.1", 1.0e300, "******"}, {"F6.1", 5e-324, "   0.0"},  {"F9.1", 1.0e6, "1000000.0"}, {"F8.1", 1.0e6, "********"},
      {"F23.1", 1.0e20, "100000000000000000000.0"},
      // Beyond 64-bit scaled values: the exact decimal expansion of the binary value.
      {"F34.1", 1.0e30, " 1000000000000000019884624838656.0"},
      // 2^-20 has 20 decimals and ends in 5: a tie at 19 decimals, rounded up.
      {"F25.19", 0.00000095367431640625, "    0.0000009536743164063"},
      {"F25.19", -0.00000095367431640625, "   -0.0000009536743164063"},
  };
  for (const FixedCase& c : cases) {
    const std::size_t width = std::string_view(c.expected).size();
    int status = -2;
    const std::string got = WriteOne(c.notation, width, c.value, &status);
    EXPECT_EQ(status, kFieldsOk) << c.notation << " " << c.value;
    EXPECT_EQ(got, c.expected) << c.notation << " " << c.value;
  }
}

// An independent Fw.d: the full exact expansion of the binary value (glibc prints
// it exactly), cut after d decimals and rounded up when the next digit is 5 or more.
std::string ReferenceFixed(double value, int w, int d) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(w), '*');
  std::vector<char> buffer(1500);
  std::snprintf(buffer.data(), buffer.size(), "%.1080f", std::fabs(value));
  std::string full(buffer.data());
  const std::size_t point = full.find('.');
  std::string digits = full.substr(0, point) + full.substr(point + 1, static_cast<std::size_t>(d));
  if (full[point + 1 + static_cast<std::size_t>(d)] >= '5') {
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[k - 1];
    }
  }
  std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(d));
  const std::string fraction = digits.substr(integer.size());
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string text(std::signbit(value) && !zero ? "-" : "");
  text.append(integer).append(".").append(fraction);
  if (integer.empty() && static_cast<int>(text.size()) < w) {
    text.insert(text.size() - fraction.size() - 1, 1, '0');
  }
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

TEST(WriteFixed, AgreesWithExactExpansionOverManyValues) {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const int layouts[][2] = {{6, 1}, {5, 0}, {8, 4}, {3, 2}, {12, 6}, {25, 19}, {30, 3}};
  for (int n = 0; n < 4000; ++n) {
    const std::uint64_t r = next();
    double value = 0.0;
    switch (n % 4) {
      case 0:  // ties and near ties: k / 2^j
        value = static_cast<double>(static_cast<std::int64_t>(r % 200001) - 100000) /
                static_cast<double>(1ULL << (r >> 60));
        break;
      case 1:  // floats, widened
        value = static_cast<double>(static_cast<float>(static_cast<double>(r % 2000001) / 997.0 - 1000.0));
        break;
      case 2:  // any finite double near the field widths
        value = std::ldexp(static_cast<double>(r >> 11) / 9007199254740992.0 - 0.5,
                           static_cast<int>(r % 90) - 45);
        break;
      default:  // huge and tiny
        value = std::ldexp(1.0 + static_cast<double>(r >> 12) / 4503599627370496.0,
                           static_cast<int>(r % 2000) - 1000);
        break;
    }
    for (const auto& [w, d] : layouts) {
      std::string notation = "F";
      notation += std::to_string(w);
      notation += ".";
      notation += std::to_string(d);
      ASSERT_EQ(WriteOne(notation.c_str(), static_cast<std::size_t>(w), value),
                ReferenceFixed(value, w, d))
          << notation << " " << std::hexfloat << value;
    }
  }
}

TEST(WriteFixed, FloatIsWidenedExactly) {
  // 0.15f is 0.1500000059604644775..., 0.35f is 0.3499999940395355224...
  EXPECT_EQ(WriteOne("F6.1", 6, 0.15F), "   0.2");
  EXPECT_EQ(WriteOne("F6.1", 6, 0.35F), "   0.3");
  EXPECT_EQ(WriteOne("F6.1", 6, 0.25F), "   0.3");
  EXPECT_EQ(WriteOne("F6.1", 6, 1.0e20F), "******");  // the not-available marker
  EXPECT_EQ(WriteOne("F6.1", 6, 1190.8F), "1190.8");
  EXPECT_EQ(WriteOne("F6.1", 6, -26.5F), " -26.5");
}

struct IntegerCase {
  const char* notation;
  std::int32_t value;
  const char* expected;
};

TEST(WriteInteger, DigitsSignsZerosAndAsterisks) {
  const IntegerCase cases[] = {
      {"I2.2", 7, "07"},     {"I2.2", 0, "00"},         {"I2.2", 123, "**"},
      {"I2", 5, " 5"},       {"I4", 2004, "2004"},      {"I3", 0, "  0"},
      {"I3", -5, " -5"},     {"I4.3", -7, "-007"},      {"I3.3", -7, "***"},
      {"I2", -10, "**"},     {"I11", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      {"I10", std::numeric_limits<std::int32_t>::max(), "2147483647"},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(WriteOne(c.notation, std::string_view(c.expected).size(), c.value), c.expected)
        << c.notation << " " << c.value;
  }
}

// Minimum digit counts past any fixed scratch size: the field is built in place.
// The first two are the layouts a fuzzer found writing before a stack buffer.
TEST(WriteInteger, ManyMinimumDigitsAreWrittenInPlace) {
  EXPECT_EQ(WriteOne("I60.50", 60, 7), std::string(10, ' ') + std::string(49, '0') + "7");
  EXPECT_EQ(WriteOne("I60.48", 60, -1234),
            std::string(11, ' ') + "-" + std::string(44, '0') + "1234");
  EXPECT_EQ(WriteOne("I100.99", 100, -5), std::string("-").append(98, '0').append("5"));
  EXPECT_EQ(WriteOne("I100.100", 100, -5), std::string(100, '*'));
  EXPECT_EQ(WriteOne("I100.100", 100, 0), std::string(100, '0'));
  EXPECT_EQ(WriteOne("I2000.1999", 2000, std::numeric_limits<std::int32_t>::min()),
            std::string("-").append(1989, '0').append("2147483648"));
}

TEST(WriteText, RightJustifiedOrCut) {
  EXPECT_EQ(WriteOne("A6", 6, std::string_view("12.5")), "  12.5");
  EXPECT_EQ(WriteOne("A2", 2, std::string_view("123")), "12");
  EXPECT_EQ(WriteOne("A2", 4, std::string_view("")), "    ");
}

TEST(WriteRecord, LayoutInTheNotation) {
  static const Layout layout =
      ParseLayout(" 'Location ', A24 , T43,'Correction  ( QFE )     ', A6, ' hpa' ");
  ASSERT_TRUE(layout.valid);
  std::string line(76, '?');
  ASSERT_EQ(WriteFields(std::span<char>(line), layout,
                        {std::string_view("Tehran Mehrabad"), std::string_view("  -1.2")}),
            kFieldsOk);
  EXPECT_EQ(line, "Location          Tehran Mehrabad" + std::string(9, ' ') +
                      "Correction  ( QFE )       -1.2 hpa");

  std::string rule(80, '?');
  EXPECT_EQ(WriteFields(std::span<char>(rule), ParseLayout("36('='), 2X, 'x'"), {}), kFieldsOk);
  EXPECT_EQ(rule, std::string(36, '=') + "  x" + std::string(41, ' '));
  EXPECT_EQ(WriteFields(std::span<char>(rule), ParseLayout("80('-')"), {}), kFieldsOk);
  EXPECT_EQ(rule, std::string(80, '-'));

  std::string repeats(19, '?');
  EXPECT_EQ(WriteFields(std::span<char>(repeats), ParseLayout("2(I2.2, 1X), 2F4.1, A3"),
                        {7, 35, 1.25, -0.5F, std::string_view("abc")}),
            kFieldsOk);
  EXPECT_EQ(repeats, "07 35  1.3-0.5abc  ");
}

TEST(WriteRecord, TabsOverwriteAndTextOverflowFails) {
  std::string text(8, '?');
  EXPECT_EQ(WriteFields(std::span<char>(text), ParseLayout("'abcdef', T3, 'XY'"), {}), kFieldsOk);
  EXPECT_EQ(text, "abXYef  ");
  EXPECT_GT(WriteFields(std::span<char>(text), ParseLayout("T8, A2"), {std::string_view("zz")}),
            kFieldsOk);
  EXPECT_GT(WriteFields(std::span<char>(text), ParseLayout("A4/A4"),
                        {std::string_view("a"), std::string_view("b")}),
            kFieldsOk);
  // Wrong kind of item, or items left over.
  EXPECT_GT(WriteFields(std::span<char>(text), ParseLayout("I3"), {1.5}), kFieldsOk);
  EXPECT_GT(WriteFields(std::span<char>(text), ParseLayout("F5.1"), {std::int32_t{3}}), kFieldsOk);
  EXPECT_GT(WriteFields(std::span<char>(text), ParseLayout("I3"), {1, 2}), kFieldsOk);
  // Items ending early: the layout stops at the first data descriptor left without one.
  EXPECT_EQ(WriteFields(std::span<char>(text), ParseLayout("I2, ' h', I2, 'z'"), {5}), kFieldsOk);
  EXPECT_EQ(text, " 5 h    ");
}

TEST(ParseLayoutTest, MalformedNotationsAreRejected) {
  for (const char* bad : {"F6", "A", "I2.3", "F6.1.2", "((A1)", "2(", "2()", "A1)", "A5,", ",A5",
                          "A5,,A5", "'abc", "''", "$, A5", "2(A1, $)", "99999A1", "F6.1 X",
                          "0A1", "0X", "T0", "3T4", "3'x'", "A0", "Q5", "A5 A5",
                          "1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(A1))))))))))))))))))"}) {
    const Layout layout = ParseLayout(bad);
    EXPECT_FALSE(layout.valid) << bad;
    std::string text(8, ' ');
    EXPECT_GT(WriteFields(std::span<char>(text), layout, {}), kFieldsOk) << bad;
    EXPECT_GT(ReadFields(std::string_view("12345"), layout, {}), kFieldsOk) << bad;
  }
  for (const char* good : {"A5", " A5 , I3 ", "A1/A1", "//", "A1$", "A1, $", "'it''s'", "3X",
                           "2(2(I1))", "f6.1, i2.2, a3, t2, x"}) {
    EXPECT_TRUE(ParseLayout(good).valid) << good;
  }
  EXPECT_TRUE(ParseLayout("A1, $").keepOpen);
  EXPECT_FALSE(ParseLayout("A1").keepOpen);
}

TEST(WriteFile, LinesEndWithCrLfAndDollarKeepsTheLineOpen) {
  FieldFileWriter file;
  ASSERT_EQ(WriteFields(file, ParseLayout("F6.1, $"), {12.34}), kFieldsOk);
  EXPECT_TRUE(file.lineOpen);
  EXPECT_EQ(file.written, "");
  // T11 counts from where this call took the open line up: 10 positions after it.
  ASSERT_EQ(WriteFields(file, ParseLayout("T11, A3"), {std::string_view("abc")}), kFieldsOk);
  EXPECT_FALSE(file.lineOpen);
  EXPECT_EQ(file.written, "  12.3" + std::string(10, ' ') + "abc\r\n");

  file.written.clear();
  // No trailing blanks from a final skip; several / give empty lines.
  ASSERT_EQ(WriteFields(file, ParseLayout("A3, 5X"), {std::string_view("abc")}), kFieldsOk);
  ASSERT_EQ(WriteFields(file, ParseLayout("'a'//'b'/"), {}), kFieldsOk);
  EXPECT_EQ(file.written, "abc\r\na\r\n\r\nb\r\n\r\n");

  // A skip before $ is kept as the position the next call starts from.
  file.written.clear();
  ASSERT_EQ(WriteFields(file, ParseLayout("'ab', 2X, $"), {}), kFieldsOk);
  ASSERT_EQ(WriteFields(file, ParseLayout("'c', T1, 'd'"), {}), kFieldsOk);
  EXPECT_EQ(file.written, "ab  d\r\n");

  // A failing call leaves the writer as it was.
  ASSERT_EQ(WriteFields(file, ParseLayout("'x', $"), {}), kFieldsOk);
  const FieldFileWriter before = file;
  EXPECT_GT(WriteFields(file, ParseLayout("'y'/I2"), {1.5}), kFieldsOk);
  EXPECT_EQ(file.written, before.written);
  EXPECT_EQ(file.openLine, before.openLine);
  EXPECT_TRUE(file.lineOpen);
}

struct ReadRealCase {
  const char* notation;
  const char* text;
  double expected;
};

TEST(ReadFixed, NumbersBlanksCommasExponentsAndImpliedPoint) {
  const ReadRealCase cases[] = {
      {"F5.0", "  25 ", 25.0}, {"F5.0", " 2 5 ", 25.0},  {"F5.0", "12.5", 12.5},
      {"F5.0", "12,5", 12.0},  {"F5.0", "     ", 0.0},   {"F5.0", "", 0.0},
      {"F5.0", "1e2", 100.0},  {"F5.0", "-3", -3.0},     {"F6.1", "25", 2.5},
      {"F6.1", "2.5", 2.5},    {"F5.2", "125", 1.25},    {"F6.2", "125e1", 12.5},
      {"F6.1", "1.5-3", 0.0015}, {"F6.1", "1.5+3", 1500.0}, {"F6.1", "1.5D2", 150.0},
      {"F6.1", "1.5d-2", 0.015}, {"F6.1", "1.5e+2", 150.0}, {"F6.1", "+.5", 0.5},
      {"F6.1", "-0.0", 0.0},   {"F6.1", "5.", 5.0},      {"F9.1", "  1 2.3 4", 12.34},
      {"F9.0", "1e-999", 0.0}, {"F9.0", "000000.01", 0.01},
  };
  for (const ReadRealCase& c : cases) {
    double value = -99.0;
    EXPECT_EQ(ReadFields(std::string_view(c.text), ParseLayout(c.notation), {&value}), kFieldsOk)
        << c.notation << " '" << c.text << "'";
    EXPECT_EQ(value, c.expected) << c.notation << " '" << c.text << "'";
  }
}

TEST(ReadFixed, FailuresGiveAPositiveStatus) {
  using namespace std::string_view_literals;
  for (const std::string_view text :
       {"12a"sv, "-"sv, " - "sv, "+ "sv, "- -"sv, "."sv, "-."sv, "1e"sv, "1e+"sv, "1.2.3"sv, "E5"sv,
        "1-"sv, "1.5-3."sv, "1e2e"sv, "1e9999"sv, "0x10"sv, "inf"sv, "nan"sv, "--1"sv, "1\0"sv}) {
    double value = 0.0;
    float single = 0.0F;
    EXPECT_GT(ReadFields(text, ParseLayout("F6.0"), {&value}), kFieldsOk) << "'" << text << "'";
    EXPECT_GT(ReadFields(text, ParseLayout("F6.0"), {&single}), kFieldsOk) << "'" << text << "'";
  }
  float single = 0.0F;
  EXPECT_GT(ReadFields(std::string_view("1e99"), ParseLayout("F5.0"), {&single}), kFieldsOk);
  double value = 0.0;
  EXPECT_GT(ReadFields(std::string_view("1e999"), ParseLayout("F5.0"), {&value}), kFieldsOk);
  // A number read into an integer item is a failure, not a conversion.
  std::int32_t whole = 0;
  EXPECT_GT(ReadFields(std::string_view("12"), ParseLayout("F5.0"), {&whole}), kFieldsOk);
}

TEST(ReadFixed, FloatIsTheCorrectlyRoundedDecimal) {
  // Just above the midpoint between 1 and the next float, but close enough that a
  // double would land exactly on the midpoint (and then round down to 1).
  float value = 0.0F;
  ASSERT_EQ(ReadFields(std::string_view("1.0000000596046447755"), ParseLayout("F21.0"), {&value}),
            kFieldsOk);
  EXPECT_EQ(value, 1.00000011920928955078125F);
  ASSERT_EQ(ReadFields(std::string_view("1190.8"), ParseLayout("F6.0"), {&value}), kFieldsOk);
  EXPECT_EQ(value, 1190.8F);
  ASSERT_EQ(ReadFields(std::string_view("  1190"), ParseLayout("F6.0"), {&value}), kFieldsOk);
  EXPECT_EQ(value, 1190.0F);
}

// "Fw.d", or "Iw" when d is negative.
std::string Notation(int w, int d) {
  char text[24];
  if (d < 0) {
    std::snprintf(text, sizeof text, "I%d", w);
  } else {
    std::snprintf(text, sizeof text, "F%d.%d", w, d);
  }
  return text;
}

// The dedicated writer of the small Fw.d layouts against the general one: the same
// characters and status over edge values and random floats (fixed seed). The full
// sweep of 39 million values is bench/small_fixed_bench.
TEST(WriteSmallFixed, SameCharactersAsTheGeneralWriter) {
  const int layouts[][2] = {{6, 1}, {6, 2}, {6, 4}, {8, 4}, {5, 1}, {4, 1},
                            {5, 0}, {15, 6}, {3, 2}, {2, 2}, {1, 0}};
  std::vector<float> values = {0.0F, -0.0F, 0.05F, -0.05F, 0.25F, -0.25F, 0.15F, 0.35F,
                               9999.95F, 9999.94F, -999.95F, 999.95F, 1.0e20F, -1.0e20F,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(), 8388608.0F, 16777215.0F,
                               99999999.0F, 1.0e14F, 0.00005F, 0.000049999F};
  XorShift32 next{20041122U};
  for (int n = 0; n < 100000; ++n) {
    const std::uint32_t r = next();
    if (n % 2 == 0) {
      // Halves of the last digit and their neighbours: k / 2 / 10^j as floats.
      const float half = static_cast<float>(static_cast<std::int32_t>(r % 2000001U) - 1000000) /
                         (2.0F * std::pow(10.0F, static_cast<float>(r >> 30)));
      values.push_back(std::nextafter(half, (r & 0x100U) != 0 ? 1.0e30F : -1.0e30F));
      values.push_back(half);
    } else {
      // Any float of magnitude below 10^9 (and a few above).
      values.push_back(std::bit_cast<float>(r % 0x4E800000U | (r & 0x80000000U)));
    }
  }
  for (const auto& [w, d] : layouts) {
    const std::string notation = Notation(w, d);
    const SmallFixedLayout small = ParseSmallFixedLayout(notation);
    ASSERT_TRUE(small.valid) << notation;
    const Layout general = ParseLayout(notation);
    for (const std::size_t room : {static_cast<std::size_t>(w), std::size_t{24}}) {
      for (const float value : values) {
        std::string expected(room, '?');
        std::string got(room, '?');
        const int expectedStatus = WriteFields(std::span<char>(expected), general, {value});
        const int status = WriteSmallFixed(std::span<char>(got), small, value);
        ASSERT_EQ(got, expected) << notation << " " << std::hexfloat << value;
        ASSERT_EQ(status, expectedStatus);
      }
    }
    // No room for the field: blanks and a failure, as the general writer leaves them.
    std::string tooShort(static_cast<std::size_t>(w) - 1U, '?');
    EXPECT_EQ(WriteSmallFixed(std::span<char>(tooShort), small, 1.0F), kFieldsFailure);
    EXPECT_EQ(tooShort, std::string(tooShort.size(), ' '));
  }
  for (const char* other : {"F16.1", "F9.7", "I6", "A6", "F6.1, F6.1", "F6.1 $", "2F6.1", "F6"}) {
    EXPECT_FALSE(ParseSmallFixedLayout(other).valid) << other;
  }
}

// The Iw.m writer against the general one, the same characters and status.
TEST(WriteIntegerField, SameCharactersAsTheGeneralWriter) {
  const std::int32_t values[] = {0, 1, -1, 5, 9, 10, 42, 59, 60, 99, 100, -9, -10, 12345,
                                 -12345, 2147483647, -2147483647 - 1};
  for (const char* notation :
       {"I2.2", "I2", "I1", "I3.3", "I5", "I6.4", "I11", "I12.10", "I2.0", "I2.1", "I3.0", "I4.2"}) {
    const IntegerLayout layout = ParseIntegerLayout(notation);
    ASSERT_TRUE(layout.valid) << notation;
    for (const std::size_t room : {static_cast<std::size_t>(layout.w), std::size_t{14},
                                   static_cast<std::size_t>(layout.w) - 1U}) {
      for (const std::int32_t value : values) {
        std::string expected(room, '?');
        std::string got(room, '?');
        const int expectedStatus =
            WriteFields(std::span<char>(expected), ParseLayout(notation), {value});
        ASSERT_EQ(WriteIntegerField(std::span<char>(got), layout, value), expectedStatus)
            << notation << " " << value << " in " << room;
        ASSERT_EQ(got, expected) << notation << " " << value << " in " << room;
      }
    }
  }
  for (const char* other : {"F6.1", "A2", "I2, I2", "I2 $", "2I2"}) {
    EXPECT_FALSE(ParseIntegerLayout(other).valid) << other;
  }
}

// The one-field Aw reader and writer against the general ones (the same characters and
// status) over texts shorter, as long as and longer than the field, targets and records
// of each length around it, and the empty text.
TEST(TextField, SameCharactersAsTheGeneralReaderAndWriter) {
  const std::string_view texts[] = {"", "a", "Tehran", "Bandar Abbas Airport", "x y ",
                                    "exactly twenty-four char", "longer than twenty-four characters"};
  for (const char* notation : {"A24", "A1", "A6", "A30"}) {
    const TextLayout layout = ParseTextLayout(notation);
    ASSERT_TRUE(layout.valid) << notation;
    const Layout general = ParseLayout(notation);
    for (const std::string_view text : texts) {
      for (std::size_t size = 0; size <= 32; ++size) {
        std::string expected(size, '?');
        std::string got(size, '?');
        const int expectedStatus = ReadFields(text, general, {std::span<char>(expected)});
        ASSERT_EQ(ReadTextField(text, layout, std::span<char>(got)), expectedStatus)
            << notation << " '" << text << "' into " << size;
        ASSERT_EQ(got, expected) << notation << " '" << text << "' into " << size;
        std::string written(size, '?');
        std::string expectedWritten(size, '?');
        const int writeStatus = WriteFields(std::span<char>(expectedWritten), general, {text});
        ASSERT_EQ(WriteTextField(std::span<char>(written), layout, text), writeStatus)
            << notation << " '" << text << "' in " << size;
        ASSERT_EQ(written, expectedWritten) << notation << " '" << text << "' in " << size;
      }
    }
  }
  for (const char* other : {"F6.1", "I2", "A2, A2", "A2 $", "2A2", "'x', A2"}) {
    EXPECT_FALSE(ParseTextLayout(other).valid) << other;
  }
}

// The one-field readers against the general reader (the same value and status) over
// random texts of the characters a number field may hold, and the correctly rounded
// float of each plain decimal against strtof.
TEST(ReadFixedField, SameValueAndStatusAsTheGeneralReader) {
  constexpr std::string_view kAlphabet = " 0123456789.+-eEdD,x0123456789";
  XorShift32 next{19031947U};
  for (int n = 0; n < 200000; ++n) {
    std::string text(next() % 10U, ' ');
    for (char& c : text) c = kAlphabet[next() % kAlphabet.size()];
    const std::int32_t w = static_cast<std::int32_t>(1U + next() % 9U);
    const std::int32_t d = static_cast<std::int32_t>(next() % 3U);
    float expected = -7.0F;
    float got = -7.0F;
    const std::string notation = Notation(w, d);
    const int expectedStatus = ReadFields(text, ParseLayout(notation), {&expected});
    ASSERT_EQ(ReadFixedField(text, w, d, got), expectedStatus) << notation << " '" << text << "'";
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
        << notation << " '" << text << "'";
    std::int32_t expectedWhole = -7;
    std::int32_t whole = -7;
    const int wholeStatus =
        ReadFields(text, ParseLayout(Notation(w, -1)), {&expectedWhole});
    ASSERT_EQ(ReadIntegerField(text, w, whole), wholeStatus) << w << " '" << text << "'";
    ASSERT_EQ(whole, expectedWhole) << w << " '" << text << "'";
  }
  for (int n = 0; n < 200000; ++n) {
    // [-]digits with a point somewhere, or none and an implied one.
    std::string digits = std::to_string(next() % 100000000U);
    const std::size_t point = next() % (digits.size() + 2U);
    const std::int32_t d = static_cast<std::int32_t>(next() % 4U);
    std::string text = (next() % 2U) != 0 ? "-" : "";
    std::string decimal;
    if (point <= digits.size()) {
      text.append(digits, 0, point).append(".").append(digits, point);
      decimal = text;
    } else {
      text.append(digits);
      decimal.append(text).append("e-").push_back(static_cast<char>('0' + d));
    }
    float got = 0.0F;
    ASSERT_EQ(ReadFixedField(text, 12, d, got), kFieldsOk) << text;
    const float expected = std::strtof(decimal.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
        << text << " d=" << d;
  }
}

TEST(ReadInteger, SignsDigitsAndOverflow) {
  struct Case {
    const char* notation;
    const char* text;
    bool ok;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"I2", "35", true, 35},      {"I3", " -5", true, -5},    {"I3", "+ 5", true, 5},
      {"I3", "   ", true, 0},      {"I3", "1 2", true, 12},    {"I3", "7,9", true, 7},
      {"I11", "-2147483648", true, std::numeric_limits<std::int32_t>::min()},
      {"I10", "2147483647", true, std::numeric_limits<std::int32_t>::max()},
      {"I10", "2147483648", false, 0},  {"I11", "-2147483649", false, 0},
      {"I30", "999999999999999999999999999999", false, 0},
      {"I3", " - ", false, 0},     {"I3", "+", false, 0},      {"I3", "1.5", false, 0},
      {"I3", "1e2", false, 0},     {"I3", "--1", false, 0},    {"I3", "5-", false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t value = -99;
    const int status = ReadFields(std::string_view(c.text), ParseLayout(c.notation), {&value});
    if (c.ok) {
      EXPECT_EQ(status, kFieldsOk) << c.text;
      EXPECT_EQ(value, c.expected) << c.text;
    } else {
      EXPECT_GT(status, kFieldsOk) << c.text;
    }
  }
}

TEST(ReadRecord, SkipsTabsCommasAndText) {
  static const Layout degrees = ParseLayout("I2, 1X, I2");
  std::int32_t a = 0;
  std::int32_t b = 0;
  ASSERT_EQ(ReadFields(std::string_view("35,41"), degrees, {&a, &b}), kFieldsOk);
  EXPECT_EQ(a, 35);
  EXPECT_EQ(b, 41);
  ASSERT_EQ(ReadFields(std::string_view(" 7 05"), degrees, {&a, &b}), kFieldsOk);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 5);

  // The comma ends the first field and is passed over.
  double x = 0.0;
  double y = 0.0;
  ASSERT_EQ(ReadFields(std::string_view("12,5"), ParseLayout("F5.0, F5.0"), {&x, &y}), kFieldsOk);
  EXPECT_EQ(x, 12.0);
  EXPECT_EQ(y, 5.0);

  FixedText<2> two;
  FixedText<4> four;
  FixedText<3> three;
  ASSERT_EQ(ReadFields(std::string_view("abcdefg"), ParseLayout("T3, A2, T1, A2, A5"),
                       {two.span(), four.span(), three.span()}),
            kFieldsOk);
  EXPECT_EQ(two, "cd");
  EXPECT_EQ(four, "ab  ");   // A2 into 4: the 2 characters then blanks
  EXPECT_EQ(three, "efg");   // A5 into 3: the last 3 of "cdefg"
  FixedText<20> twenty;
  ASSERT_EQ(ReadFields(std::string_view("12345678"), ParseLayout("A20"), {twenty.span()}), kFieldsOk);
  EXPECT_EQ(twenty, "12345678            ");
  // Items: wrong kind, null, left over, / inside a text.
  std::int32_t* none = nullptr;
  EXPECT_GT(ReadFields(std::string_view("12"), ParseLayout("I2"), {&x}), kFieldsOk);
  EXPECT_GT(ReadFields(std::string_view("12"), ParseLayout("I2"), {none}), kFieldsOk);
  EXPECT_GT(ReadFields(std::string_view("12"), ParseLayout("I2"), {&a, &b}), kFieldsOk);
  EXPECT_GT(ReadFields(std::string_view("12"), ParseLayout("I1/I1"), {&a, &b}), kFieldsOk);
}

TEST(FixedText, WithoutTrailingBlanksKeepsEverythingBeforeThem) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"", ""}, {"   ", ""}, {"ab  ", "ab"}, {" a b ", " a b"}, {"ab", "ab"}, {"a\t ", "a\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutTrailingBlanks(c.text), c.shown) << c.text;
  EXPECT_EQ(WithoutTrailingBlanks(FixedText<6>("12.5").view()), "12.5");
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("zl_fields_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    if (file_ != nullptr) std::fclose(file_);
    std::filesystem::remove(path_);
  }
  FieldFileReader Open(const std::string& content) {
    std::ofstream(path_, std::ios::binary) << content;
    file_ = std::fopen(path_.string().c_str(), "rb");
    return FieldFileReader{file_};
  }
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

TEST_F(FileTest, ReadsWholeLinesAndEndsWithMinusOne) {
  FieldFileReader file = Open("abc\r\n" + std::string(30, 'x') + "y\n\n12\r\n34\nlast");
  static const Layout a20 = ParseLayout("A20");
  FixedText<20> text;
  ASSERT_EQ(ReadFields(file, a20, {text.span()}), kFieldsOk);
  EXPECT_EQ(text, "abc                 ");  // the CR is no part of the line
  ASSERT_EQ(ReadFields(file, a20, {text.span()}), kFieldsOk);
  EXPECT_EQ(text, std::string(20, 'x'));  // the rest of the line is passed over
  ASSERT_EQ(ReadFields(file, a20, {text.span()}), kFieldsOk);
  EXPECT_TRUE(text.IsBlank());
  std::int32_t a = 0;
  std::int32_t b = 0;
  ASSERT_EQ(ReadFields(file, ParseLayout("I2/I2"), {&a, &b}), kFieldsOk);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  ASSERT_EQ(ReadFields(file, a20, {text.span()}), kFieldsOk);
  EXPECT_EQ(text, "last                ");
  EXPECT_EQ(ReadFields(file, a20, {text.span()}), kFieldsEndOfFile);
  EXPECT_EQ(ReadFields(file, a20, {text.span()}), kFieldsEndOfFile);
}

TEST_F(FileTest, EndOfFileInsideALayoutIsMinusOne) {
  FieldFileReader file = Open("12\n");
  std::int32_t a = 0;
  std::int32_t b = 0;
  EXPECT_EQ(ReadFields(file, ParseLayout("I2/I2"), {&a, &b}), kFieldsEndOfFile);
  FieldFileReader none{};
  EXPECT_GT(ReadFields(none, ParseLayout("I2"), {&a}), kFieldsOk);
}

TEST_F(FileTest, AHugeLineWithNulAndBinaryBytesIsCutAndSkipped) {
  std::string huge("ab\0\r\xff", 5);
  huge += std::string(8'000'000, '\0');
  huge += std::string(1000, '7');
  FieldFileReader file = Open(huge + "\r\nnext\r\n");
  FixedText<5> text;
  ASSERT_EQ(ReadFields(file, ParseLayout("A5"), {text.span()}), kFieldsOk);
  EXPECT_EQ(text, std::string_view("ab\0\r\xff", 5));
  ASSERT_EQ(ReadFields(file, ParseLayout("A5"), {text.span()}), kFieldsOk);
  EXPECT_EQ(text, "next ");
  EXPECT_EQ(ReadFields(file, ParseLayout("A5"), {text.span()}), kFieldsEndOfFile);
}

TEST_F(FileTest, ALineLongerThanTheCapIsGivenUp) {
  FieldFileReader file = Open(std::string(100, 'z') + "\r\nnext\r\n");
  file.maxLineBytes = 64;
  FixedText<5> text;
  EXPECT_GT(ReadFields(file, ParseLayout("A5"), {text.span()}), kFieldsOk);
  file.maxLineBytes = 102;  // the CR counts, the LF does not
  std::rewind(file.file);
  ASSERT_EQ(ReadFields(file, ParseLayout("A5"), {text.span()}), kFieldsOk);
  EXPECT_EQ(text, "zzzzz");
}

TEST(FileReader, AnEndlessLineEndsTheReadInBoundedTime) {
  std::FILE* zeros = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zeros, nullptr);
  FieldFileReader file{zeros};
  FixedText<20> text;
  EXPECT_GT(ReadFields(file, ParseLayout("A20"), {text.span()}), kFieldsOk);
  std::fclose(zeros);
}

TEST_F(FileTest, ALineOfExactlyTheKeptLengthLosesItsCarriageReturn) {
  const std::string kept(FieldFileReader::kMaxKeptColumns, 'k');
  FieldFileReader file = Open(kept + "\r\n" + kept + "z\r\n");
  static const Layout tail = ParseLayout("T4095, A3");
  FixedText<3> text;
  ASSERT_EQ(ReadFields(file, tail, {text.span()}), kFieldsOk);
  EXPECT_EQ(text, "kk ");
  ASSERT_EQ(ReadFields(file, tail, {text.span()}), kFieldsOk);
  EXPECT_EQ(text, "kk ");
}

TEST_F(FileTest, WrittenLinesReadBack) {
  FieldFileWriter writer;
  ASSERT_EQ(WriteFields(writer, ParseLayout("'T=', F6.1, 2X, I2.2"), {-0.26F, 7}), kFieldsOk);
  FieldFileReader file = Open(writer.written);
  float t = 0.0F;
  std::int32_t n = 0;
  ASSERT_EQ(ReadFields(file, ParseLayout("2X, F6.1, 2X, I2"), {&t, &n}), kFieldsOk);
  EXPECT_EQ(t, -0.3F);
  EXPECT_EQ(n, 7);
}

}  // namespace
}  // namespace zl
