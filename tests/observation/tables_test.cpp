// The psychrometric tables: their cells against the observation core's own Apply,
// the empty cells, the ice side of the wet bulb, a published value, and the layout of
// the printable pages and of the CSV.

#include "observation/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fields.h"
#include "fields/fixed_text.h"
#include "formulas/pressure.h"
#include "observation/coded_groups.h"
#include "observation/observation_core.h"
#include "observation/tables_file.h"
#include "observation/observation_texts.h"

namespace zl {
namespace {

// 13 December 2026, 14:05:09 local (UTC + 3:30).
constexpr ClockInstant kClock{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};

// A high station: 1190.8 m, 35°41′ N, where 880 hPa passes the Apply's plausibility
// check of QFE for every dry bulb the samples use.
TablesRequest HighStation(ScreenVentilation ventilation, std::string_view pressure = "880") {
  TablesRequest request;
  request.stationName = "Tehran Mehrabad";
  request.elevation = 1190.8F;
  request.ventilation = ventilation;
  EXPECT_TRUE(ReadTablesPressure(pressure, request.stationPressure));
  return request;
}

std::string Tenths(int tenths) {
  FixedText<5> text;
  WriteFields(text.span(), ParseLayout("F5.1"), {static_cast<float>(tenths) / 10.0F});
  return text.str();
}

// What an Apply shows for dry bulb and wet bulb typed in tenths, mode T_w and QFE.
ObservationOutcome ApplyCell(const TablesRequest& request, std::string_view pressureText,
                             int dryBulbTenths, int wetBulbTenths) {
  const std::string dry = Tenths(dryBulbTenths);
  const std::string wet = Tenths(wetBulbTenths);
  const std::string name = request.stationName.str();
  FixedText<6> elevation;
  WriteFields(elevation.span(), ParseLayout("F6.1"), {request.elevation});
  ObservationRequest apply;
  const std::vector<std::string_view> typed = {name, elevation.view(), "35", "41", "51", "19",
                                               "",   dry,              wet,  "",   pressureText};
  std::copy(typed.begin(), typed.end(), apply.typed.begin());
  SavedCaptions& captions = apply.records.captions;
  captions.ventilationCaption = request.ventilation == ScreenVentilation::Ventilated
                                    ? kVentilatedCaption
                                    : kNotVentilatedCaption;
  captions.tablesCaption = kDiscardTablesCaption;
  captions.reportCaption = kDiscardReportCaption;
  captions.humidityLabel = kWetBulbLabel;
  captions.barometerLabel = kQfeLabel;
  apply.modes.humidity = HumidityElement::T_w;
  apply.modes.barometer = BarometerMode::QFE;
  apply.modes.ventilation = request.ventilation;
  apply.modes.saveReport = false;
  apply.clock = kClock;
  apply.showDateTime = false;
  ObservationOutcome outcome;
  ApplyObservation(apply, outcome);
  return outcome;
}

std::string WindowText(const ObservationOutcome& outcome, ShownField field) {
  const ShownText& text = outcome.result[field];
  return text.shown ? std::string(text.text()) : std::string("(not shown)");
}

std::string Written61(float value) {
  FixedText<6> text;
  WriteFields(text.span(), ParseLayout("F6.1"), {value});
  return text.str();
}

std::string WholePercentOf(float relativeHumidity) {
  FixedText<4> text;
  WriteFields(text.span(), ParseLayout("F4.0"), {relativeHumidity});
  return std::string(WithoutTrailingBlanks(text.view().substr(0, 3)));
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string()
                                         : std::string(WithoutTrailingBlanks(text.substr(first)));
}

// The CSV lines (without their CR LF) keyed by "dry,wet".
std::vector<std::string> CsvLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < csv.size()) {
    const std::size_t end = csv.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a CSV line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

const std::string* CsvLineOf(const std::vector<std::string>& lines, int dry, int wet) {
  const std::string key = Trimmed(Tenths(dry)) + "," + Trimmed(Tenths(wet)) + ",";
  for (const std::string& line : lines) {
    if (line.starts_with(key)) return &line;
  }
  return nullptr;
}

// The lines of each page (without their CR LF).
std::vector<std::vector<std::string>> PagesOf(const std::string& text) {
  std::vector<std::vector<std::string>> pages;
  std::size_t pageStart = 0;
  while (pageStart < text.size()) {
    std::size_t pageEnd = text.find('\f', pageStart);
    if (pageEnd == std::string::npos) pageEnd = text.size();
    std::vector<std::string>& lines = pages.emplace_back();
    for (std::size_t at = pageStart; at < pageEnd;) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    pageStart = pageEnd + 1;
  }
  return pages;
}

// A grid page (the card, relative humidity, dew point): six header lines (the title
// in the fourth), then blocks, each of column headings, a rule and rows labelled with
// their dry bulb at both ends (" -10.0 |" and " | -10.0"), a blank line between
// blocks. A cell's value ends one character before the cell does; that character is
// the iced mark or a blank.
constexpr std::size_t kGridHeadingLine = 6;
constexpr std::size_t kLabelWidth = 8;
constexpr char kIced = 'i';

bool IsHeading(std::string_view line) { return line.starts_with("     T |"); }
bool IsGridRow(std::string_view line) {
  return line.size() > kLabelWidth && line.substr(6, 2) == " |" && !IsHeading(line);
}

// The tenths of a number printed in a column heading or a row label.
int TenthsIn(std::string_view printed) {
  return static_cast<int>(std::lround(std::strtof(std::string(printed).c_str(), nullptr) * 10.0F));
}

// The printed cells of one dry bulb's row in the grid pages whose title begins with
// `title`, keyed by the depression in tenths, as printed (without blanks and without
// the iced mark).
std::map<int, std::string> PrintedRow(const std::string& text, std::string_view title,
                                      std::size_t cellWidth, int dryBulbTenths) {
  std::map<int, std::string> cells;
  const std::string label = Written61(static_cast<float>(dryBulbTenths) / 10.0F) + " |";
  for (const std::vector<std::string>& lines : PagesOf(text)) {
    if (lines.size() < kGridHeadingLine + 2 || !lines[3].starts_with(title)) continue;
    std::string heading;
    for (const std::string& line : lines) {
      if (IsHeading(line)) heading = line;
      if (!line.starts_with(label)) continue;
      for (std::size_t at = kLabelWidth; at + cellWidth + kLabelWidth <= heading.size();
           at += cellWidth) {
        const int tenths = TenthsIn(heading.substr(at, cellWidth));
        std::string cell = Trimmed(line.substr(at, cellWidth));
        if (cell.ends_with(kIced)) cell.pop_back();
        cells[tenths] = cell;
      }
    }
  }
  return cells;
}

struct Sample {
  const char* what;
  ScreenVentilation ventilation;
  int dryBulbTenths;
};

class TablesAgainstApply : public ::testing::TestWithParam<Sample> {};

// Every cell of a grid row and of a detail block equals what the window shows for the
// same typed dry bulb, wet bulb and pressure, at the table's precision; a cell that the
// Apply rejects is empty in both tables and absent from the CSV.
TEST_P(TablesAgainstApply, EveryCellOfTheRowIsTheWindowsText) {
  const Sample sample = GetParam();
  const TablesRequest request = HighStation(sample.ventilation);
  const PsychrometricTables tables = ComputeTables(request);
  std::string csv;
  WriteTablesCsv(tables, csv);
  const std::vector<std::string> lines = CsvLines(csv);
  std::string text;
  WriteTablesText(tables, text);
  const std::map<int, std::string> printedPercent =
      PrintedRow(text, "Relative humidity", 5, sample.dryBulbTenths);
  const std::map<int, std::string> printedDewPoint =
      PrintedRow(text, "Dew point", 7, sample.dryBulbTenths);

  const int row = (sample.dryBulbTenths - kGridLowestDryBulbTenths) / kGridDryBulbStepTenths;
  ASSERT_EQ(tables.GridCell(row, 0).dryBulbTenths, sample.dryBulbTenths);
  int values = 0;
  int empties = 0;
  for (int column = 0; column < tables.gridColumns; ++column) {
    const TableCell& cell = tables.GridCell(row, column);
    const int wet = sample.dryBulbTenths - column * kGridDepressionStepTenths;
    ASSERT_EQ(cell.wetBulbTenths, wet);
    const ObservationOutcome outcome = ApplyCell(request, "880", sample.dryBulbTenths, wet);
    SCOPED_TRACE(Tenths(sample.dryBulbTenths) + " / " + Tenths(wet));
    const int depression = column * kGridDepressionStepTenths;
    // A page whose cells are all empty is left out: then the cell is printed nowhere.
    const std::string percentCell =
        printedPercent.contains(depression) ? printedPercent.at(depression) : "";
    const std::string dewPointCell =
        printedDewPoint.contains(depression) ? printedDewPoint.at(depression) : "";
    if (!outcome.Accepted()) {
      EXPECT_EQ(Trimmed(outcome.message.view()),
                Trimmed(NoConvergenceMessage(HumidityElement::T_w, BarometerMode::QFE)));
      EXPECT_TRUE(cell.Empty());
      EXPECT_EQ(percentCell, "");
      EXPECT_EQ(dewPointCell, "");
      EXPECT_EQ(CsvLineOf(lines, sample.dryBulbTenths, wet), nullptr);
      ++empties;
      continue;
    }
    ASSERT_FALSE(cell.Empty());
    ++values;
    // Whole per cent from the value the window shows to a tenth; the dew point as shown.
    const float shown = outcome.records.computed.humidity.relativeHumidity;
    EXPECT_EQ(WholePercentOf(cell.humidity.relativeHumidity), WholePercentOf(shown));
    EXPECT_EQ(percentCell, Trimmed(WholePercentOf(shown)));
    EXPECT_EQ(dewPointCell, Trimmed(WindowText(outcome, ShownField::OtherHumidity1)));
    EXPECT_NEAR(std::stof(WholePercentOf(cell.humidity.relativeHumidity)),
                std::stof(WindowText(outcome, ShownField::OtherHumidity2)), 0.55F);
    EXPECT_EQ(Written61(cell.humidity.dewPoint), WindowText(outcome, ShownField::OtherHumidity1));
    const std::string* line = CsvLineOf(lines, sample.dryBulbTenths, wet);
    ASSERT_NE(line, nullptr);
    std::string expected = Trimmed(Tenths(sample.dryBulbTenths));
    expected += ',';
    expected += Trimmed(Tenths(wet));
    for (const ShownField control : {ShownField::VapourPressure, ShownField::OtherHumidity2, ShownField::OtherHumidity1,
                              ShownField::SaturationDeficit}) {
      expected += ',';
      expected += Trimmed(WindowText(outcome, control));
    }
    expected += ",880.0,";
    expected +=
        sample.ventilation == ScreenVentilation::Ventilated ? "ventilated" : "not ventilated";
    EXPECT_EQ(*line, expected);
  }
  EXPECT_GT(values, 5);
  EXPECT_GT(empties, 0) << "the row reaches the wet bulbs the window rejects";

  // The detail block of the same whole degree, row by row.
  if (sample.dryBulbTenths % 10 != 0) return;
  const DetailBlock& block = tables.detail[static_cast<std::size_t>(
      sample.dryBulbTenths / 10 - kDetailLowestDryBulb)];
  ASSERT_EQ(block.dryBulb * 10, sample.dryBulbTenths);
  ASSERT_FALSE(block.rows.empty());
  for (const TableCell& cell : block.rows) {
    const ObservationOutcome outcome =
        ApplyCell(request, "880", sample.dryBulbTenths, cell.wetBulbTenths);
    SCOPED_TRACE(Tenths(sample.dryBulbTenths) + " / " + Tenths(cell.wetBulbTenths));
    ASSERT_EQ(outcome.Accepted(), !cell.Empty());
    if (cell.Empty()) continue;
    const std::string* line = CsvLineOf(lines, sample.dryBulbTenths, cell.wetBulbTenths);
    ASSERT_NE(line, nullptr);
    std::string shown;
    for (const ShownField control : {ShownField::VapourPressure, ShownField::OtherHumidity2, ShownField::OtherHumidity1,
                              ShownField::SaturationDeficit}) {
      shown += ',';
      shown += Trimmed(WindowText(outcome, control));
    }
    shown += ',';
    EXPECT_NE(line->find(shown), std::string::npos) << *line;
  }
  // The block ends at its last wet bulb with a value: one tenth lower is rejected.
  const int below = block.rows.back().wetBulbTenths - 1;
  EXPECT_FALSE(ApplyCell(request, "880", sample.dryBulbTenths, below).Accepted());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TablesAgainstApply,
    ::testing::Values(Sample{"warm", ScreenVentilation::NotVentilated, 200},
                      Sample{"warm_ventilated", ScreenVentilation::Ventilated, 200},
                      Sample{"hot_half_degree", ScreenVentilation::NotVentilated, 375},
                      Sample{"ice", ScreenVentilation::NotVentilated, -50},
                      Sample{"ice_ventilated", ScreenVentilation::Ventilated, -100},
                      Sample{"across_zero", ScreenVentilation::NotVentilated, 60}),
    [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.what); });

// Every relative humidity cell of the table equals the 29UUU group that an Apply of
// the same dry bulb, wet bulb and pressure sends: both are rounded once, by one rule,
// from the computed value (the group in whole per cent, WMO-No. 306 FM 12 section 5).
TEST(Tables, EveryRelativeHumidityCellIsThe29UUUGroupOfTheSameObservation) {
  const TablesRequest request = HighStation(ScreenVentilation::NotVentilated);
  const PsychrometricTables tables = ComputeTables(request);
  std::string text;
  WriteTablesText(tables, text);
  StationCodes codes;
  codes.nationalSection = true;
  int compared = 0;
  for (int row = 0; row < tables.gridRows; ++row) {
    const int dry = tables.GridCell(row, 0).dryBulbTenths;
    const std::map<int, std::string> printed = PrintedRow(text, "Relative humidity", 5, dry);
    for (int column = 0; column < tables.gridColumns; ++column) {
      const TableCell& cell = tables.GridCell(row, column);
      if (cell.Empty()) continue;
      const int depression = column * kGridDepressionStepTenths;
      const ObservationOutcome outcome = ApplyCell(request, "880", dry, cell.wetBulbTenths);
      ASSERT_TRUE(outcome.Accepted());
      const std::string group =
          MakeCodedGroups(outcome.result, CodedValuesOf(outcome.records), codes, std::nullopt)
              .synop555.substr(10);
      ASSERT_TRUE(printed.contains(depression)) << dry << " / " << cell.wetBulbTenths;
      const std::string& shown = printed.at(depression);
      if (group == "29///") {
        EXPECT_GT(std::stoi(shown), 100) << dry << " / " << cell.wetBulbTenths;
      } else {
        EXPECT_EQ(std::stoi(shown), std::stoi(group.substr(2)))
            << dry << " / " << cell.wetBulbTenths << ": shown " << WindowText(outcome, ShownField::OtherHumidity2);
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 7000);
}

// Near 0 °C the wet bulb changes sides: at 0.0 the water curve and coefficient give no
// vapour pressure, one tenth lower the ice curve and its smaller coefficient give one.
// The table keeps going past such an empty cell, as the window does.
TEST(Tables, TheIceSideOfTheWetBulbHasValuesAfterEmptyWaterCells) {
  TablesRequest request = HighStation(ScreenVentilation::NotVentilated);
  ASSERT_TRUE(ReadTablesPressure("1013", request.stationPressure));
  EXPECT_TRUE(ComputeTableCell(request, 80, 0).Empty());
  EXPECT_TRUE(ComputeTableCell(request, 80, 1).Empty());
  EXPECT_FALSE(ComputeTableCell(request, 80, -1).Empty());
  const PsychrometricTables tables = ComputeTables(request);
  const DetailBlock& eight = tables.detail[static_cast<std::size_t>(8 - kDetailLowestDryBulb)];
  const auto at = [&eight](int wet) {
    return std::find_if(eight.rows.begin(), eight.rows.end(),
                        [wet](const TableCell& c) { return c.wetBulbTenths == wet; });
  };
  ASSERT_NE(at(0), eight.rows.end());
  EXPECT_TRUE(at(0)->Empty());
  ASSERT_NE(at(-1), eight.rows.end());
  EXPECT_FALSE(at(-1)->Empty());
  // The window agrees on both sides (a station at sea level, where 1013 hPa is plausible).
  TablesRequest seaLevel = request;
  seaLevel.elevation = 0.0F;
  EXPECT_FALSE(ApplyCell(seaLevel, "1013", 80, 0).Accepted());
  EXPECT_TRUE(ApplyCell(seaLevel, "1013", 80, -1).Accepted());

  // The page header names both coefficients of the screen.
  std::string text;
  WriteTablesText(tables, text);
  EXPECT_NE(text.find("A = 0.000799/C (water)  0.00072/C (ice, Tw < 0 C)"), std::string::npos);
  const PsychrometricTables ventilated = ComputeTables(HighStation(ScreenVentilation::Ventilated));
  WriteTablesText(ventilated, text);
  EXPECT_NE(text.find("Screen ventilated       A = 0.000666612/C (water)  0.000573286/C (ice"),
            std::string::npos);
}

// FAO Irrigation and Drainage Paper No. 56 (Allen, Pereira, Raes, Smith: Crop
// evapotranspiration, FAO, Rome 1998), chapter 3, Example 5: a ventilated (Asmann)
// psychrometer at 87.9 kPa reads a dry bulb of 25.6 °C and a wet bulb of 19.5 °C; the
// actual vapour pressure is 1.91 kPa.
TEST(Tables, AgreesWithThePublishedVentilatedPsychrometerExample) {
  TablesRequest request = HighStation(ScreenVentilation::Ventilated, "879");
  const TableCell cell = ComputeTableCell(request, 256, 195);
  ASSERT_FALSE(cell.Empty());
  FixedText<6> shown;
  WriteFields(shown.span(), ParseLayout("F6.2"), {cell.humidity.vapourPressure});
  EXPECT_EQ(shown, " 19.07");
  EXPECT_NEAR(cell.humidity.vapourPressure, 19.1F, 0.05F);
}

TEST(Tables, ThePressureIsReadAsThePressureFieldReadsIt) {
  struct Case {
    const char* typed;
    bool accepted;
    float pressure;
  };
  for (const Case& c : {Case{"880", true, 880.0F}, Case{" 879.6", true, 879.6F},
                        Case{"500", true, 500.0F}, Case{"1060", true, 1060.0F},
                        Case{"499.9", false, 0.0F}, Case{"1060.1", false, 0.0F},
                        Case{"", false, 0.0F}, Case{"88O", false, 0.0F},
                        Case{"1013.25", true, 1013.2F}}) {
    float pressure = 0.0F;
    EXPECT_EQ(ReadTablesPressure(c.typed, pressure), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(pressure, c.pressure) << c.typed;
    }
  }
  EXPECT_EQ(WholeHectopascalText(879.6F), "  880.");
  float read = 0.0F;
  ASSERT_TRUE(ReadTablesPressure(WholeHectopascalText(1012.4F).view(), read));
  EXPECT_EQ(read, 1012.0F);
}

// The pages: at most 80 characters a line, every line ended by CR LF, a form feed
// before each page but the first, each page's header with its number, at most 64
// lines a page.
TEST(Tables, PagesArePrintable) {
  const PsychrometricTables tables = ComputeTables(HighStation(ScreenVentilation::NotVentilated));
  std::string text;
  const int pages = WriteTablesText(tables, text);
  ASSERT_GT(pages, 3);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), pages - 1);
  ASSERT_TRUE(text.ends_with("\r\n"));

  int page = 0;
  int linesOnPage = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string_view line(text.data() + start, end - start);
    start = end + 2;
    if (page == 0 || line.starts_with('\f')) {
      if (line.starts_with('\f')) line.remove_prefix(1);
      EXPECT_LE(linesOnPage, kTablesPageLines) << "page " << page;
      ++page;
      linesOnPage = 0;
      FixedText<4> number;
      WriteFields(number.span(), ParseLayout("I4"), {static_cast<std::int32_t>(page)});
      EXPECT_TRUE(line.starts_with("Zephra_Lund psychrometric tables")) << line;
      EXPECT_TRUE(line.ends_with(std::string("Page") + number.str())) << line;
    }
    ++linesOnPage;
    EXPECT_LE(line.size(), kTablesPageWidth) << line;
    EXPECT_EQ(line.find_first_of("\r\n\f\t"), std::string_view::npos) << line;
  }
  EXPECT_LE(linesOnPage, kTablesPageLines);
  EXPECT_EQ(page, pages);
}

