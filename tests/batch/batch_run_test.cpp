// A run over several rows: the progress line, and report files that cannot be written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "temp_stream.h"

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
  std::FILE* in = TempStream();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  std::FILE* out = TempStream();
  std::FILE* err = TempStream();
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
            "\rzephra_lund_batch: 4 rows, 1 rejected\n"
            "zephra_lund_batch: <stdin>: 4 rows read, 3 accepted, 1 rejected, 0 skipped, "
            "0 reports appended\n");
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
  // Then the summary line of a run whose status is not 0.
  const std::string noRow =
      "\nzephra_lund_batch: <stdin>: 0 rows read, 0 accepted, 0 rejected, 0 skipped, "
      "0 reports appended\n";
  const Case cases[] = {
      {"/dev/full", "zephra_lund_batch: line 2: report file /dev/full could not be written: ",
       "; the run stops here\nzephra_lund_batch: <stdin>: 1 row read, 0 accepted, 1 rejected, "
       "0 skipped, 0 reports appended\n",
       ENOSPC, 2},
      {folder, "zephra_lund_batch: report file " + folder + ": ", noRow, EISDIR, 0},
      {missing, "zephra_lund_batch: report file " + missing + ": ", noRow, ENOENT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportPath);
    std::FILE* in = TempStream();
    std::fwrite(csv.data(), 1, csv.size(), in);
    std::rewind(in);
    std::FILE* out = TempStream();
    std::FILE* err = TempStream();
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

std::string ReadAll(std::FILE* file) { return TempStreamText(file); }

RunOutput RunWithJobs(const std::string& csv, const std::string& jobs,
                      const std::string& reportPath, bool codes = false) {
  std::remove(reportPath.c_str());
  std::FILE* in = TempStream();
  std::FILE* out = TempStream();
  std::FILE* err = TempStream();
  std::fwrite(csv.data(), 1, csv.size(), in);
  std::rewind(in);
  const std::string jobsOption = "--jobs=" + jobs;
  const char* argv[] = {"zephra_lund_batch", jobsOption.c_str(), "--report", reportPath.c_str(),
                        codes ? "--codes" : "-", "-"};
  RunOutput run;
  run.status = BatchMain(codes ? 6 : 5, argv, in, out, err);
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

// Rows in several chunks and slices, accepted, rejected and malformed mixed, each
// observed at the time `observedAt` gives for its number.
std::string GeneratedRows(std::string (*observedAt)(int)) {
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
    // Appended part by part: GCC 12 at -O3 misreads "text" + std::string as an
    // overlapping copy.
    for (const std::string& part :
         {std::string("S"), std::to_string(i % 97), std::string(",0,35,"), std::to_string(i % 60),
          std::string(",51,19,"), i % 11 == 0 ? std::string() : std::to_string(dry - 3),
          std::string(","), std::to_string(dry), std::string(","),
          std::string(i % 1001 == 0 ? "XX" : element), std::string(","),
          std::to_string(humidity), std::string(","), std::string(mode), std::string(",20,"),
          std::to_string(995 + i % 30), std::string(","), std::string(i % 2 ? "yes" : "no"),
          std::string(","), observedAt(i), std::string("\n")}) {
      csv += part;
    }
  }
  return csv;
}

std::string SameTime(int) { return "2004-11-22T14:05:33+03:30"; }

// Every number of threads gives the same output, messages and reports, in input order.
TEST(BatchRun, ThreadsKeepTheInputOrder) {
  const std::string csv = GeneratedRows(SameTime);
  // One name per process: runs of this test in other build trees may share /tmp.
  const std::string report =
      ::testing::TempDir() + "zl_batch_jobs_report_" + std::to_string(::getpid()) + ".ou";
  const RunOutput one = RunWithJobs(csv, "1", report);
  EXPECT_EQ(one.status, kExitSomeRejected);
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 9001);
  EXPECT_GT(one.report.size(), 1000U * 31U * 40U);
  // The reports follow the input: each names the location of the next accepted row
  // (the one whose message, the last field, is empty), across blocks and chunks.
  std::vector<std::string> reported;
  std::istringstream reportLines(one.report);
  for (std::string line; std::getline(reportLines, line);) {
    if (line.rfind("Location ", 0) == 0) reported.push_back(line.substr(9, line.find(' ', 9) - 9));
  }
  std::vector<std::string> accepted;
  std::istringstream outLines(one.out);
  std::string line;
  std::getline(outLines, line);  // the header
  while (std::getline(outLines, line)) {
    if (line.back() == ',') accepted.push_back(line.substr(0, line.find(',')));
  }
  EXPECT_GT(accepted.size(), 8000U);
  EXPECT_EQ(reported, accepted);
  for (const char* jobs : {"2", "3", "7"}) {
    const RunOutput many = RunWithJobs(csv, jobs, report);
    EXPECT_EQ(many.status, one.status) << jobs;
    EXPECT_EQ(many.out, one.out) << jobs;
    EXPECT_EQ(many.err, one.err) << jobs;
    EXPECT_EQ(many.report, one.report) << jobs;
  }
}

