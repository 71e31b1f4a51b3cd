// Psychrometric tables: the cells through the same text forms and humidity
// computation as an Apply in modes T_w and QFE, the printable pages and the CSV.

#include "observation/tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fields.h"
#include "observation/coded_groups.h"
#include "observation/field_rules.h"

namespace zl {

namespace {

// The lowest wet bulb worth trying, in tenths: the lowest the humidity field takes
// for element T_w (above -60 C).
constexpr int kLowestWetBulbTenths = [] {
  const FieldRule& rule = HumidityRuleOf(HumidityElement::T_w);
  const int tenths = static_cast<int>(rule.low * 10.0F);
  return rule.lowOpen ? tenths + 1 : tenths;
}();
static_assert(kLowestWetBulbTenths == -599);

struct TablesLayouts {
  // A typed dry or wet bulb, read and shown as the window's temperature fields do.
  Layout f50 = ParseLayout(RuleOf(TypedField::DryBulb).readLayout);
  Layout f51 = ParseLayout(RuleOf(TypedField::DryBulb).displayLayout);
  // A typed pressure, read as the pressure field reads it; QFE to the whole hPa.
  Layout f60 = ParseLayout(RuleOf(TypedField::Pressure).readLayout);
  Layout f61 = ParseLayout("F6.1");   // dew point, relative humidity, depression
  Layout f62 = ParseLayout("F6.2");   // vapour pressure, saturation deficit
  Layout f71 = ParseLayout("F7.1");
  Layout f41 = ParseLayout("F4.1");   // a depression in the column headings
  Layout f119 = ParseLayout("F11.9");
  Layout page = ParseLayout("I4");
};

const TablesLayouts& Layouts() {
  static const TablesLayouts layouts;
  return layouts;
}

template <std::size_t N>
FixedText<N> Written(const Layout& layout, float value) {
  FixedText<N> text;
  WriteFields(text.span(), layout, {value});
  return text;
}

template <std::size_t N>
bool AllAsterisks(const FixedText<N>& text) {
  return std::all_of(text.chars.begin(), text.chars.end(), [](char c) { return c == '*'; });
}

// The texts the window shows for a cell (6 characters each), blanks where it has none.
struct CellTexts {
  FixedText<6> vapourPressure, relativeHumidity, dewPoint, saturationDeficit;
};

template <std::size_t N>
FixedText<N> OrBlank(const FixedText<N>& text) {
  return AllAsterisks(text) ? FixedText<N>() : text;
}

CellTexts TextsOf(const TableCell& cell) {
  CellTexts texts;
  if (cell.Empty()) return texts;
  const TablesLayouts& layouts = Layouts();
  const HumidityResult& h = cell.humidity;
  texts.vapourPressure = OrBlank(Written<6>(layouts.f62, h.vapourPressure));
  texts.relativeHumidity = OrBlank(Written<6>(layouts.f61, h.relativeHumidity));
  texts.dewPoint = OrBlank(Written<6>(layouts.f61, h.dewPoint));
  texts.saturationDeficit = OrBlank(Written<6>(layouts.f62, h.saturationDeficit));
  return texts;
}

// Relative humidity in whole per cent, right-aligned in 3 characters, rounded by the
// rule of the 29UUU group (WholePercent), so a table never disagrees with a group.
FixedText<3> WholePercentCell(float relativeHumidity) {
  const std::optional<std::int32_t> percent = WholePercent(relativeHumidity);
  if (!percent || *percent > 999) return FixedText<3>();
  const std::string digits = std::to_string(*percent);
  return FixedText<3>(std::string(3 - digits.size(), ' ') + digits);
}

// A temperature in tenths as the observer types it into a 5-character field
// (" -2.4"), read back as the window reads it.
float TypedTemperature(int tenths) {
  const TablesLayouts& layouts = Layouts();
  const FixedText<5> text =
      Written<5>(layouts.f51, static_cast<float>(tenths) / 10.0F);
  float value = 0.0F;
  ReadFields(text.view(), layouts.f50, {&value});
  return value;
}

// The typed temperatures of all tenths a table may use, computed once per set.
struct TypedTemperatures {
  static constexpr int kLowest = kLowestWetBulbTenths;
  std::vector<float> values;
  TypedTemperatures() {
    for (int tenths = kLowest; tenths <= kGridHighestDryBulbTenths; ++tenths) {
      values.push_back(TypedTemperature(tenths));
    }
  }
  float operator()(int tenths) const { return values[static_cast<std::size_t>(tenths - kLowest)]; }
};

// `typed` gives the value the window reads for a temperature typed in tenths.
template <typename Typed>
TableCell CellFrom(const TablesRequest& request, const Typed& typed, int dryBulbTenths,
                   int wetBulbTenths) {
  TableCell cell;
  cell.dryBulbTenths = static_cast<std::int16_t>(dryBulbTenths);
  cell.wetBulbTenths = static_cast<std::int16_t>(wetBulbTenths);
  cell.humidity = HumidityFromWetBulb(request.stationPressure, typed(dryBulbTenths),
                                      typed(wetBulbTenths), request.ventilation);
  return cell;
}

// Wet bulbs from `dryBulbTenths` downward in steps of `stepTenths`, computed until no
// lower wet bulb can have a value: below 0 C the vapour pressure only falls as the
// wet bulb falls (ice curve, growing depression), and at 0 C it may jump up once
// (ice coefficient and curve), so the descent ends at the first empty cell below 0 C.
std::vector<TableCell> Descent(const TablesRequest& request, const TypedTemperatures& typed,
                               int dryBulbTenths, int stepTenths) {
  std::vector<TableCell> cells;
  for (int wet = dryBulbTenths; wet >= kLowestWetBulbTenths; wet -= stepTenths) {
    cells.push_back(CellFrom(request, typed, dryBulbTenths, wet));
    if (cells.back().Empty() && wet < 0) break;
  }
  while (!cells.empty() && cells.back().Empty()) cells.pop_back();
  return cells;
}

// ---------------------------------------------------------------------------
// Pages
// ---------------------------------------------------------------------------

constexpr std::size_t kRowLabelWidth = 8;         // " -10.0 |", and "| -10.0" at the right
// Lines of a page below its header, and the fewest rows a block of the grid starts with
// at the foot of a page (fewer only when its band has no more).
constexpr int kLinesBelowHeader = kTablesPageLines - 6;
constexpr int kFewestRowsOfABlock = 3;
constexpr int kDetailLinesPerColumn = 56;
constexpr std::size_t kDetailColumnWidth = 36;
constexpr std::size_t kDetailRightColumn = 42;    // where the right column starts (0-based)

// The mark beside a value whose wet bulb is below 0 C: the bulb is iced, and the value
// comes from the ice curve and the ice coefficient (so the relative humidity may fall
// where the wet bulb crosses 0 C as the dry bulb rises). A wet bulb of 0 C is water.
constexpr char kIcedMark = 'i';
char MarkOf(const TableCell& cell) {
  return !cell.Empty() && cell.wetBulbTenths < 0 ? kIcedMark : ' ';
}
// A cell that never takes the mark (the column headings).
const TableCell kNoMark{};

// The line under each table's title that says what its values are and what the mark
// means.
constexpr std::string_view kGridLegend =
    "i beside a value: wet bulb below 0 C, iced (ice curve and ice coefficient)";
constexpr std::string_view kDetailLegend =
    "U and Td over water; i beside Tw: below 0 C, iced (ice curve and coefficient)";
static_assert(kGridLegend.size() <= kTablesPageWidth && kDetailLegend.size() <= kTablesPageWidth);

struct PageWriter {
  const PsychrometricTables& tables;
  std::string& out;
  int pages = 0;

