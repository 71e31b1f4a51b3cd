// zephra_lund_batch against the window: the worked observations, a fresh window per
// row (a row run after many others gives exactly what a newly opened window gives,
// report included), malformed input and the exit statuses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "columns.h"
#include "csv.h"
#include "dialog/dialog.h"
#include "fields/windows_1256.h"
#include "observation/observation.h"
#include "observed_at.h"
#include "resources/control_ids.h"
#include "shell/shell.h"
#include "shell/station_file.h"
#include "temp_stream.h"
#include "tendency_cases.h"
#include "window/handlers.h"

namespace zl::batch {
namespace {

const std::string kDataDir = ZL_TEST_DATA_DIR;

std::string ReadWhole(std::FILE* file) { return TempStreamText(file); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The program as main() runs it, with `input` on standard input.
CliRun RunCli(std::vector<std::string> arguments, const std::string& input = "") {
  std::FILE* in = TempStream();
  std::FILE* out = TempStream();
  std::FILE* err = TempStream();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  arguments.insert(arguments.begin(), "zephra_lund_batch");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  CliRun run;
  run.status = BatchMain(static_cast<int>(argv.size()), argv.data(), in, out, err);
  std::fflush(out);
  std::fflush(err);
  run.out = ReadWhole(out);
  run.err = ReadWhole(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return run;
}

// The output CSV as one map from column name to text per row.
std::vector<std::map<std::string, std::string>> ParseOutput(const std::string& text) {
  std::FILE* file = TempStream();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  CsvReader reader = MakeCsvReader(file);
  CsvRecord record;
  std::vector<std::string> names;
  std::vector<std::map<std::string, std::string>> rows;
  while (ReadCsvRecord(reader, record) == CsvRead::Record) {
    EXPECT_EQ(record.problem.kind, CsvProblemKind::None);
    if (names.empty()) {
      for (std::size_t i = 0; i < record.StoredCount(); ++i) names.emplace_back(record.Field(i));
      continue;
    }
    EXPECT_EQ(record.fieldCount, names.size());
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < record.StoredCount() && i < names.size(); ++i) {
      row[names[i]] = std::string(record.Field(i));
    }
    rows.push_back(row);
  }
  std::fclose(file);
  return rows;
}

// The summary line that ends a run stopped before its first row.
const std::string kNoRowRun =
    "zephra_lund_batch: <stdin>: 0 rows read, 0 accepted, 0 rejected, 0 skipped, "
    "0 reports appended\n";

const std::string kHeader =
    "location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,humidity_element,"
    "humidity,barometer_mode,barometer_temperature,pressure,ventilated,observed_at\n";

TEST(BatchTool, WorkedObservationsGiveTheWindowsTexts) {
  const CliRun run = RunCli({kDataDir + "/worked.csv"});
  ASSERT_EQ(run.status, kExitAllAccepted) << run.err;
  EXPECT_EQ(run.err, "");
  const auto rows = ParseOutput(run.out);
  ASSERT_EQ(rows.size(), 5U);
  const std::map<std::string, std::string> worked = {
      {"barometer_correction", ""}, {"station_pressure", ""},
      {"qnh_hpa", "1004.7"},        {"qnh_inhg", " 29.67"},
      {"qff", "1005.0"},            {"h850_sgpm", "1424.7"},
      {"h850_metres", "1426.3"},    {"other_humidity_1", "  10.9"},
      {"other_humidity_2", "  55.7"}, {"vapour_pressure", " 13.02"},
      {"specific_humidity", "   8.1"}, {"absolute_humidity", "   9.6"},
      {"mixing_ratio", "  8.16"},   {"virtual_temperature", " 21.44"},
      {"air_density", "1.1885"},    {"dew_point_depression", "   9.1"},
      {"frost_point", "******"},    {"saturation_deficit", " 10.34"},
      {"gravity", "979.79"},        {"message", ""},
      // The inputs in their display forms.
      {"elevation", "   0.0"},      {"t12", " 12.0"},
      {"dry_bulb", " 20.0"},        {"humidity", " 15.0"},
      {"pressure", "1005.0"},       {"barometer_temperature", ""},
  };
  for (const auto& [column, text] : worked) {
    EXPECT_EQ(rows[0].at(column), text) << column;
  }
  // The same with T At 12 Hours Previous blank: QFF and both heights not available.
  for (const auto& [column, text] : worked) {
    const bool missing = column == "qff" || column == "h850_sgpm" || column == "h850_metres";
    const std::string expected = column == "t12" ? "" : missing ? "******" : text;
    EXPECT_EQ(rows[1].at(column), expected) << column;
  }
  // RH typed: the computed wet bulb in 8 characters replaces the relative humidity.
  EXPECT_EQ(rows[2].at("other_humidity_2").size(), 8U);
  // T_dew typed: the computed wet bulb replaces the dew point; mode None shows the
  // expected station pressure and leaves the correction unwritten.
  EXPECT_EQ(rows[3].at("other_humidity_1").size(), 8U);
  EXPECT_EQ(rows[3].at("barometer_correction"), "");
  EXPECT_NE(rows[3].at("station_pressure"), "");
  // Below 0 C a frost point is given.
  EXPECT_NE(rows[4].at("frost_point"), "******");
  // The whole output, byte for byte, as kept with the end-to-end test.
  EXPECT_EQ(run.out, ReadFile(kDataDir + "/worked.expected.csv"));
}

// One observation, typed into a brand-new window built here as start-up builds it.
struct Observation {
  const char* location;
  const char* elevation;
  const char* latDeg;
  const char* latMin;
  const char* lonDeg;
  const char* lonMin;
  const char* t12;
  const char* dryBulb;
  HumidityElement element;
  const char* humidity;
  BarometerMode mode;
  const char* barometerTemperature;
  const char* pressure;
  bool ventilated;
};

constexpr const char* kObservedAt = "2004-11-22T14:05:33+03:30";

struct WindowTexts {
  std::vector<std::string> inputs;   // the eleven fields
  std::vector<std::string> outputs;  // the nineteen
  std::string message;
};

const int kInputFields[] = {IDC_LOCATION,       IDC_ELEVATION,       IDC_LATITUDE_DEGREES,
                            IDC_LATITUDE_MINUTES, IDC_LONGITUDE_DEGREES, IDC_LONGITUDE_MINUTES,
                            IDC_T_12H_PREVIOUS, IDC_DRY_BULB,        IDC_HUMIDITY_VALUE,
                            IDC_BAROMETER_TEMPERATURE, IDC_PRESSURE_READING};

// `whileShown` looks at the window after the Apply, before it is released.
WindowTexts RunInFreshWindow(const Observation& o, const std::string& reportPath,
                             const std::function<void(const DialogRecord&)>& whileShown = {}) {
  ClockInstant instant{};
  std::string why;
  EXPECT_TRUE(ParseObservedAt(kObservedAt, instant, why));
  ProgramState state;
  state.seams.beep = [](int, int) {};
  state.seams.readClock = [instant]() { return instant; };
  state.seams.reportPath = reportPath;
  DialogRecord window;
  InitDialog(IDD_MAIN_WINDOW, window);
  SetHandler(window, IDD_MAIN_WINDOW, MainWindowHandler);
  state.dateTime = BuildDateTimeLines(instant);
  ShowDateTimeLines(window, state.dateTime);
  for (const int control : kOptionControls) {
    SetHandler(window, control, [&state](DialogRecord& r, int id, DialogEvent event) {
      OptionsHandler(r, id, event, state);
    });
  }
  ReadSavedCaptions(window, state.captions);
  SetHandler(window, IDC_APPLY, [&state](DialogRecord& r, int id, DialogEvent event) {
    ApplyHandler(r, id, event, state);
  });
  ShowModeless(window, 1);

  // The observer clicks every mode button of the row, even those already in force.
  const int humidityButton = o.element == HumidityElement::T_w  ? IDC_WET_BULB_MODE
                             : o.element == HumidityElement::RH ? IDC_RH_MODE
                                                                : IDC_DEW_POINT_MODE;
  const int barometerButton = o.mode == BarometerMode::B_t   ? IDC_BAROMETER_MODE
                              : o.mode == BarometerMode::QFE ? IDC_QFE_MODE
                                                             : IDC_NO_BAROMETER_MODE;
  ClickControl(window, humidityButton);
  ClickControl(window, barometerButton);
  if (o.ventilated) ClickControl(window, IDC_VENTILATION_TOGGLE);
  ClickControl(window, IDC_REPORT_TOGGLE);
  const char* typed[] = {o.location, o.elevation, o.latDeg,   o.latMin,
                         o.lonDeg,   o.lonMin,    o.t12,      o.dryBulb,
                         o.humidity, o.barometerTemperature, o.pressure};
  for (std::size_t i = 0; i < std::size(kInputFields); ++i) {
    if (IsControlEnabled(window, kInputFields[i])) SetControlText(window, kInputFields[i], typed[i]);
  }
  ClickControl(window, IDC_APPLY);

  WindowTexts texts;
  for (const int control : kInputFields) texts.inputs.push_back(GetControlText(window, control));
  for (const OutputColumnInfo& info : OutputColumns()) {
    texts.outputs.push_back(state.message.IsBlank() ? GetControlText(window, info.controlId)
                                                    : std::string());
  }
  const std::string_view message = state.message.view();
  texts.message = std::string(message.substr(0, message.find_last_not_of(' ') + 1));
  if (state.message.IsBlank()) texts.message.clear();
  if (whileShown) whileShown(window);
  ReleaseDialog(window);
  HeadlessShownDialogs().clear();
  return texts;
}

std::string CsvLine(const Observation& o) {
  std::string line;
  const auto field = [&line](std::string_view text) {
    if (!line.empty()) line.push_back(',');
    AppendCsvField(line, text);
  };
  field(o.location);
  field(o.elevation);
  field(o.latDeg);
  field(o.latMin);
  field(o.lonDeg);
  field(o.lonMin);
  field(o.t12);
  field(o.dryBulb);
  field(ElementName(o.element));
  field(o.humidity);
  field(ModeName(o.mode));
  field(o.barometerTemperature);
  field(o.pressure);
  field(o.ventilated ? "yes" : "no");
  field(kObservedAt);
  return line + "\n";
}

TEST(BatchTool, EveryRowGivesWhatAFreshWindowGivesReportIncluded) {
  using E = HumidityElement;
  using M = BarometerMode;
  // An order in which anything carried over from an earlier row would show: a
  // correction before a QFE row, a wet bulb before a dew point, a failure in the
  // middle, ventilation on and off, a long name cut to 24 characters, and modes met
  // again with empty cells.
  const Observation rows[] = {
      {"Tehran", "1190.8", "35", "41", "51", "19", "12", "20", E::RH, "50", M::B_t, "20", "880",
       true},
      {"Worked Station", "0", "35", "41", "51", "19", "12.0", "20.0", E::T_w, "15.0", M::QFE, "",
       "1005.0", false},
      {"Tehran", "1190.8", "35", "41", "51", "19", "", "20", E::T_dew, "5", M::None, "20", "880",
       true},
      {"Bad Dew", "0", "35", "41", "51", "19", "12", "20", E::T_dew, "21", M::QFE, "", "1005",
       false},
      {"A name much longer than twenty-four", "0", "35", "41", "51", "19", "12", "-25.3",
       E::T_w, "-26", M::B_t, "5", "1013", false},
      {"No Converge", "0", "35", "41", "51", "19", "12", "20", E::T_w, "6", M::None, "", "",
       false},
      {"Worked Station", "0", "35", "41", "51", "19", "12.0", "20.0", E::T_w, "15.0", M::QFE,
       "", "1005.0", false},
      // Modes met before, with cells left empty: nothing of the earlier rows may show.
      {"Worked Station", "0", "35", "41", "51", "19", "", "20.0", E::T_w, "15.0", M::QFE, "",
       "1005.0", false},
      {"Tehran", "1190.8", "35", "41", "51", "19", "12", "20", E::RH, "", M::B_t, "20", "880",
       true},
  };
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zl_batch_fresh_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string batchReport = (dir / "batch.ou").string();
  const std::string windowReport = (dir / "window.ou").string();

  std::string csv = kHeader;
  for (const Observation& o : rows) csv += CsvLine(o);
  const CliRun run = RunCli({"--report", batchReport, "-"}, csv);
  EXPECT_EQ(run.status, kExitSomeRejected) << run.err;
  const auto output = ParseOutput(run.out);
  ASSERT_EQ(output.size(), std::size(rows));

  std::size_t accepted = 0;
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const WindowTexts fresh = RunInFreshWindow(rows[r], windowReport);
    const auto& batch = output[r];
    const std::vector<std::string> inputNames = {
        "location", "elevation", "lat_deg",  "lat_min", "lon_deg", "lon_min",
        "t12",      "dry_bulb",  "humidity", "barometer_temperature", "pressure"};
    for (std::size_t i = 0; i < inputNames.size(); ++i) {
      EXPECT_EQ(batch.at(inputNames[i]), fresh.inputs[i]) << "row " << r << " " << inputNames[i];
    }
    for (std::size_t i = 0; i < kOutputColumnCount; ++i) {
      EXPECT_EQ(batch.at(std::string(OutputColumns()[i].name)), fresh.outputs[i])
          << "row " << r << " " << OutputColumns()[i].name;
    }
    EXPECT_EQ(batch.at("message"), fresh.message) << "row " << r;
    // Dew point, wet bulb and relative humidity each in one column whatever the
    // element: the window's field that holds it in this mode, or the observer's own.
    const auto windowOutput = [&fresh](std::string_view name) {
      for (std::size_t i = 0; i < kOutputColumnCount; ++i) {
        if (OutputColumns()[i].name == name) return fresh.outputs[i];
      }
      return std::string("no such column");
    };
    const std::string own = fresh.message.empty() ? fresh.inputs[8] : "";
    const std::string other1 = windowOutput("other_humidity_1");
    const std::string other2 = windowOutput("other_humidity_2");
    const std::array<std::string, 3> expected =
        rows[r].element == E::T_w  ? std::array<std::string, 3>{other1, own, other2}
        : rows[r].element == E::RH ? std::array<std::string, 3>{other1, other2, own}
                                   : std::array<std::string, 3>{own, other1, other2};
    EXPECT_EQ(batch.at("dew_point"), expected[0]) << "row " << r;
    EXPECT_EQ(batch.at("wet_bulb"), expected[1]) << "row " << r;
    EXPECT_EQ(batch.at("relative_humidity"), expected[2]) << "row " << r;
    if (fresh.message.empty()) {
      for (const char* name : {"dew_point", "wet_bulb", "relative_humidity"}) {
        EXPECT_NE(batch.at(name), "") << "row " << r << " " << name;
      }
    }
    if (fresh.message.empty()) ++accepted;
  }
  EXPECT_EQ(accepted, 6U);
  EXPECT_EQ(output[7].at("qff"), "******");
  EXPECT_EQ(output[8].at("message"), "Error : Check Input Data ( Relative Humidity     )");
  // Cut to 24 characters; the trailing blank never reaches the screen.
  EXPECT_EQ(output[4].at("location"), "A name much longer than");
  EXPECT_EQ(output[4].at("dry_bulb"), "-25.3");
  EXPECT_EQ(output[3].at("message"), "Error : Check Input Data ( Dew Point Temperature )");

  const std::string batchBytes = ReadFile(batchReport);
  EXPECT_EQ(batchBytes, ReadFile(windowReport));
  // Six reports of 31 lines, each line ended by CR LF, with the observed date.
  std::size_t lines = 0;
  for (std::size_t at = batchBytes.find("\r\n"); at != std::string::npos;
       at = batchBytes.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 6U * 31U);
  EXPECT_NE(batchBytes.find("22 November    2004"), std::string::npos);
  EXPECT_NE(batchBytes.find("02 Azar        1383"), std::string::npos);
  EXPECT_NE(batchBytes.find("Time (Local) 14:05 -3:30 , UTC : (10:35)"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// The window's cases of the tendency rule, as rows: this station's row nearest to
// 3 hours before the observation (13:35 UTC, QFE 1005.0), of two as near the later row
// in the input, whatever the order of the rows and wherever the observation's row
// stands among them; the groups the window gives.
TEST(BatchTool, TheTendencyFollowsTheWindowsRuleWhateverTheOrderOfTheRows) {
  const auto observedAt = [](std::int64_t minutesBefore) {
    // 13:35 UTC on 13 December 2026 is 17:05 at UTC + 3:30.
    const int local = 3 * 1440 + 17 * 60 + 5 - static_cast<int>(minutesBefore);
    char text[64];
    std::snprintf(text, sizeof text, "2026-12-%02dT%02d:%02d:00+03:30", 10 + local / 1440,
                  local % 1440 / 60, local % 60);
    return std::string(text);
  };
  for (const worked::TendencyCase& c : worked::TendencyCases()) {
    SCOPED_TRACE(c.what);
    std::string csv = kHeader;
    std::vector<worked::EarlierObservation> rows = c.earlier;
    const std::size_t observation = rows.size() - c.rowsAfter;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(observation),
                {0, "1005.0", worked::kHere});
    for (const worked::EarlierObservation& row : rows) {
      const std::string mode = *row.qfe == '\0' ? "None" : "QFE";
      csv += std::string(row.location) + ",0,35,41,51,19,12.0,20.0,T_w,15.0," + mode + ",," +
             row.qfe + ",no," + observedAt(row.minutesBefore) + "\n";
    }
    const CliRun run = RunCli({"--codes", "-"}, csv);
    ASSERT_EQ(run.status, kExitAllAccepted) << run.err;
    const auto out = ParseOutput(run.out);
    ASSERT_EQ(out.size(), rows.size());
    const std::string& synop = out[observation].at("synop");
    EXPECT_EQ(synop.substr(synop.size() - 5), c.group) << synop;
  }
}

TEST(BatchTool, StationFileFillsTheLeftOutColumns) {
  const std::string csv =
      "dry_bulb,t12,humidity_element,humidity,barometer_mode,barometer_temperature,pressure,"
      "ventilated\n"
      "20,12,T_w,15,QFE,,1005,no\n";
  const CliRun run = RunCli({"--station", kDataDir + "/station.in"}, csv);
  ASSERT_EQ(run.status, kExitAllAccepted) << run.err;
  const auto rows = ParseOutput(run.out);
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].at("location"), "Worked Station");
  EXPECT_EQ(rows[0].at("elevation"), "   0.0");
  EXPECT_EQ(rows[0].at("lat_min"), "41");
  EXPECT_EQ(rows[0].at("qnh_hpa"), "1004.7");
  EXPECT_EQ(rows[0].at("gravity"), "979.79");
  // An empty station cell keeps the file's value; a typed one replaces it.
  const std::string withColumns =
      "location,lat_deg,dry_bulb,t12,humidity_element,humidity,barometer_mode,"
      "barometer_temperature,pressure,ventilated\n"
      ",,20,12,T_w,15,QFE,,1005,no\n"
      "Elsewhere,20,20,12,T_w,15,QFE,,1005,no\n";
  const CliRun second = RunCli({"--station=" + kDataDir + "/station.in"}, withColumns);
  EXPECT_EQ(second.status, kExitSomeRejected);
  const auto rows2 = ParseOutput(second.out);
  ASSERT_EQ(rows2.size(), 2U);
  EXPECT_EQ(rows2[0].at("location"), "Worked Station");
  EXPECT_EQ(rows2[0].at("message"), "");
  EXPECT_EQ(rows2[1].at("location"), "Elsewhere");
  EXPECT_EQ(rows2[1].at("lat_deg"), "20");
  EXPECT_EQ(rows2[1].at("message"), "Error : Check Input Data ( Latitude )");
}

// A Persian station name: the CSV's UTF-8 goes in, the report holds it in Windows-1256
// one byte a letter, and the output gives it back as UTF-8; a name longer than 24
// letters is cut at a letter, so the output stays UTF-8.
TEST(BatchTool, APersianNameRoundTripsAsUtf8) {
  const std::string utf8 =  // "Mehrabad Tehran"
      "\xD9\x85\xD9\x87\xD8\xB1\xD8\xA2\xD8\xA8\xD8\xA7\xD8\xAF "
      "\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86";
  const std::string in1256 = "\xE3\xE5\xD1\xC2\xC8\xC7\xCF \xCA\xE5\xD1\xC7\xE4";
  const std::string farsiYeh = "\xD9\x85\xDB\x8C\xD9\x86\xD8\xA7\xD8\xA8";  // U+06CC
  const std::string arabicYeh = "\xD9\x85\xD9\x8A\xD9\x86\xD8\xA7\xD8\xA8";  // U+064A
  const std::string rest = ",0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,2004-11-22T14:05:33+03:30\n";
  const std::string reportPath =
      (std::filesystem::temp_directory_path() /
       ("zl_batch_persian_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
          .string();
  std::filesystem::remove(reportPath);
  const CliRun run = RunCli({"--report", reportPath},
                            kHeader + utf8 + rest + utf8 + " " + utf8 + rest + farsiYeh + rest);
  ASSERT_EQ(run.status, kExitAllAccepted) << run.err;
  const auto rows = ParseOutput(run.out);
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0].at("location"), utf8);
  // 27 letters: the first 24, "Mehrabad Tehran Mehrabad T", cut after a whole letter.
  EXPECT_EQ(rows[1].at("location"), utf8 + " " + utf8.substr(0, 19));
  EXPECT_EQ(rows[2].at("location"), arabicYeh);
  EXPECT_EQ(ClassifyUtf8(run.out), Utf8Kind::Utf8);
  const std::string report = ReadFile(reportPath);
  std::filesystem::remove(reportPath);
  // The report's location line: 24 bytes of the name, then the columns as ever.
  EXPECT_NE(report.find("Location " + in1256 + std::string(11, ' ')), std::string::npos);
  EXPECT_NE(report.find("Location " + in1256 + " " + in1256.substr(0, 10)), std::string::npos);
  EXPECT_EQ(report.find("\xD9"), std::string::npos);  // no UTF-8 in it
}

// The rule of every typed number, the same in the window and in the batch tool: the
// blanks around a number are not part of it, the rest is read whole or refused. A
// refused number gives the field's own message in the window, with the reason in the
// message line's tooltip and the focus on the field; in a comma-separated file the
// batch tool refuses the cell as malformed with its line, column and what to write.
TEST(TypedNumberRule, TheWindowAndTheBatchToolReadATypedNumberAlike) {
  struct Case {
    const char* name;
    int control;            // the field typed into
    const char* typed;
    const char* shown;      // accepted: the field's text afterwards
    const char* reason;     // refused: the reason the window gives
    const char* batchWhat;  // refused: what the batch tool says of the cell
  };
  const Case cases[] = {
      {"decimal comma", IDC_DRY_BULB, "31,8", nullptr, "a decimal comma: write 31.8",
       "\"31,8\" has a decimal comma, which a comma-separated file cannot hold: write 31.8, or "
       "save the file separated by semicolons"},
      {"decimal comma of a wet bulb", IDC_HUMIDITY_VALUE, "16,4", nullptr,
       "a decimal comma: write 16.4",
       "\"16,4\" has a decimal comma, which a comma-separated file cannot hold: write 16.4, or "
       "save the file separated by semicolons"},
      {"two commas", IDC_DRY_BULB, "3,1,8", nullptr,
       "commas in the number: write it with one decimal point and no comma",
       "\"3,1,8\" has a decimal comma, which a comma-separated file cannot hold: write it with "
       "a decimal point, or save the file separated by semicolons"},
      {"comma and point", IDC_PRESSURE_READING, "1,005.0", nullptr,
       "a thousands comma: write 1005.0",
       "\"1,005.0\" holds both a decimal comma and a decimal point: write the number with one "
       "mark"},
      {"blank inside", IDC_PRESSURE_READING, "100 5", nullptr,
       "a blank inside the number: write 1005", "a blank inside the number: write 1005"},
      {"leading blanks", IDC_DRY_BULB, "  20.5", " 20.5", nullptr, nullptr},
      {"trailing blanks", IDC_DRY_BULB, "20.5   ", " 20.5", nullptr, nullptr},
      {"blanks both sides", IDC_PRESSURE_READING, "   1005.0  ", "1005.0", nullptr, nullptr},
      {"one too many below zero", IDC_DRY_BULB, "-12.39", nullptr,
       "-12.39 has more digits than the field takes: write -12.4",
       "-12.39 has more digits than the field takes: write -12.4"},
      {"one too many below zero, a half", IDC_DRY_BULB, "-12.35", nullptr,
       "-12.35 has more digits than the field takes: write -12.4",
       "-12.35 has more digits than the field takes: write -12.4"},
      {"one too many above zero, a half", IDC_DRY_BULB, "+12.35", nullptr,
       "+12.35 has more digits than the field takes: write 12.4",
       "+12.35 has more digits than the field takes: write 12.4"},
      {"one too many in the pressure", IDC_PRESSURE_READING, "1005.25", nullptr,
       "1005.25 has more digits than the field takes: write 1005.3",
       "1005.25 has more digits than the field takes: write 1005.3"},
      {"one too many in whole minutes", IDC_LATITUDE_MINUTES, "041", nullptr,
       "041 has more digits than the field takes: write 41",
       "041 has more digits than the field takes: write 41"},
      {"too many for any rounding", IDC_ELEVATION, "1234567", nullptr,
       "1234567 has more characters than the field takes: write at most 6 characters",
       "1234567 has more characters than the field takes: write at most 6 characters"},
      {"exactly the width below zero", IDC_T_12H_PREVIOUS, "-12.3", "-12.3", nullptr, nullptr},
      {"exactly the width above zero", IDC_DRY_BULB, "+22.3", " 22.3", nullptr, nullptr},
      {"exactly the width of the pressure", IDC_PRESSURE_READING, "1005.2", "1005.2", nullptr,
       nullptr},
  };
  const auto typedInto = [](Observation& o, int control) -> const char*& {
    switch (control) {
      case IDC_ELEVATION: return o.elevation;
      case IDC_T_12H_PREVIOUS: return o.t12;
      case IDC_LATITUDE_MINUTES: return o.latMin;
      case IDC_HUMIDITY_VALUE: return o.humidity;
      case IDC_PRESSURE_READING: return o.pressure;
      default: return o.dryBulb;
    }
  };
  const std::map<int, std::string> columnOf = {
      {IDC_ELEVATION, "elevation"},     {IDC_LATITUDE_MINUTES, "lat_min"},
      {IDC_T_12H_PREVIOUS, "t12"},
      {IDC_DRY_BULB, "dry_bulb"},       {IDC_HUMIDITY_VALUE, "humidity"},
      {IDC_PRESSURE_READING, "pressure"}};
  const std::string report =
      (std::filesystem::temp_directory_path() / ("zl_typed_" + std::to_string(::getpid())))
          .string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Observation o = {"W", "0", "35", "41", "51", "19", "12", "20", HumidityElement::T_w, "15",
                     BarometerMode::QFE, "", "1005", false};
    typedInto(o, c.control) = c.typed;
    // The window: the field's own message, the focus on it, the reason in the tooltip.
    std::filesystem::remove(report);
    const WindowTexts window = RunInFreshWindow(o, report, [&](const DialogRecord& shown) {
      if (c.reason == nullptr) return;
      EXPECT_EQ(FocusedControl(shown), c.control);
      EXPECT_EQ(GetControlTooltip(shown, IDC_MESSAGE_LINE), c.reason);
    });
    const std::size_t field = static_cast<std::size_t>(
        std::find(std::begin(kInputFields), std::end(kInputFields), c.control) -
        std::begin(kInputFields));
    // The batch tool, the same row in a comma-separated file.
    const CliRun run = RunCli({}, kHeader + CsvLine(o));
    const auto rows = ParseOutput(run.out);
    ASSERT_EQ(rows.size(), 1U);
    if (c.reason == nullptr) {
      EXPECT_EQ(window.message, "");
      EXPECT_EQ(window.inputs[field], c.shown);
      EXPECT_EQ(rows[0].at("message"), "");
      EXPECT_EQ(rows[0].at(columnOf.at(c.control)), c.shown);
      continue;
    }
    EXPECT_EQ(window.message.rfind("Error : Check Input Data (", 0), 0U) << window.message;
    EXPECT_FALSE(std::filesystem::exists(report)) << "nothing appended";
    EXPECT_EQ(rows[0].at("message"),
              "Malformed input: line 2, column " + columnOf.at(c.control) + ": " + c.batchWhat);
    // The cell comes back as it was given.
    EXPECT_EQ(rows[0].at(columnOf.at(c.control)), c.typed);
  }
  // The station file's degree lines ("LATITUDE       35,41") are no typed numbers: read
  // as before, and the rows that take the station from the file are accepted.
  const std::optional<StationRecord> station = ReadStationFile(kDataDir + "/station.in");
  ASSERT_TRUE(station.has_value());
  EXPECT_EQ(station->latitudeDegrees * 100 + station->latitudeMinutes, 3541);
  EXPECT_EQ(station->longitudeDegrees * 100 + station->longitudeMinutes, 5119);
}

TEST(BatchTool, MalformedRowsAreReportedAndTheRunGoesOn) {
  struct Case {
    std::string row;
    std::string stderrPart;
  };
  const std::string good = "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,\n";
  const Case cases[] = {
      {"W,0,35,41,51,19,12,20,Tw,15,QFE,,1005,no,\n",
       "line 3, column humidity_element: unknown element \"Tw\""},
      {"W,0,35,41,51,19,12,20,T_w,15,QNH,,1005,no,\n",
       "line 3, column barometer_mode: unknown mode \"QNH\""},
      {"W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,maybe,\n",
       "line 3, column ventilated: unknown value \"maybe\""},
      {"W,0,35,41,51,19,12,20,T_w,15,QFE,,1005\n",
       "line 3, column ventilated: missing: the row has 13 fields where the header has 15"},
      {"W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,,x\n",
       "line 3, column #16: extra: the row has 16 fields"},
      {"W,0,35,41,51,19,12,\"20\"x,T_w,15,QFE,,1005,no,\n",
       "line 3, column dry_bulb: broken quote"},
      {"W,0,35,41,51,19,12,2\"0,T_w,15,QFE,,1005,no,\n", "line 3, column dry_bulb: broken quote"},
      {"W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,2004-11-22T14:05:33\n",
       "line 3, column observed_at: \"2004-11-22T14:05:33\": has no UTC offset"},
      {"W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,2004-11-22T14:05:33+18:00\n",
       "line 3, column observed_at: \"2004-11-22T14:05:33+18:00\": UTC offset +18:00 out of "
       "range (at most 14:00 either way)"},
      {"\"W\tX\",0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,\n",
       "line 3, column location: holds a control character"},
      // A letter that Windows-1256 lacks (a-macron), bytes that are no UTF-8 (a
      // Windows-1256 file saved as it is), Persian digits in a number.
      {"Tall\xC4\x81,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,\n",
       "line 3, column location: character 5 is U+0101, which Windows-1256, the code page "
       "of the window's texts, lacks"},
      {"\xE3\xE5\xD1,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,\n",
       "line 3, column location: character 1 is not UTF-8; save the file as UTF-8"},
      {"W,0,35,41,51,19,12,\xDB\xB2\xDB\xB0,T_w,15,QFE,,1005,no,\n",
       "line 3, column dry_bulb: character 1 is U+06F2"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli({}, kHeader + good + c.row + good);
    EXPECT_EQ(run.status, kExitSomeRejected) << c.row;
    EXPECT_NE(run.err.find("zephra_lund_batch: <stdin>: " + c.stderrPart), std::string::npos)
        << c.row << "\nstderr: " << run.err;
    const auto rows = ParseOutput(run.out);
    ASSERT_EQ(rows.size(), 3U) << c.row;
    EXPECT_EQ(rows[0].at("message"), "");
    EXPECT_EQ(rows[2].at("message"), "");
    EXPECT_EQ(rows[2].at("qnh_hpa"), "1004.7");
    EXPECT_EQ(rows[1].at("message").rfind("Malformed input: line 3, column ", 0), 0U)
        << rows[1].at("message");
    EXPECT_EQ(rows[1].at("qnh_hpa"), "");
  }
  // An unclosed quote swallows the rest of the input into the one row it reports.
  const CliRun open = RunCli({}, kHeader + good + "W,0,35,41,51,19,12,\"20,T_w\n" + good);
  EXPECT_EQ(open.status, kExitSomeRejected);
  EXPECT_NE(open.err.find("line 3, column dry_bulb: broken quote: the quoted field is not closed"),
            std::string::npos)
      << open.err;
}

TEST(BatchTool, ExitStatuses) {
  const std::string good = "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,\n";
  const std::string rejected = "W,0,35,41,51,19,12,20,T_w,15,QFE,,1100,no,\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string stderrPart;
    // The summary line that ends standard error of a run that rejected a row or whose
    // status is not 0; empty: none (a run of accepted rows, or a wrong command line,
    // which runs nothing).
    std::string summary = {};
  };
  const std::string noRow = "0 rows read, 0 accepted, 0 rejected, 0 skipped, 0 reports appended\n";
  const std::string stdinNoRow = "zephra_lund_batch: <stdin>: " + noRow;
  const Case cases[] = {
      {{}, kHeader + good + good, kExitAllAccepted, ""},
      {{"-"}, kHeader + good + rejected, kExitSomeRejected, "",
       "zephra_lund_batch: <stdin>: 2 rows read, 1 accepted, 1 rejected, 0 skipped, "
       "0 reports appended\n"},
      {{}, kHeader, kExitAllAccepted, ""},
      {{}, "", kExitUsageOrIo, "<stdin>: no header row", stdinNoRow},
      {{}, "location,wet_bulb\n" + good, kExitUsageOrIo,
       "line 1, column 2 \"wet_bulb\": unknown column", stdinNoRow},
      {{}, "dry_bulb,dry_bulb\n", kExitUsageOrIo, "given twice", stdinNoRow},
      {{}, "dry_bulb\n20\n", kExitUsageOrIo,
       "line 1, column \"location\": missing (or give --station FILE)", stdinNoRow},
      {{"--bogus"}, kHeader, kExitUsageOrIo, "unknown option --bogus"},
      {{"a.csv", "b.csv"}, kHeader, kExitUsageOrIo, "more than one FILE"},
      {{"--station"}, kHeader, kExitUsageOrIo, "--station needs a FILE"},
      {{"/nonexistent/in.csv"}, "", kExitUsageOrIo, "/nonexistent/in.csv: No such file",
       "zephra_lund_batch: /nonexistent/in.csv: " + noRow},
      {{"--station", "/nonexistent/station.in"}, kHeader, kExitUsageOrIo,
       "station file /nonexistent/station.in: cannot be opened: No such file or directory",
       stdinNoRow},
      {{"--report", "/nonexistent/dir/report.ou"}, kHeader, kExitUsageOrIo,
       "report file /nonexistent/dir/report.ou", stdinNoRow},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status) << c.input << "\n" << run.err;
    if (!c.stderrPart.empty()) {
      EXPECT_NE(run.err.find(c.stderrPart), std::string::npos) << run.err;
    }
    if (c.summary.empty()) {
      EXPECT_EQ(run.err.find(" rows read, "), std::string::npos) << run.err;
    } else {
      ASSERT_GE(run.err.size(), c.summary.size()) << run.err;
      EXPECT_EQ(run.err.substr(run.err.size() - c.summary.size()), c.summary);
    }
  }
}

