// The clock and beep seams.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/seams.h"

namespace zl {
namespace {

// Runs with the given TZ and restores the previous one.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

TEST(ClockSeam, LocalAndUtcAreTheSameInstant) {
  struct Case {
    const char* zone;
    std::time_t seconds;
    ClockReading local, utc;
  };
  // 1797140107 s is 2026-12-13 05:35:07 UTC; 1782875107 s is 2026-07-01 03:05:07 UTC.
  const Case cases[] = {
      {"UTC0", 1797140107, {2026, 12, 13, 5, 35, 7}, {2026, 12, 13, 5, 35, 7}},
      {"<+0330>-3:30", 1797140107, {2026, 12, 13, 9, 5, 7}, {2026, 12, 13, 5, 35, 7}},
      {"<-05>5", 1797140107, {2026, 12, 13, 0, 35, 7}, {2026, 12, 13, 5, 35, 7}},
      {"<+0430>-4:30", 1782875107, {2026, 7, 1, 7, 35, 7}, {2026, 7, 1, 3, 5, 7}},
      {"<-10>10", 1782875107, {2026, 6, 30, 17, 5, 7}, {2026, 7, 1, 3, 5, 7}},
  };
  for (const Case& c : cases) {
    TimeZone zone(c.zone);
    const ClockInstant instant = ClockInstantFromTime(c.seconds);
    EXPECT_TRUE(instant.local == c.local) << c.zone;
    EXPECT_TRUE(instant.utc == c.utc) << c.zone;
  }
}

TEST(ClockSeam, SystemClockGivesACivilDateTime) {
  TimeZone zone("UTC0");
  const std::time_t before = std::time(nullptr);
  const ClockInstant now = ReadSystemClock();
  const std::time_t after = std::time(nullptr);
  std::tm t{};
  t.tm_year = now.utc.year - 1900;
  t.tm_mon = now.utc.month - 1;
  t.tm_mday = now.utc.day;
  t.tm_hour = now.utc.hour;
  t.tm_min = now.utc.minute;
  t.tm_sec = now.utc.second;
  const std::time_t read = timegm(&t);
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
  EXPECT_TRUE(now.local == now.utc);
}

TEST(BeepSeam, ToneIsA500HzSineOf300Ms) {
  const std::vector<std::int16_t> tone = MakeToneSamples(500, 300, 48000);
  ASSERT_EQ(tone.size(), 14400U);
  EXPECT_EQ(tone.front(), 0);
  EXPECT_EQ(tone.back(), 0);
  EXPECT_EQ(tone[264], -16383);  // sin(5.5 pi) past the 5 ms ramp
  EXPECT_EQ(tone[312], 16383);   // sin(6.5 pi)
  int crossings = 0;
  int peak = 0;
  for (std::size_t n = 1; n < tone.size(); ++n) {
    if ((tone[n - 1] < 0) != (tone[n] < 0)) ++crossings;
    peak = std::max(peak, std::abs(static_cast<int>(tone[n])));
  }
  // 150 periods: two crossings each.
  EXPECT_NEAR(crossings, 300, 2);
  EXPECT_EQ(peak, 16383);
  // The ramp: quiet at the start, full within 5 ms.
  EXPECT_LT(std::abs(static_cast<int>(tone[24])), 1700);
  EXPECT_TRUE(MakeToneSamples(500, 0, 48000).empty());
}

TEST(BeepSeam, WithoutSoundDeviceRingsTheBell) {
  if (std::filesystem::exists("/dev/snd")) {
    GTEST_SKIP() << "a sound device is present";
  }
  EXPECT_EQ(PlayBeep(500, 300), BeepOutcome::Bell);
}

TEST(Seams, SystemSeamsUseTheClockBeepAndReportPath) {
  const PlatformSeams seams = SystemSeams();
  ASSERT_TRUE(static_cast<bool>(seams.readClock));
  ASSERT_TRUE(static_cast<bool>(seams.beep));
  EXPECT_EQ(seams.reportPath, "ZEPHRA_LUND.OU");
  EXPECT_GE(seams.readClock().utc.year, 2024);
}

}  // namespace
}  // namespace zl