  void Line(std::string_view line) {
    const std::size_t last = line.find_last_not_of(' ');
    out.append(line.substr(0, last == std::string_view::npos ? 0 : last + 1));
    out.append("\r\n");
  }

  // The coefficient as its shortest decimal text ("0.000799").
  static std::string CoefficientText(double coefficient) {
    FixedText<11> text;
    WriteFields(text.span(), Layouts().f119, {coefficient});
    std::string_view digits = text.view();
    digits = digits.substr(digits.find_first_not_of(' '));
    digits = digits.substr(0, digits.find_last_not_of('0') + 1);
    return std::string(digits);
  }

  // The page header: five lines and a blank one.
  void StartPage(std::string_view title, std::string_view legend) {
    if (pages > 0) out.push_back('\f');
    ++pages;
    const TablesRequest& request = tables.request;
    std::string first = "Zephra_Lund psychrometric tables";
    first.resize(kTablesPageWidth - 8, ' ');
    FixedText<4> number;
    WriteFields(number.span(), Layouts().page, {static_cast<std::int32_t>(pages)});
    first += "Page";
    first += number.view();
    Line(first);

    std::string second = "Station ";
    second += request.stationName.view();
    second += " Elevation ";
    second += Written<7>(Layouts().f71, request.elevation).view();
    second += " m  Pressure ";
    second += Written<7>(Layouts().f71, request.stationPressure).view();
    second += " hPa";
    Line(second);

    const bool ventilated = request.ventilation == ScreenVentilation::Ventilated;
    std::string third = ventilated ? "Screen ventilated" : "Screen not ventilated";
    third.resize(24, ' ');
    third += "A = ";
    third += CoefficientText(PsychrometerCoefficient(request.ventilation, 0.0));
    third += "/C (water)  ";
    third += CoefficientText(PsychrometerCoefficient(request.ventilation, -1.0));
    third += "/C (ice, Tw < 0 C)";
    Line(third);
    Line(title);
    Line(legend);
    Line("");
  }