// The bytes of UTF-8 `text` as UTF-16 LE (characters below U+0800 only).
std::string Utf16LE(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned cp = static_cast<unsigned char>(text[at]);
    if (cp >= 0xC0) cp = ((cp & 0x1FU) << 6) | (static_cast<unsigned char>(text[++at]) & 0x3FU);
    out.push_back(static_cast<char>(cp & 0xFFU));
    out.push_back(static_cast<char>(cp >> 8));
  }
  return out;
}

// The same in big-endian order.
std::string Utf16BE(std::string_view text) {
  std::string out = Utf16LE(text);
  for (std::size_t at = 0; at + 1 < out.size(); at += 2) std::swap(out[at], out[at + 1]);
  return out;
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

TEST(BatchTool, ReadsFilesAsSpreadsheetsSaveThemAndAnswersInTheirForm) {
  // One observation; "20.5" is its dry bulb. Its output as a comma-separated file
  // gives it is what every other form must give, in that form.
  const std::string row =
      "W\xC3\xA9rked Station,0,35,41,51,19,12.0,20.5,T_w,15.0,QFE,,1005.0,no,"
      "2004-11-22T14:05:33+03:30\n";
  const CliRun plain = RunCli({}, kHeader + row);
  ASSERT_EQ(plain.status, kExitAllAccepted) << plain.err;
  const std::size_t headerEnd = plain.out.find('\n') + 1;
  const std::string outHeader = plain.out.substr(0, headerEnd);
  const std::string outRow = plain.out.substr(headerEnd);
  // Semicolons, and in a semicolon file decimal commas (the row has no comma of its own).
  const std::string semicolonHeader = Replaced(kHeader, ',', ';');
  const std::string semicolonRow = Replaced(Replaced(row, ',', ';'), '.', ',');
  const std::string semicolonOut =
      Replaced(outHeader, ',', ';') + Replaced(Replaced(outRow, ',', ';'), '.', ',');
  const std::string tabHeader = Replaced(kHeader, ',', '\t');
  const std::string withCrLf = [&] {
    std::string text;
    for (const char c : kHeader + row + row) {
      if (c == '\n') text.push_back('\r');
      text.push_back(c);
    }
    return text;
  }();

  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string output;  // the whole standard output
    std::string errorPart;  // in standard error; empty: standard error empty
  };
  const Case cases[] = {
      {"comma, quoted decimal comma", {},
       kHeader + "W\xC3\xA9rked Station,0,35,41,51,19,12.0,\"20,5\",T_w,15.0,QFE,,1005.0,no,"
                 "2004-11-22T14:05:33+03:30\n",
       kExitSomeRejected,
       outHeader +
           "W\xC3\xA9rked Station,0,35,41,51,19,12.0,\"20,5\",T_w,15.0,QFE,,1005.0,no,"
           "2004-11-22T14:05:33+03:30,,,,,,,,,,,,,,,,,,,,,,,\"Malformed input: line 2, column "
           "dry_bulb: \"\"20,5\"\" has a decimal comma, which a comma-separated file cannot "
           "hold: write 20.5, or save the file separated by semicolons\"\n",
       "line 2, column dry_bulb: \"20,5\" has a decimal comma"},
      {"semicolons, decimal commas, CR LF, empty rows at the end", {},
       semicolonHeader + semicolonRow + ";;;;;;;;;;;;;;\r\n;;;;;;;;;;;;;;\r\n", kExitAllAccepted,
       semicolonOut, "2 rows with every cell empty skipped (the first at line 3)"},
      {"semicolons, a number with both marks", {},
       semicolonHeader + "Station;0;35;41;51;19;12,0;2.0,5;T_w;15,0;QFE;;1005,0;no;\n",
       kExitSomeRejected, "",
       "holds both a decimal comma and a decimal point"},
      {"tabs, UTF-16 LE with its mark", {},
       "\xFF\xFE" + Utf16LE(tabHeader + Replaced(row, ',', '\t')), kExitAllAccepted,
       "\xFF\xFE" + Utf16LE(Replaced(plain.out, ',', '\t')), ""},
      {"tabs, UTF-16 LE, decimal commas", {},
       "\xFF\xFE" + Utf16LE(tabHeader + Replaced(Replaced(row, ',', '\t'), '.', ',')),
       kExitAllAccepted,
       "\xFF\xFE" + Utf16LE(Replaced(outHeader, ',', '\t') +
                             Replaced(Replaced(outRow, ',', '\t'), '.', ',')),
       ""},
      {"commas, UTF-16 LE without a mark", {"-"}, Utf16LE(kHeader + row), kExitAllAccepted,
       Utf16LE(plain.out), ""},
      {"tabs, UTF-16 BE without a mark, CR LF", {},
       Utf16BE(Replaced(withCrLf, ',', '\t')), kExitAllAccepted,
       Utf16BE(Replaced(plain.out + outRow, ',', '\t')), ""},
      {"semicolons, UTF-16 LE without a mark, decimal commas, CR LF", {},
       Utf16LE(Replaced(Replaced(withCrLf, ',', ';'), '.', ',')), kExitAllAccepted,
       Utf16LE(semicolonOut + Replaced(Replaced(outRow, ',', ';'), '.', ',')), ""},
      {"UTF-16 LE without a mark, an odd last byte", {}, Utf16LE(kHeader + row) + "x",
       kExitSomeRejected, "",
       "line 3, column location: character 1 is U+FFFD, which Windows-1256"},
      {"UTF-8, a NUL byte in a column name", {},
       "loca" + std::string(1, '\0') + "tion" + kHeader.substr(8) + row, kExitUsageOrIo, "",
       "line 1, column 1 \"loca\\x00tion\": unknown column\n"},
      {"UTF-8, a NUL byte in a cell", {},
       kHeader + row + "Sta" + std::string(1, '\0') + "tion" + row.substr(row.find(',')),
       kExitSomeRejected,
       plain.out + "Sta" + std::string(1, '\0') + "tion" +
           row.substr(row.find(','), row.size() - row.find(',') - 1) +
           ",,,,,,,,,,,,,,,,,,,,,,,\"Malformed input: line 3, column location: holds a control "
           "character (tab, line end, ...), which no window field can hold\"\n",
       "line 3, column location: holds a control character"},
      {"UTF-8, one byte", {}, "l", kExitUsageOrIo, "",
       "line 1, column 1 \"l\": unknown column\n"},
      {"UTF-8, two bytes, one of them NUL", {}, "l" + std::string(1, '\0'), kExitUsageOrIo, "",
       "line 1, column 1 \"l\\x00\": unknown column\n"},
      {"UTF-8 with its mark", {}, "\xEF\xBB\xBF" + kHeader + row, kExitAllAccepted,
       "\xEF\xBB\xBF" + plain.out, ""},
      {"CR LF", {}, withCrLf, kExitAllAccepted, plain.out + outRow, ""},
      {"empty rows at the end", {}, kHeader + row + ",,,,,,,,,,,,,,\n\"\",,,,,,,,,,,,,,\n",
       kExitAllAccepted, plain.out, "2 rows with every cell empty skipped (the first at line 3)"},
      {"no separator fits", {}, "location|elevation\n", kExitUsageOrIo, "",
       "no known column name found with a comma, a semicolon or a tab as the separator"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    if (!c.output.empty()) {
      EXPECT_EQ(run.out, c.output) << c.name;
    }
    if (c.errorPart.empty()) {
      EXPECT_EQ(run.err, "") << c.name;
    } else {
      EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << c.name << "\n" << run.err;
    }
  }
}

// The output's decimal mark is that of the input's own numbers, the first number cell
// with a mark however far down, so that the spreadsheet that wrote a file reads its
// numbers back; a file with both marks in its number cells is refused before any row.
TEST(BatchTool, TakesTheDecimalMarkFromTheInputsOwnNumbers) {
  const std::string row =
      "W,0,35,41,51,19,12.0,20.5,T_w,15.0,QFE,,1005.0,no,2004-11-22T14:05:33+03:30\n";
  const std::string whole =  // no number with a mark
      "W,0,35,41,51,19,12,20,T_w,15,QFE,,1005,no,2004-11-22T14:05:33+03:30\n";
  const CliRun plain = RunCli({}, kHeader + row + whole);
  ASSERT_EQ(plain.status, kExitAllAccepted) << plain.err;
  const std::size_t headerEnd = plain.out.find('\n') + 1;
  const std::size_t rowEnd = plain.out.find('\n', headerEnd) + 1;
  const std::string outHeader = plain.out.substr(0, headerEnd);
  const std::string outRow = plain.out.substr(headerEnd, rowEnd - headerEnd);
  const std::string outWhole = plain.out.substr(rowEnd);

  // A semicolon file written with decimal points gets points back.
  const CliRun semicolons = RunCli({}, Replaced(kHeader + row, ',', ';'));
  EXPECT_EQ(semicolons.status, kExitAllAccepted) << semicolons.err;
  EXPECT_EQ(semicolons.out, Replaced(outHeader + outRow, ',', ';'));

  // A tab file whose first decimal comma comes at row 5,000, past the first chunk of
  // rows read: every row comes back with commas.
  std::string tabs = Replaced(kHeader, ',', '\t');
  std::string expected = Replaced(outHeader, ',', '\t');
  for (int line = 0; line < 4999; ++line) {
    tabs += Replaced(whole, ',', '\t');
    expected += Replaced(Replaced(outWhole, ',', '\t'), '.', ',');
  }
  tabs += Replaced(Replaced(row, ',', '\t'), '.', ',');
  expected += Replaced(Replaced(outRow, ',', '\t'), '.', ',');
  const CliRun tabbed = RunCli({}, tabs);
  EXPECT_EQ(tabbed.status, kExitAllAccepted) << tabbed.err;
  EXPECT_TRUE(tabbed.out == expected) << "the tab file's output differs";

  // Points in one row and commas in another: refused, naming the first line of each.
  const CliRun both =
      RunCli({}, Replaced(kHeader + whole + row, ',', ';') + Replaced(Replaced(row, ',', ';'), '.', ','));
  EXPECT_EQ(both.status, kExitUsageOrIo);
  EXPECT_EQ(both.out, "");
  EXPECT_NE(both.err.find("zephra_lund_batch: <stdin>: decimal points (the first at line 3) and "
                          "decimal commas (the first at line 4) in the number cells: no row was "
                          "run; save the file with one decimal mark\n"),
            std::string::npos)
      << both.err;

  // A refused cell comes back with its bytes as given, not through the mark's change.
  const CliRun refused = RunCli(
      {}, Replaced(kHeader, ',', ';') +
              "W;0;35;41;51;19;12,0;20,5;T_w;15,0;QFE;;1.005,0;no;2004-11-22T14:05:33+03:30\n");
  EXPECT_EQ(refused.status, kExitSomeRejected);
  EXPECT_NE(refused.out.find("W;0;35;41;51;19;12,0;20,5;T_w;15,0;QFE;;1.005,0;no;"),
            std::string::npos)
      << refused.out;
}

TEST(BatchTool, WritesTheNaTextForAValueNotAvailable) {
  // T At 12 Hours Previous left empty: QFF and both heights are not available.
  const std::string input =
      kHeader + "Worked Station,0,35,41,51,19,,20.0,T_w,15.0,QFE,,1005.0,no,\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string shown;
  };
  const Case cases[] = {{{}, "******"}, {{"--na", ""}, ""}, {{"--na=NA"}, "NA"},
                        {{"--na", "n,a"}, "n,a"}};
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.arguments, input);
    ASSERT_EQ(run.status, kExitAllAccepted) << run.err;
    const auto rows = ParseOutput(run.out);
    ASSERT_EQ(rows.size(), 1U);
    for (const char* column : {"qff", "h850_sgpm", "h850_metres", "frost_point"}) {
      EXPECT_EQ(rows[0].at(column), c.shown) << column;
    }
    EXPECT_EQ(rows[0].at("qnh_hpa"), "1004.7");
  }
  EXPECT_EQ(RunCli({"--na"}, input).status, kExitUsageOrIo);
}

