// zephra_lund_batch --tables: its output against the tables themselves for the same
// station, pressure and screen, and bad input refused.

#include "tables_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch_run.h"
#include "command_line.h"
#include "observation/tables.h"
#include "temp_stream.h"

namespace zl::batch {
namespace {

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  return bytes;
}

struct ProgramRun {
  int status;
  std::string output;
  std::string errors;
};

ProgramRun RunWith(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "zephra_lund_batch");
  std::FILE* output = TempStream();
  std::FILE* errors = TempStream();
  ProgramRun run;
  run.status = BatchMain(static_cast<int>(arguments.size()), arguments.data(), stdin, output,
                         errors);
  run.output = Contents(output);
  run.errors = Contents(errors);
  std::fclose(output);
  std::fclose(errors);
  return run;
}

const std::string kStation = std::string(ZL_SOURCE_DIR) + "/data/ZEPHRA_LUND.IN";

TEST(TablesCommand, WritesTheTablesOfTheStationFileForThePressure) {
  TablesRequest request;
  request.stationName = "Tehran Mehrabad";
  request.elevation = 1190.8F;
  request.stationPressure = 905.0F;
  const PsychrometricTables notVentilated = ComputeTables(request);
  request.ventilation = ScreenVentilation::Ventilated;
  const PsychrometricTables ventilated = ComputeTables(request);
  std::string expected;

  // The pages without the detail table, unless --detail asks for it.
  const ProgramRun pages = RunWith({"--tables", "--station", kStation.c_str(), "--pressure", " 905"});
  EXPECT_EQ(pages.status, 0) << pages.errors;
  const int withoutDetail = WriteTablesText(notVentilated, expected, DetailTable::LeftOut);
  EXPECT_EQ(pages.output, expected);
  EXPECT_EQ(pages.errors, "");
  EXPECT_EQ(expected.find("Detail: "), std::string::npos);
  const ProgramRun detail =
      RunWith({"--tables", "--detail", "--station", kStation.c_str(), "--pressure", "905"});
  EXPECT_EQ(detail.status, 0) << detail.errors;
  EXPECT_GT(WriteTablesText(notVentilated, expected, DetailTable::Written), withoutDetail);
  EXPECT_EQ(detail.output, expected);
  EXPECT_NE(expected.find("Detail: "), std::string::npos);

  const ProgramRun csv = RunWith(
      {"--tables", "--station", kStation.c_str(), "--pressure", "905", "--ventilated", "Yes",
       "--csv"});
  EXPECT_EQ(csv.status, 0) << csv.errors;
  WriteTablesCsv(ventilated, expected);
  EXPECT_EQ(csv.output, expected);

  const ProgramRun said = RunWith(
      {"--tables", "--station", kStation.c_str(), "--pressure", "905", "--ventilated", "no"});
  WriteTablesText(notVentilated, expected, DetailTable::LeftOut);
  EXPECT_EQ(said.output, expected);
}

TEST(TablesCommand, BadInputIsNamedAndNothingIsWritten) {
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--pressure", "499"}, "--pressure 499: not a station pressure"},
      // Typed as into the window: a number is read whole or refused with what to write.
      {{"--pressure", "1013.25"},
       "--pressure 1013.25: 1013.25 has more digits than the field takes: write 1013.3"},
      {{"--pressure", "880,5"}, "--pressure 880,5: a decimal comma: write 880.5"},
      {{"--pressure", "88 0"}, "--pressure 88 0: a blank inside the number: write 880"},
      {{"--pressure", "88O"}, "--pressure 88O: not a station pressure"},
      {{"--pressure", "880", "--ventilated", "maybe"}, "--ventilated maybe: yes or no"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> arguments = {"--tables", "--station", kStation.c_str()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = RunWith(arguments);
    EXPECT_EQ(run.status, kExitUsageOrIo);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("zephra_lund_batch: " + c.error), std::string::npos) << run.errors;
  }
  const ProgramRun missing = RunWith({"--tables", "--station", "/nonexistent/ZEPHRA_LUND.IN",
                               "--pressure", "880"});
  EXPECT_EQ(missing.status, kExitUsageOrIo);
  EXPECT_EQ(missing.output, "");
  EXPECT_NE(missing.errors.find("/nonexistent/ZEPHRA_LUND.IN"), std::string::npos);
}

}  // namespace
}  // namespace zl::batch