  // The row label at the left (" -10.0 |") and its repetition at the right ("| -10.0").
  static std::string LeftLabel(int dryBulbTenths) {
    std::string label(Written<6>(Layouts().f61, static_cast<float>(dryBulbTenths) / 10.0F).view());
    return label + " |";
  }
  static std::string RightLabel(int dryBulbTenths) {
    return " |" + std::string(Written<6>(Layouts().f61,
                                         static_cast<float>(dryBulbTenths) / 10.0F).view());
  }

  // A cell: the value right-aligned, then the iced mark or a blank.
  template <std::size_t CellWidth, std::size_t N>
  static void AppendCell(std::string& line, const FixedText<N>& value, const TableCell& cell) {
    static_assert(N + 1 <= CellWidth);
    line.append(CellWidth - 1 - N, ' ');
    line += value.view();
    line += value.IsBlank() ? ' ' : MarkOf(cell);
  }

  // The relative humidity or dew point table: bands of depression columns, as many as
  // a page holds, each with the dry-bulb rows that have a value in it. The bands are
  // poured into the pages one after the other, each block under its own column
  // headings, so that a band of few rows shares its page rather than leaving it
  // almost empty; a band that does not fit goes on at the next page.
  template <std::size_t CellWidth, typename CellText>
  void Grid(std::string_view title, CellText cellText) {
    const int perPage = static_cast<int>((kTablesPageWidth - 2 * kRowLabelWidth) / CellWidth);
    int linesLeft = 0;  // below the header of the current page; 0: no page of this table yet
    for (int firstColumn = 0; firstColumn < tables.gridColumns; firstColumn += perPage) {
      const int columns = std::min(perPage, tables.gridColumns - firstColumn);
      std::vector<int> rows;
      for (int row = 0; row < tables.gridRows; ++row) {
        for (int column = firstColumn; column < firstColumn + columns; ++column) {
          if (!tables.GridCell(row, column).Empty()) {
            rows.push_back(row);
            break;
          }
        }
      }
      std::string heading = "     T |";
      std::string rule = "-------+";
      for (int column = firstColumn; column < firstColumn + columns; ++column) {
        const float depression = static_cast<float>(column * kGridDepressionStepTenths) / 10.0F;
        AppendCell<CellWidth>(heading, Written<4>(Layouts().f41, depression), kNoMark);
        rule.append(CellWidth, '-');
      }
      heading += " |     T";
      rule += "+-------";
      for (std::size_t next = 0; next < rows.size();) {
        const int remaining = static_cast<int>(rows.size() - next);
        // A blank line above a block that follows another on its page.
        int separator = linesLeft < kLinesBelowHeader ? 1 : 0;
        if (linesLeft - separator - 2 < std::min(kFewestRowsOfABlock, remaining)) {
          StartPage(title, kGridLegend);
          linesLeft = kLinesBelowHeader;
          separator = 0;
        }
        if (separator > 0) Line("");
        Line(heading);
        Line(rule);
        const int take = std::min(remaining, linesLeft - separator - 2);
        for (int index = 0; index < take; ++index) {
          const int row = rows[next + static_cast<std::size_t>(index)];
          const int dryBulbTenths = tables.GridCell(row, 0).dryBulbTenths;
          std::string line = LeftLabel(dryBulbTenths);
          for (int column = firstColumn; column < firstColumn + columns; ++column) {
            const TableCell& cell = tables.GridCell(row, column);
            AppendCell<CellWidth>(line, cellText(cell), cell);
          }
          Line(line + RightLabel(dryBulbTenths));
        }
        linesLeft -= separator + 2 + take;
        next += static_cast<std::size_t>(take);
      }
    }
  }

