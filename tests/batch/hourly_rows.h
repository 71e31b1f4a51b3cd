#pragma once
// Hourly observations of two stations, for the tendency over whole inputs: rows on the
// hour, so that no two rows stand as near to 3 hours before another (whose partner
// would then depend on the order of the rows), every seventh without a barometer, the
// pressures drawn with a fixed seed. In time order; the output of a run as a map from
// each row's station and time to its `synop` column.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch_run.h"
#include "command_line.h"
#include "temp_stream.h"

namespace zl::batch::testing {

inline const char kHourlyHeader[] =
    "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
    "humidity,barometer_mode,barometer_temperature,pressure,ventilated,observed_at\n";

// The days of the months of 2026.
inline constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// `days` days (within 2026) of both stations, each line with its line end.
inline std::vector<std::string> HourlyRows(int days) {
  std::mt19937 draw(20261214);
  std::vector<std::string> rows;
  const std::pair<const char*, int> stations[] = {{"Tessavar Synoptic,0.0", 10050},
                                                  {"Karaj,1312.5", 8660}};
  int month = 1;
  int day = 1;
  for (int hour = 0; hour < days * 24; ++hour) {
    if (hour > 0 && hour % 24 == 0 && ++day > kMonthDays[(month - 1) % 12]) {
      day = 1;
      ++month;
    }
    for (const auto& [station, tenths] : stations) {
      const bool barometer = rows.size() % 7 != 6;
      const int qfe = tenths + static_cast<int>(draw() % 61) - 30;  // tenths of a hectopascal
      char pressure[16] = "";
      if (barometer) std::snprintf(pressure, sizeof pressure, "%d.%d", qfe / 10, qfe % 10);
      char row[192];
      std::snprintf(row, sizeof row,
                    "%s,35,41,51,19,12.0,20.0,T_w,15.0,%s,,%s,no,2026-%02d-%02dT%02d:00:00Z\n",
                    station, barometer ? "QFE" : "None", pressure, month, day, hour % 24);
      rows.emplace_back(row);
    }
  }
  return rows;
}

// The rows after the header, in a new temporary file, at its start.
inline std::FILE* HourlyInput(const std::vector<std::string>& rows) {
  std::FILE* in = TempStream();
  std::fputs(kHourlyHeader, in);
  for (const std::string& row : rows) std::fputs(row.c_str(), in);
  std::rewind(in);
  return in;
}

// The output of a run with --codes over `in` (which it closes), on two threads.
inline std::string RunCodes(std::FILE* in, int (*close)(std::FILE*) = std::fclose) {
  std::FILE* out = TempStream();
  std::FILE* err = TempStream();
  BatchStreams streams;
  streams.input = in;
  streams.inputName = "<stdin>";
  streams.output = out;
  streams.errors = err;
  BatchOptions options;
  options.codes = true;
  options.jobs = 2;
  EXPECT_EQ(RunBatch(options, streams), kExitAllAccepted);
  std::string output(std::size_t{4} << 20, '\0');
  std::rewind(out);
  output.resize(std::fread(output.data(), 1, output.size(), out));
  close(in);
  std::fclose(out);
  std::fclose(err);
  return output;
}

// Each row's `synop` by its station and time, from the output of a run.
inline std::map<std::string, std::string> SynopByRow(const std::string& output) {
  std::map<std::string, std::string> synop;
  std::size_t at = output.find('\n') + 1;  // after the header
  while (at < output.size()) {
    const std::size_t end = output.find('\n', at);
    const std::string line = output.substr(at, end - at);
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
      const std::size_t comma = line.find(',', from);
      cells.push_back(line.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    synop[cells.front() + " " + cells[14]] = cells[cells.size() - 3];
    at = end + 1;
  }
  return synop;
}

}  // namespace zl::batch::testing
