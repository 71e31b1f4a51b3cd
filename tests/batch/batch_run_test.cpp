// A run over several rows: the progress line, and report files that cannot be written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// A report that cannot be written says why. Refused at start-up, no row runs;
// failing mid-run (/dev/full opens, but every write fails), the run stops at the row
// whose report failed and keeps it, with its results and the window's message.
TEST(BatchRun, AReportFailureGivesItsReason) {
  const std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n"
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no\n";
  // The message around the system's reason: on POSIX systems its strerror text of
  // `number`; on Windows the system's own words, only required to be there.
  struct Case {
    std::string reportPath;
    std::string before, after;
    int number;
    long outputLines;
  };
  const std::string folder = ::testing::TempDir();
  const std::string missing = folder + "zl_no_such_folder/report.ou";
  const Case cases[] = {
      {"/dev/full", "zephra_lund_batch: line 2: report file /dev/full could not be written: ",
       "; the run stops here\n", ENOSPC, 2},
      {folder, "zephra_lund_batch: report file " + folder + ": ", "\n", EISDIR, 0},
      {missing, "zephra_lund_batch: report file " + missing + ": ", "\n", ENOENT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportPath);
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
    options.reportPath = c.reportPath;
    EXPECT_EQ(RunBatch(options, streams), kExitUsageOrIo);
    std::rewind(out);
    std::string output(8192, '\0');
    output.resize(std::fread(output.data(), 1, output.size(), out));
    std::rewind(err);
    std::string errors(4096, '\0');
    errors.resize(std::fread(errors.data(), 1, errors.size(), err));
#ifdef _WIN32
    ASSERT_GT(errors.size(), c.before.size() + c.after.size()) << errors;
    EXPECT_EQ(errors.substr(0, c.before.size()), c.before);
    EXPECT_EQ(errors.substr(errors.size() - c.after.size()), c.after);
#else
    EXPECT_EQ(errors, c.before + std::strerror(c.number) + c.after);
#endif
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), c.outputLines);
    if (c.outputLines > 0) {
      EXPECT_NE(output.find(",1004.7, 29.67,"), std::string::npos) << output;
      EXPECT_NE(output.find("Error : Report File full Could Not Be Written"), std::string::npos)
          << output;
    }
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
  }
}

}  // namespace
}  // namespace zl::batch

namespace zl::batch {
namespace {

struct RunOutput {
  int status = -1;
  std::string out;
  std::string err;
  std::string report;
};

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[4096];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
  return text;
}

RunOutput RunWithJobs(const std::string& csv, const std::string& jobs,
                      const std::string& reportPath) {
  std::remove(reportPath.c_str());
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  const std::string jobsOption = "--jobs=" + jobs;
  const char* argv[] = {"zephra_lund_batch", jobsOption.c_str(), "--report", reportPath.c_str(),
                        "-"};
  RunOutput run;
  run.status = BatchMain(5, argv, in, out, err);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  std::FILE* report = std::fopen(reportPath.c_str(), "rb");
  if (report != nullptr) {
    run.report = ReadAll(report);
    std::fclose(report);
  }
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  std::remove(reportPath.c_str());
  return run;
}

// Rows in several chunks and slices, accepted, rejected and malformed mixed: every
// number of threads gives the same output, messages and reports, in input order.
TEST(BatchRun, ThreadsKeepTheInputOrder) {
  std::string csv =
      "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
      "humidity,barometer_mode,barometer_temperature,pressure,ventilated,observed_at\n";
  const char* elements[] = {"T_w", "RH", "T_dew"};
  const char* modes[] = {"B_t", "QFE", "None"};
  for (int i = 0; i < 9000; ++i) {
    const int dry = i % 40 - 5;
    const char* element = elements[i % 3];
    const int humidity = i % 3 == 1 ? 20 + i % 80 : dry - i % 7;
    const char* mode = modes[(i / 3) % 3];
    csv += "S" + std::to_string(i % 97) + ",0,35," + std::to_string(i % 60) + ",51,19," +
           (i % 11 == 0 ? "" : std::to_string(dry - 3)) + "," + std::to_string(dry) + "," +
           (i % 1001 == 0 ? "XX" : element) + "," + std::to_string(humidity) + "," + mode +
           ",20," + std::to_string(995 + i % 30) + "," + (i % 2 ? "yes" : "no") +
           ",2004-11-22T14:05:33+03:30\n";
  }
  // One name per process: runs of this test in other build trees may share /tmp.
  const std::string report =
      ::testing::TempDir() + "zl_batch_jobs_report_" + std::to_string(::getpid()) + ".ou";
  const RunOutput one = RunWithJobs(csv, "1", report);
  EXPECT_EQ(one.status, kExitSomeRejected);
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 9001);
  EXPECT_GT(one.report.size(), 1000U * 31U * 40U);
  for (const char* jobs : {"2", "3", "7"}) {
    const RunOutput many = RunWithJobs(csv, jobs, report);
    EXPECT_EQ(many.status, one.status) << jobs;
    EXPECT_EQ(many.out, one.out) << jobs;
    EXPECT_EQ(many.err, one.err) << jobs;
    EXPECT_EQ(many.report, one.report) << jobs;
  }
}

}  // namespace
}  // namespace zl::batch
