// The batch tool's --standard-level: the 4a3hhh group of every row for the level asked,
// its a3 from code table 0264, its height by the 850 hPa height's formula with that
// level's pressure (the formula is checked against the standard atmosphere in the
// formulas' tests); every other column as without the option.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "batch_run.h"
#include "formulas/humidity.h"
#include "formulas/pressure.h"
#include "temp_stream.h"

namespace zl::batch {
namespace {

// The output of a run over `csv` with `options` (after the program's name).
std::string RunBatch(const std::string& csv, std::vector<const char*> options) {
  std::FILE* in = TempStream();
  std::FILE* out = TempStream();
  std::FILE* err = TempStream();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  options.insert(options.begin(), "zephra_lund_batch");
  options.push_back("-");
  EXPECT_EQ(BatchMain(static_cast<int>(options.size()), options.data(), in, out, err), 0)
      << TempStreamText(err);
  std::string text = TempStreamText(out);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return text;
}

// The second line in three: the cells before synop, synop, and the cells after it.
struct Cells {
  std::string before, synop, after;
};
Cells Split(const std::string& output) {
  const std::string line = output.substr(output.find('\n') + 1);
  const std::size_t metar = line.rfind(',');
  const std::size_t section555 = line.rfind(',', metar - 1);
  const std::size_t synop = line.rfind(',', section555 - 1);
  return {line.substr(0, synop + 1), line.substr(synop + 1, section555 - synop - 1),
          line.substr(section555)};
}

TEST(StandardLevel, TheGroupFollowsTheLevelAskedAndNothingElseChanges) {
  // A station 1898 m high in mode QFE: QFE 805.1 hPa, dry 3.0, wet 1.0, T12 5.0.
  const std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated\n"
      "High,1898.0,35,41,51,19,5.0,3.0,T_w,1.0,QFE,,805.1,no\n";
  const std::string without = RunBatch(csv, {"--codes"});
  const HumidityResult humidity =
      HumidityFromWetBulb(805.1F, 3.0F, 1.0F, ScreenVentilation::NotVentilated);
  ASSERT_EQ(humidity.status, 1);
  struct Level {
    const char* option;
    float hectopascals;
    char a3;
  };
  for (const Level& level : {Level{"925", 925.0F, '2'}, Level{"850", 850.0F, '8'},
                             Level{"700", 700.0F, '7'}}) {
    SCOPED_TRACE(level.option);
    const std::string output = RunBatch(csv, {"--codes", "--standard-level", level.option});
    const float height = Height850(35, 41, 1898.0F, 3.0F, 805.1F, level.hectopascals, 5.0F,
                                   humidity.vapourPressure);
    char group[8];
    std::snprintf(group, sizeof group, "4%c%03d", level.a3,
                  static_cast<int>(std::floor(static_cast<double>(height) + 0.5)) % 1000);
    const Cells with = Split(output);
    const Cells plain = Split(without);
    EXPECT_EQ(with.synop.substr(with.synop.size() - 11, 5), group) << with.synop;
    // Everything else, the 850 hPa columns included, as without the option.
    EXPECT_EQ(output.substr(0, output.find('\n')), without.substr(0, without.find('\n')));
    EXPECT_EQ(with.before, plain.before);
    EXPECT_EQ(with.after, plain.after);
    EXPECT_EQ(with.synop.substr(0, with.synop.size() - 11),
              plain.synop.substr(0, plain.synop.size() - 11));
    EXPECT_EQ(with.synop.substr(with.synop.size() - 6), plain.synop.substr(plain.synop.size() - 6));
  }
  // Without the option and without a station file: 4PPPP.
  const std::string plain = Split(without).synop;
  EXPECT_EQ(plain.substr(plain.size() - 11, 1), "4");
  EXPECT_NE(plain.substr(plain.size() - 10, 1), "8");
}

}  // namespace
}  // namespace zl::batch
