// The suggestion of a refused typed number: its decimal text rounded to the field's
// decimals, half away from zero, on the digits as typed (no binary value between).

#include <gtest/gtest.h>

#include "fields/typed_number.h"

namespace zl {
namespace {

TEST(RoundedDecimalText, HalvesAwayFromZeroOnTheTypedDigits) {
  struct Case {
    const char* name;
    const char* number;
    int decimals;
    const char* rounded;
  };
  const Case cases[] = {
      {"below a half, negative", "-12.34", 1, "-12.3"},
      {"above a half, negative", "-12.39", 1, "-12.4"},
      {"a half, negative", "-12.35", 1, "-12.4"},
      {"a half, positive", "12.35", 1, "12.4"},
      {"a half with a plus sign", "+12.35", 1, "12.4"},
      // 1.45 as a float is 1.4500000477: the text, not the float, is rounded.
      {"a half whose float lies above", "1.45", 1, "1.5"},
      // 0.15 as a double is 0.1499999999999999944: still a half on the text.
      {"a half whose double lies below", "0.15", 1, "0.2"},
      {"a carry into a new digit", "-9.96", 1, "-10.0"},
      {"a carry through the point", "999.95", 1, "1000.0"},
      {"zero decimals", "1013.5", 0, "1014"},
      {"leading zeros dropped", "0041", 0, "41"},
      {"fewer decimals than asked", "12", 2, "12.00"},
      {"a point with no digit before it", ".05", 1, "0.1"},
      {"a negative that rounds to zero", "-0.04", 1, "0.0"},
      {"not a plain number", "1.5e1", 1, ""},
      {"two points", "1.0.5", 1, ""},
      {"a sign alone", "-", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundedDecimalText(c.number, c.decimals), c.rounded) << c.name;
  }
}

TEST(CheckTypedNumber, AcceptsWhatFitsWithoutTheBlanksAroundIt) {
  const TypedNumberCheck fits = CheckTypedNumber("   -12.3  ", 5, 1);
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.number, "-12.3");
  EXPECT_TRUE(fits.reason.empty());
  EXPECT_TRUE(CheckTypedNumber("", 5, 1).ok);  // blank: the field's own check decides
  const TypedNumberCheck european = CheckTypedNumber("1.005,2", 6, 1);
  EXPECT_FALSE(european.ok);
  EXPECT_EQ(european.reason, "a decimal comma: write 1005.2");
  // A decimal comma that also has too many digits: the suggestion fits the field.
  EXPECT_EQ(CheckTypedNumber("-12,39", 5, 1).reason, "a decimal comma: write -12.4");
}

}  // namespace
}  // namespace zl