  // The station card: one page of relative humidity by whole degrees of dry bulb (rows,
  // the whole grid's range) and of depression (columns, as many as the page holds), the
  // grid's own cells.
  void Card() {
    constexpr std::size_t kCellWidth = 5;
    constexpr int kStep = 10 / kGridDryBulbStepTenths;           // grid rows a degree
    constexpr int kColumnStep = 10 / kGridDepressionStepTenths;  // grid columns a degree
    constexpr int kColumns = static_cast<int>((kTablesPageWidth - 2 * kRowLabelWidth) / kCellWidth);
    // Whole degrees from the grid's first row on, header and headings included, fill
    // at most one page.
    static_assert(kGridLowestDryBulbTenths % 10 == 0 && 10 % kGridDryBulbStepTenths == 0);
    static_assert((kGridHighestDryBulbTenths - kGridLowestDryBulbTenths) / 10 + 1 + 8 <=
                  kTablesPageLines);
    StartPage("Station card: relative humidity U (%) over water, rows T (C), columns T - Tw (C)",
              kGridLegend);
    std::string heading = "     T |";
    std::string rule = "-------+";
    for (int degrees = 0; degrees < kColumns; ++degrees) {
      AppendCell<kCellWidth>(heading, Written<4>(Layouts().f41, static_cast<float>(degrees)),
                             kNoMark);
      rule.append(kCellWidth, '-');
    }
    Line(heading + " |     T");
    Line(rule + "+-------");
    for (int row = 0; row < tables.gridRows; row += kStep) {
      const int dryBulbTenths = tables.GridCell(row, 0).dryBulbTenths;
      std::string line = LeftLabel(dryBulbTenths);
      for (int degrees = 0; degrees < kColumns; ++degrees) {
        const int column = degrees * kColumnStep;
        const TableCell& cell =
            column < tables.gridColumns ? tables.GridCell(row, column) : kNoMark;
        AppendCell<kCellWidth>(
            line, cell.Empty() ? FixedText<3>() : WholePercentCell(cell.humidity.relativeHumidity),
            cell);
      }
      Line(line + RightLabel(dryBulbTenths));
    }
  }