// A station file the tool cannot use is refused with the cause line the window
// prints after "station file": which line fails which check, or what the path is.
TEST(BatchTool, AStationFileIsRefusedWithTheWindowsCause) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("zl_batch_station_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string good = ReadFile(kDataDir + "/station.in");
  std::string sixtyMinutes = good;
  sixtyMinutes.replace(sixtyMinutes.find("35,41"), 5, "35,60");
  struct Case {
    const char* what;
    std::string bytes;
    std::string cause;
  };
  const Case cases[] = {
      {"sixty minutes", sixtyMinutes, "line 8: the latitude minutes must be less than 60"},
      {"byte order mark", "\xEF\xBB\xBF" + good,
       "line 1: the file starts with a UTF-8 byte order mark; save it without one"},
      {"short", good.substr(0, good.find("ELEVATION")),
       "the file ends before line 6 (it needs 11 lines)"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "station.in").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    const CliRun run = RunCli({"--station", path}, kHeader);
    EXPECT_EQ(run.status, kExitUsageOrIo) << c.what;
    EXPECT_EQ(run.err, "zephra_lund_batch: station file " + path + ": " + c.cause + "\n" +
                           kNoRowRun)
        << c.what;
  }
  const CliRun folder = RunCli({"--station", dir.string()}, kHeader);
  EXPECT_EQ(folder.status, kExitUsageOrIo);
  EXPECT_EQ(folder.err,
            "zephra_lund_batch: station file " + dir.string() + ": is a folder\n" + kNoRowRun);
  std::filesystem::remove_all(dir);
}

