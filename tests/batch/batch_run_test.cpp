// A run over several rows: the progress line, and a report file that cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "batch_run.h"

namespace zl::batch {
namespace {

TEST(BatchRun, ProgressLineOnTheErrorStream) {
  const std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1100,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n";
  std::FILE* in = std::tmpfile();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  BatchStreams streams;
  streams.input = in;
  streams.inputName = "<stdin>";
  streams.output = out;
  streams.errors = err;
  streams.progress = true;
  streams.progressEvery = 2;
  EXPECT_EQ(RunBatch(BatchOptions{}, streams), kExitSomeRejected);
  std::rewind(err);
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), err));
  EXPECT_EQ(text,
            "\rzephra_lund_batch: 2 rows, 1 rejected"
            "\rzephra_lund_batch: 4 rows, 1 rejected"
            "\rzephra_lund_batch: 4 rows, 1 rejected\n");
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
}

TEST(BatchRun, UnwritableReportStopsTheRunWithTheRowKept) {
  const std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n";
  std::FILE* in = std::tmpfile();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  BatchStreams streams;
  streams.input = in;
  streams.inputName = "<stdin>";
  streams.output = out;
  streams.errors = err;
  BatchOptions options;
  options.reportPath = "/dev/full";  // opens, but every write fails
  EXPECT_EQ(RunBatch(options, streams), kExitUsageOrIo);
  std::rewind(out);
  std::string output(8192, '\0');
  output.resize(std::fread(output.data(), 1, output.size(), out));
  std::rewind(err);
  std::string errors(4096, '\0');
  errors.resize(std::fread(errors.data(), 1, errors.size(), err));
  // The header and the one row that ran: its results as the window shows them, with
  // the window's message about the report.
  ASSERT_EQ(std::count(output.begin(), output.end(), '\n'), 2);
  EXPECT_NE(output.find(",1004.7, 29.67,"), std::string::npos) << output;
  EXPECT_NE(output.find("Error : Report File full Could Not Be Written"), std::string::npos)
      << output;
  EXPECT_NE(errors.find("line 2: report file /dev/full could not be written; the run stops here"),
            std::string::npos)
      << errors;
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
}

}  // namespace
}  // namespace zl::batch