// The first page is the station card: relative humidity in whole per cent by whole
// degrees of dry bulb and depression, one page of at most 80 columns and 64 lines.
TEST(Tables, TheFirstPageIsTheStationCardAsPrinted) {
  struct Case {
    const char* name;
    const char* golden;
    const char* station;
    float elevation;
    const char* pressure;
  };
  for (const Case& c : {Case{"high station, 880 hPa", "tables_card_880.txt", "Tehran Mehrabad",
                             1190.8F, "880"},
                        Case{"sea level, 1013.2 hPa", "tables_card_1013.txt",
                             "Tessavar Synoptic", 0.0F, "1013.2"}}) {
    SCOPED_TRACE(c.name);
    TablesRequest request = HighStation(ScreenVentilation::NotVentilated, c.pressure);
    request.stationName = c.station;
    request.elevation = c.elevation;
    std::string text;
    WriteTablesText(ComputeTables(request), text);
    std::ifstream golden(std::filesystem::path(ZL_TEST_DATA_DIR) / c.golden, std::ios::binary);
    ASSERT_TRUE(golden.good());
    const std::string expected{std::istreambuf_iterator<char>(golden),
                               std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.substr(0, text.find('\f')), expected);
  }
}

// Every value printed for a wet bulb below 0 C carries the iced mark and no other
// does: on the card and both grids (wet bulb: the row's dry bulb less the column's
// depression) and in the detail table (its Tw column). Every grid row ends with its
// dry bulb again, and the card's cells are the relative humidity grid's.
TEST(Tables, IcedWetBulbsAreMarkedAndRowsEndWithTheirDryBulb) {
  for (const char* pressure : {"880", "1013"}) {
    SCOPED_TRACE(pressure);
    std::string text;
    WriteTablesText(ComputeTables(HighStation(ScreenVentilation::NotVentilated, pressure)), text);
    int marked = 0;
    int unmarked = 0;
    const auto check = [&](std::string_view what, int wetBulbTenths, char mark) {
      EXPECT_EQ(mark == kIced, wetBulbTenths < 0) << what << " wet bulb " << wetBulbTenths;
      EXPECT_TRUE(mark == kIced || mark == ' ') << what;
      ++(mark == kIced ? marked : unmarked);
    };
    for (const std::vector<std::string>& lines : PagesOf(text)) {
      ASSERT_GT(lines.size(), kGridHeadingLine + 2);
      const std::string& title = lines[3];
      if (title.starts_with("Detail")) {
        EXPECT_NE(lines[4].find("U and Td over water"), std::string::npos);
        for (std::size_t index = kGridHeadingLine + 2; index < lines.size(); ++index) {
          for (const std::size_t start : {std::size_t{0}, std::size_t{42}}) {
            if (lines[index].size() <= start + 7) continue;
            const std::string side = lines[index].substr(start, 36);
            if (side.starts_with("Dry bulb")) continue;
            check(side, TenthsIn(side.substr(0, 6)), side[6]);
          }
        }
        continue;
      }
      const bool card = title.starts_with("Station card");
      const std::size_t cellWidth = title.starts_with("Dew point") ? 7 : 5;
      EXPECT_NE(title.find(" over water"), std::string::npos) << title;
      ASSERT_TRUE(IsHeading(lines[kGridHeadingLine])) << lines[kGridHeadingLine];
      std::string heading;
      for (std::size_t index = kGridHeadingLine; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        if (IsHeading(line)) {
          heading = line;
          EXPECT_TRUE(heading.ends_with(" |     T")) << heading;
        }
        if (!IsGridRow(line)) continue;
        ASSERT_EQ(line.size(), heading.size()) << line;
        const std::string left = line.substr(0, kLabelWidth);
        EXPECT_EQ(" |" + left.substr(0, 6), line.substr(line.size() - kLabelWidth)) << line;
        const int dry = TenthsIn(left.substr(0, 6));
        const std::map<int, std::string> grid =
            card ? PrintedRow(text, "Relative humidity", 5, dry) : std::map<int, std::string>();
        for (std::size_t at = kLabelWidth; at + cellWidth + kLabelWidth <= line.size();
             at += cellWidth) {
          const std::string cell = line.substr(at, cellWidth);
          const int depression = TenthsIn(heading.substr(at, cellWidth));
          if (Trimmed(cell).empty()) continue;
          check(line, dry - depression, cell.back());
          if (card) {
            std::string value = Trimmed(cell);
            if (value.ends_with(kIced)) value.pop_back();
            EXPECT_EQ(grid.at(depression), value) << line;
          }
        }
      }
    }
    EXPECT_GT(marked, 1000);
    EXPECT_GT(unmarked, 1000);
  }
}