TEST(BatchTool, HelpListsEveryColumnWithItsUnitAndAnExample) {
  const CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, kExitAllAccepted);
  EXPECT_EQ(run.out.rfind("Usage: zephra_lund_batch [OPTIONS] [FILE]\n", 0), 0U);
  for (const InputColumnInfo& info : InputColumns()) {
    EXPECT_NE(run.out.find("  " + std::string(info.name) + " "), std::string::npos) << info.name;
    EXPECT_NE(run.out.find(std::string(info.unit)), std::string::npos) << info.name;
  }
  for (const OutputColumnInfo& info : OutputColumns()) {
    EXPECT_NE(run.out.find("  " + std::string(info.name) + " "), std::string::npos) << info.name;
  }
  for (const HumidityColumnInfo& info : HumidityColumns()) {
    EXPECT_NE(run.out.find("  " + std::string(info.name) + " "), std::string::npos) << info.name;
  }
  // The example row of the help runs as it stands.
  const std::size_t example = run.out.find("Example input:\n");
  ASSERT_NE(example, std::string::npos);
  std::istringstream lines(run.out.substr(example));
  std::string line;
  std::getline(lines, line);
  std::string csv;
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) csv += line.substr(2) + "\n";
  const CliRun exampleRun = RunCli({}, csv);
  EXPECT_EQ(exampleRun.status, kExitAllAccepted) << exampleRun.out << exampleRun.err;
}

}  // namespace
}  // namespace zl::batch