  // The detail table: the lines of all dry bulbs, poured into two columns a page.
  void Detail() {
    struct DetailLine {
      const DetailBlock* block;
      const TableCell* cell;  // nullptr: the block's heading
    };
    std::vector<DetailLine> lines;
    for (const DetailBlock& block : tables.detail) {
      if (block.rows.empty()) continue;
      lines.push_back({&block, nullptr});
      for (const TableCell& cell : block.rows) lines.push_back({&block, &cell});
    }
    const std::string_view columnHeading = "    Tw   e hPa    U %   Td C def hPa";
    static_assert(std::string_view("    Tw   e hPa    U %   Td C def hPa").size() <=
                  kDetailColumnWidth);
    const auto blockHeading = [](const DetailBlock& block, bool continued) {
      std::string text = "Dry bulb ";
      text += Written<5>(Layouts().f51, static_cast<float>(block.dryBulb)).view();
      text += " C";
      if (continued) text += " (continued)";
      return text;
    };
    const auto rowText = [](const TableCell& cell) {
      const CellTexts texts = TextsOf(cell);
      std::string text(
          Written<6>(Layouts().f61, static_cast<float>(cell.wetBulbTenths) / 10.0F).view());
      text += MarkOf(cell);
      text += " ";
      text += texts.vapourPressure.view();
      text += " ";
      text += texts.relativeHumidity.view();
      text += " ";
      text += texts.dewPoint.view();
      text += "  ";
      text += texts.saturationDeficit.view();
      return text;
    };
    std::size_t next = 0;
    while (next < lines.size()) {
      StartPage("Detail: vapour pressure e, relative humidity U, dew point Td, saturation deficit",
                kDetailLegend);
      std::array<std::string, kDetailLinesPerColumn> page;
      for (int side = 0; side < 2 && next < lines.size(); ++side) {
        const std::size_t start = side == 0 ? 0 : kDetailRightColumn;
        for (int index = 0; index < kDetailLinesPerColumn && next < lines.size(); ++index) {
          const DetailLine& line = lines[next];
          std::string text;
          if (line.cell == nullptr) {
            // A heading never ends a column: its first row goes with it.
            if (index == kDetailLinesPerColumn - 1) break;
            text = blockHeading(*line.block, false);
            ++next;
          } else if (index == 0) {
            text = blockHeading(*line.block, true);
          } else {
            text = rowText(*line.cell);
            ++next;
          }
          std::string& target = page[static_cast<std::size_t>(index)];
          target.resize(start, ' ');
          target += text;
        }
      }
      std::string heading(columnHeading);
      heading.resize(kDetailRightColumn, ' ');
      heading += columnHeading;
      Line(heading);
      std::string rule(kDetailColumnWidth, '-');
      rule.resize(kDetailRightColumn, ' ');
      rule.append(kDetailColumnWidth, '-');
      Line(rule);
      for (const std::string& line : page) {
        if (line.empty()) break;
        Line(line);
      }
    }
  }
};

}  // namespace

bool ReadTablesPressure(std::string_view typed, float& pressure) {
  const FieldRule& rule = RuleOf(TypedField::Pressure);
  const FixedText<LayoutWidth(RuleOf(TypedField::Pressure).readLayout)> text(typed);
  float value = 0.0F;
  if (text.IsBlank() || ReadFields(text.view(), Layouts().f60, {&value}) != kFieldsOk ||
      !InRange(rule, value)) {
    return false;
  }
  pressure = value;
  return true;
}

FixedText<6> WholeHectopascalText(float qfe) { return Written<6>(Layouts().f60, qfe); }

std::size_t PsychrometricTables::CellCount() const {
  std::size_t count = grid.size();
  for (const DetailBlock& block : detail) count += block.rows.size();
  return count;
}

TableCell ComputeTableCell(const TablesRequest& request, int dryBulbTenths, int wetBulbTenths) {
  return CellFrom(request, TypedTemperature, dryBulbTenths, wetBulbTenths);
}

PsychrometricTables ComputeTables(const TablesRequest& request) {
  const TypedTemperatures typed;
  PsychrometricTables tables;
  tables.request = request;

  std::vector<std::vector<TableCell>> rows;
  for (int dry = kGridLowestDryBulbTenths; dry <= kGridHighestDryBulbTenths;
       dry += kGridDryBulbStepTenths) {
    rows.push_back(Descent(request, typed, dry, kGridDepressionStepTenths));
    tables.gridColumns = std::max(tables.gridColumns, static_cast<int>(rows.back().size()));
  }
  tables.gridColumns = std::max(tables.gridColumns, 1);
  tables.gridRows = static_cast<int>(rows.size());
  tables.grid.reserve(static_cast<std::size_t>(tables.gridRows * tables.gridColumns));
  int dry = kGridLowestDryBulbTenths;
  for (const std::vector<TableCell>& row : rows) {
    tables.grid.insert(tables.grid.end(), row.begin(), row.end());
    for (int column = static_cast<int>(row.size()); column < tables.gridColumns; ++column) {
      tables.grid.push_back(
          CellFrom(request, typed, dry, dry - column * kGridDepressionStepTenths));
    }
    dry += kGridDryBulbStepTenths;
  }

  for (int degrees = kDetailLowestDryBulb; degrees <= kDetailHighestDryBulb; ++degrees) {
    DetailBlock block;
    block.dryBulb = static_cast<std::int16_t>(degrees);
    block.rows = Descent(request, typed, degrees * 10, 1);
    tables.detail.push_back(std::move(block));
  }
  return tables;
}

int WriteTablesText(const PsychrometricTables& tables, std::string& text, DetailTable detail) {
  text.clear();
  PageWriter writer{tables, text};
  writer.Card();
  writer.Grid<5>(
      "Relative humidity U (%) over water: rows dry bulb T (C), columns T - Tw (C)",
      [](const TableCell& cell) {
        return cell.Empty() ? FixedText<3>() : WholePercentCell(cell.humidity.relativeHumidity);
      });
  writer.Grid<7>("Dew point Td (C) over water: rows dry bulb T (C), columns T - Tw (C)",
                 [](const TableCell& cell) { return TextsOf(cell).dewPoint; });
  if (detail == DetailTable::Written) writer.Detail();
  return writer.pages;
}

void WriteTablesCsv(const PsychrometricTables& tables, std::string& csv) {
  csv.assign(
      "dry_bulb_c,wet_bulb_c,vapour_pressure_hpa,relative_humidity_percent,dew_point_c,"
      "saturation_deficit_hpa,pressure_hpa,screen\r\n");
  std::vector<const TableCell*> cells;
  cells.reserve(tables.CellCount());
  for (const TableCell& cell : tables.grid) {
    if (!cell.Empty()) cells.push_back(&cell);
  }
  for (const DetailBlock& block : tables.detail) {
    for (const TableCell& cell : block.rows) {
      if (!cell.Empty()) cells.push_back(&cell);
    }
  }
  // Dry bulb rising, wet bulb falling; a cell of both the grid and the detail table once.
  const auto before = [](const TableCell* a, const TableCell* b) {
    if (a->dryBulbTenths != b->dryBulbTenths) return a->dryBulbTenths < b->dryBulbTenths;
    return a->wetBulbTenths > b->wetBulbTenths;
  };
  std::stable_sort(cells.begin(), cells.end(), before);
  cells.erase(std::unique(cells.begin(), cells.end(),
                          [](const TableCell* a, const TableCell* b) {
                            return a->dryBulbTenths == b->dryBulbTenths &&
                                   a->wetBulbTenths == b->wetBulbTenths;
                          }),
              cells.end());

  const auto trimmed = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
  };
  const FixedText<6> pressure = Written<6>(Layouts().f61, tables.request.stationPressure);
  const std::string tail =
      std::string(",") + std::string(trimmed(pressure.view())) +
      (tables.request.ventilation == ScreenVentilation::Ventilated ? ",ventilated\r\n"
                                                                   : ",not ventilated\r\n");
  for (const TableCell* cell : cells) {
    const CellTexts texts = TextsOf(*cell);
    csv += trimmed(Written<5>(Layouts().f51, static_cast<float>(cell->dryBulbTenths) / 10.0F)
                       .view());
    csv += ',';
    csv += trimmed(Written<5>(Layouts().f51, static_cast<float>(cell->wetBulbTenths) / 10.0F)
                       .view());
    for (const FixedText<6>* text : {&texts.vapourPressure, &texts.relativeHumidity,
                                     &texts.dewPoint, &texts.saturationDeficit}) {
      csv += ',';
      csv += trimmed(text->view());
    }
    csv += tail;
  }
}

}  // namespace zl