// No page is less than a third full but the last of its table: a grid page prints
// only the rows with a value in its band of columns, and a band of few rows shares
// its page with the next, so at least a third of its lines are printed and at least
// a third of the cells of its rows hold a value; a detail page prints at least a third
// of its lines.
TEST(Tables, EveryPageButATablesLastIsAtLeastAThirdFull) {
  for (const char* pressure : {"880", "1013"}) {
    std::string text;
    const int pages =
        WriteTablesText(ComputeTables(HighStation(ScreenVentilation::NotVentilated, pressure)),
                        text);
    const std::vector<std::vector<std::string>> all = PagesOf(text);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(pages));
    for (std::size_t page = 0; page + 1 < all.size(); ++page) {
      const std::vector<std::string>& lines = all[page];
      if (all[page + 1][3] != lines[3]) continue;  // the last page of its table
      SCOPED_TRACE(std::string(pressure) + " hPa, page " + std::to_string(page + 1));
      EXPECT_GE(3 * lines.size(), static_cast<std::size_t>(kTablesPageLines));
      if (lines[3].starts_with("Detail")) continue;
      const std::size_t cellWidth = lines[3].starts_with("Dew point") ? 7 : 5;
      std::size_t cells = 0;
      std::size_t values = 0;
      for (const std::string& line : lines) {
        if (!IsGridRow(line)) continue;
        for (std::size_t at = kLabelWidth; at + cellWidth + kLabelWidth <= line.size();
             at += cellWidth) {
          ++cells;
          values += Trimmed(line.substr(at, cellWidth)).empty() ? 0 : 1;
        }
      }
      EXPECT_GE(3 * values, cells) << values << " values in " << cells << " cells";
    }
  }
}

