// The command line: options in both spellings, "-" and "--", and what is refused.

#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zl::batch {
namespace {

struct Parsed {
  bool ok;
  BatchOptions options;
  std::string error;
};

Parsed Parse(const std::vector<const char*>& arguments) {
  Parsed parsed;
  parsed.ok = ParseCommandLine(arguments, parsed.options, parsed.error);
  return parsed;
}

TEST(CommandLine, AcceptedForms) {
  const Parsed none = Parse({});
  ASSERT_TRUE(none.ok);
  EXPECT_EQ(none.options.inputPath, "-");
  EXPECT_FALSE(none.options.stationPath);
  EXPECT_FALSE(none.options.reportPath);

  const Parsed full = Parse({"--station", "s.in", "--report=r.ou", "obs.csv"});
  ASSERT_TRUE(full.ok) << full.error;
  EXPECT_EQ(full.options.inputPath, "obs.csv");
  EXPECT_EQ(*full.options.stationPath, "s.in");
  EXPECT_EQ(*full.options.reportPath, "r.ou");

  const Parsed dash = Parse({"-", "--station=s.in"});
  ASSERT_TRUE(dash.ok);
  EXPECT_EQ(dash.options.inputPath, "-");

  const Parsed ended = Parse({"--", "--odd-name.csv"});
  ASSERT_TRUE(ended.ok);
  EXPECT_EQ(ended.options.inputPath, "--odd-name.csv");

  EXPECT_TRUE(Parse({"-h"}).options.help);
  EXPECT_TRUE(Parse({"x.csv", "--help"}).options.help);

  EXPECT_EQ(Parse({}).options.jobs, 0U);  // one thread per core
  EXPECT_EQ(Parse({"--jobs", "1"}).options.jobs, 1U);
  EXPECT_EQ(Parse({"--jobs=256", "x.csv"}).options.jobs, 256U);

  EXPECT_FALSE(Parse({}).options.standardLevel);
  EXPECT_EQ(Parse({"--codes", "--standard-level", "925"}).options.standardLevel, 925);
  EXPECT_EQ(Parse({"--standard-level=700", "--codes"}).options.standardLevel, 700);
  EXPECT_FALSE(Parse({}).options.t12FromRows);
  EXPECT_TRUE(Parse({"--t12-from-rows", "x.csv"}).options.t12FromRows);

  EXPECT_EQ(Parse({}).options.waitSeconds, 60U);
  EXPECT_EQ(Parse({"--wait", "0"}).options.waitSeconds, 0U);
  EXPECT_EQ(Parse({"--wait=86400"}).options.waitSeconds, 86400U);
}

TEST(CommandLine, RefusedForms) {
  struct Case {
    std::vector<const char*> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--stations", "s.in"}, "unknown option --stations"},
      {{"-x"}, "unknown option -x"},
      {{"--report"}, "--report needs a FILE"},
      {{"--report="}, "--report needs a FILE"},
      {{"a.csv", "b.csv"}, "more than one FILE (a.csv and b.csv)"},
      {{"--jobs"}, "--jobs needs a number of threads from 1 to 256"},
      {{"--jobs=0"}, "--jobs needs a number of threads from 1 to 256"},
      {{"--jobs", "257"}, "--jobs needs a number of threads from 1 to 256"},
      {{"--jobs", "2x"}, "--jobs needs a number of threads from 1 to 256"},
      {{"--wait"}, "--wait needs a number of seconds from 0 to 86400"},
      {{"--wait", "86401"}, "--wait needs a number of seconds from 0 to 86400"},
      {{"--wait", "-1"}, "--wait needs a number of seconds from 0 to 86400"},
      {{"--codes", "--standard-level"}, "--standard-level needs a level"},
      {{"--codes", "--standard-level", "500"}, "--standard-level needs 925, 850 or 700 (hPa)"},
      {{"--codes", "--standard-level", "850hPa"},
       "--standard-level needs 925, 850 or 700 (hPa)"},
      {{"--standard-level", "850"}, "--standard-level belongs to --codes"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.arguments);
    EXPECT_FALSE(parsed.ok) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(TablesCommandLine, AcceptedForms) {
  const Parsed plain = Parse({"--tables", "--station", "s.in", "--pressure", "880"});
  ASSERT_TRUE(plain.ok) << plain.error;
  EXPECT_TRUE(plain.options.tables);
  EXPECT_EQ(*plain.options.pressure, "880");
  EXPECT_FALSE(plain.options.ventilated);
  EXPECT_FALSE(plain.options.csv);
  EXPECT_FALSE(plain.options.detail);

  const Parsed full =
      Parse({"--station=s.in", "--csv", "--pressure=1013.2", "--ventilated", "yes", "--tables"});
  ASSERT_TRUE(full.ok) << full.error;
  EXPECT_EQ(*full.options.pressure, "1013.2");
  EXPECT_EQ(*full.options.ventilated, "yes");
  EXPECT_TRUE(full.options.csv);
  EXPECT_FALSE(full.options.detail);

  const Parsed detail = Parse({"--tables", "--detail", "--station", "s.in", "--pressure", "880"});
  ASSERT_TRUE(detail.ok) << detail.error;
  EXPECT_TRUE(detail.options.detail);
}

TEST(TablesCommandLine, RefusedForms) {
  struct Case {
    std::vector<const char*> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--tables", "--pressure", "880"}, "--tables needs --station FILE and --pressure P"},
      {{"--tables", "--station", "s.in"}, "--tables needs --station FILE and --pressure P"},
      {{"--tables", "--station", "s.in", "--pressure"}, "--pressure needs a pressure in hPa"},
      {{"--tables", "--station", "s.in", "--pressure", "880", "--ventilated"},
       "--ventilated needs yes or no"},
      {{"--station", "s.in", "--pressure", "880"},
       "--pressure, --ventilated, --csv and --detail belong to --tables"},
      {{"--csv", "x.csv"}, "--pressure, --ventilated, --csv and --detail belong to --tables"},
      {{"--detail", "x.csv"}, "--pressure, --ventilated, --csv and --detail belong to --tables"},
      {{"--tables", "--station", "s.in", "--pressure", "880", "x.csv"},
       "--tables reads no rows: give it --station, --pressure, --ventilated, --csv, --detail only"},
      {{"--tables", "--station", "s.in", "--pressure", "880", "--report", "r.ou"},
       "--tables reads no rows: give it --station, --pressure, --ventilated, --csv, --detail only"},
      {{"--tables", "--station", "s.in", "--pressure", "880", "--t12-from-rows"},
       "--tables reads no rows: give it --station, --pressure, --ventilated, --csv, --detail only"},
      {{"--tables", "--check-report", "r.ou"}, "--check-report runs no rows: give it alone"},
      {{"--resume", "x.csv"}, "--resume needs --report FILE: it skips the reports FILE already holds"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.arguments);
    EXPECT_FALSE(parsed.ok) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace zl::batch