// Row i and row i + 5820 are the same station (location S(i % 97), latitude minutes
// i % 60), the later one 3 hours after: the only tendency partners of the rows.
std::string ThreeHoursPerRound(int i) {
  return i < 5820 ? "2004-11-22T14:05:33+03:30" : "2004-11-22T17:05:10+03:30";
}

// The last three fields of an output line: synop, synop_555, metar.
std::array<std::string, 3> CodeFields(const std::string& line) {
  const std::size_t metar = line.rfind(',');
  const std::size_t section555 = line.rfind(',', metar - 1);
  const std::size_t synop = line.rfind(',', section555 - 1);
  return {line.substr(synop + 1, section555 - synop - 1),
          line.substr(section555 + 1, metar - section555 - 1), line.substr(metar + 1)};
}

// --codes adds three columns after the message and changes nothing before them; the
// tendency comes from the earlier row of the same station 3 hours before, whatever
// the number of threads.
TEST(BatchRun, CodesKeepTheInputOrderAndAddOnlyTheirColumns) {
  const std::string csv = GeneratedRows(ThreeHoursPerRound);
  const std::string report =
      ::testing::TempDir() + "zl_batch_codes_report_" + std::to_string(::getpid()) + ".ou";
  const RunOutput plain = RunWithJobs(csv, "1", report);
  const RunOutput one = RunWithJobs(csv, "1", report, true);
  EXPECT_EQ(one.status, plain.status);
  EXPECT_EQ(one.report, plain.report);

  std::istringstream plainLines(plain.out);
  std::istringstream codedLines(one.out);
  std::string plainLine;
  std::string codedLine;
  std::size_t row = 0;
  std::size_t tendencies = 0;
  std::size_t coded = 0;
  while (std::getline(plainLines, plainLine) && std::getline(codedLines, codedLine)) {
    const std::array<std::string, 3> codes = CodeFields(codedLine);
    const std::size_t added = codes[0].size() + codes[1].size() + codes[2].size() + 3;
    ASSERT_EQ(codedLine.substr(0, codedLine.size() - added), plainLine) << row;
    if (row == 0) {
      EXPECT_EQ(codes, (std::array<std::string, 3>{"synop", "synop_555", "metar"}));
    } else if (!codes[0].empty()) {
      ++coded;
      EXPECT_EQ(codes[1], "");  // no station file: no section 555
      EXPECT_EQ(codes[0].size(), std::string("10200 20109 30050 40050 5////").size()) << row;
      const bool tendency = codes[0].substr(codes[0].size() - 5) != "5////";
      tendencies += tendency ? 1 : 0;
      if (tendency) {
        EXPECT_GT(row, 5820U) << codedLine;
      }
    }
    ++row;
  }
  EXPECT_EQ(row, 9001U);
  EXPECT_GT(coded, 4000U);
  EXPECT_GT(tendencies, 1000U);
  for (const char* jobs : {"2", "7"}) {
    const RunOutput many = RunWithJobs(csv, jobs, report, true);
    EXPECT_EQ(many.out, one.out) << jobs;
    EXPECT_EQ(many.report, one.report) << jobs;
  }
}

}  // namespace
}  // namespace zl::batch