// A grid page whose cells are all empty is left out, and so are rows no wet bulb of
// which has a value: the last column of the grid has a value somewhere.
TEST(Tables, TheGridEndsAtItsLastValue) {
  const PsychrometricTables tables = ComputeTables(HighStation(ScreenVentilation::NotVentilated));
  const int last = tables.gridColumns - 1;
  bool anyInLast = false;
  for (int row = 0; row < tables.gridRows; ++row) {
    anyInLast = anyInLast || !tables.GridCell(row, last).Empty();
  }
  EXPECT_TRUE(anyInLast);
  // One column further every row is rejected.
  const int hottest = tables.gridRows - 1;
  EXPECT_TRUE(ComputeTableCell(tables.request, kGridHighestDryBulbTenths,
                               kGridHighestDryBulbTenths - (last + 1) * kGridDepressionStepTenths)
                  .Empty());
  EXPECT_FALSE(tables.GridCell(hottest, last).Empty());
  EXPECT_GT(tables.CellCount(), 20000U);
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

TEST(WindowTables, ThePressureIsTheLastAcceptedQfeOrTheExpectedOne) {
  StationRecord station;
  station.latitudeDegrees = 35;
  station.latitudeMinutes = 41;
  station.elevation = 1190.8F;
  float pressure = 0.0F;
  ASSERT_TRUE(WindowTablesPressure(station, 879.6F, pressure));
  EXPECT_EQ(pressure, 880.0F);
  ASSERT_TRUE(WindowTablesPressure(station, 1012.4F, pressure));
  EXPECT_EQ(pressure, 1012.0F);
  // Before any accepted Apply: the expected pressure at 1190.8 m and 15 C, whole hPa.
  ASSERT_TRUE(WindowTablesPressure(station, NotAvailable, pressure));
  EXPECT_EQ(pressure, std::round(ExpectedStationPressure(35, 41, 1190.8F, 15.0F)));
  EXPECT_NEAR(pressure, 880.0F, 10.0F);
  station.elevation = 0.0F;
  ASSERT_TRUE(WindowTablesPressure(station, NotAvailable, pressure));
  EXPECT_EQ(pressure, 1013.0F);
  // A pressure that rounds to one the pressure field does not take.
  EXPECT_FALSE(WindowTablesPressure(station, 499.4F, pressure));
  EXPECT_TRUE(WindowTablesPressure(station, 499.5F, pressure));
}

TEST(WindowTables, TheDialogSaysWhatWasWrittenAndWhereOrWhyNot) {
  TablesRequest request;
  request.stationPressure = 880.0F;
  TablesFilesOutcome written;
  written.written = true;
  written.pages = 103;
  TablesDialogText text = DescribeTablesOutcome(written, request, "/home/obs/ZEPHRA_LUND");
  EXPECT_EQ(text[0], "Written: ZEPHRA_LUND.TB (103 pages) and ZEPHRA_LUND.TB.csv");
  EXPECT_EQ(text[1], "Folder: /home/obs/ZEPHRA_LUND");
  EXPECT_EQ(text[2], "Station pressure  880 hPa, screen not ventilated");

  request.ventilation = ScreenVentilation::Ventilated;
  const std::string deep = "/srv/" + std::string(80, 'd') + "/ZEPHRA_LUND";
  text = DescribeTablesOutcome(written, request, deep);
  EXPECT_EQ(text[1].size(), kTablesDialogLineWidth);
  EXPECT_TRUE(text[1].starts_with("Folder: ...")) << text[1];
  EXPECT_TRUE(text[1].ends_with("ddd/ZEPHRA_LUND")) << text[1];
  EXPECT_EQ(text[2], "Station pressure  880 hPa, screen ventilated");

  TablesFilesOutcome failed;
  failed.failedPath = "/home/obs/ZEPHRA_LUND/ZEPHRA_LUND.TB.csv";
  failed.error = "a folder of that name is in the way";
  text = DescribeTablesOutcome(failed, request, "/home/obs/ZEPHRA_LUND");
  EXPECT_EQ(text[0], "Not written: ZEPHRA_LUND.TB.csv");
  EXPECT_EQ(text[1], "Reason: a folder of that name is in the way");
  EXPECT_EQ(text[2], "The earlier tables files are as they were.");
  for (const std::string& line : text) EXPECT_LE(line.size(), kTablesDialogLineWidth);
}

}  // namespace
}  // namespace zl
