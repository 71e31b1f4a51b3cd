#pragma once
// Psychrometric tables for one station: its pressure and its screen. Every cell is
// what an Apply shows for that dry bulb and wet bulb (humidity element T_w) at that
// station pressure (barometer mode QFE), typed in the same text forms, at the
// table's precision. Pure: the text and the CSV are built in memory.
//
// Three tables:
//   relative humidity: rows of dry bulb T from -10 to 45 C in steps of 0.5 C,
//     columns of wet-bulb depression T - Tw in steps of 0.2 C, whole per cent;
//   dew point: the same grid, tenths of a degree;
//   detail: for each whole degree of dry bulb, rows of wet bulb in tenths, columns
//     vapour pressure, relative humidity, dew point and saturation deficit, exactly
//     as the window shows them.
// A cell is empty where the window has no value: the vapour pressure would be zero
// or below (the observation is rejected), or the value shows as asterisks (a dew
// point whose iteration does not converge).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fixed_text.h"
#include "formulas/humidity.h"

namespace zl {

// The file names, beside the report file.
inline constexpr std::string_view kTablesFileName = "ZEPHRA_LUND.TB";
inline constexpr std::string_view kTablesCsvFileName = "ZEPHRA_LUND.TB.csv";

struct TablesRequest {
  FixedText<24> stationName;
  float elevation = 0.0F;        // m, shown in the page header
  float stationPressure = 0.0F;  // hPa, as read from its typed text (see ReadTablesPressure)
  ScreenVentilation ventilation = ScreenVentilation::NotVentilated;
};

// A pressure typed as in the window's pressure field (its first 6 characters, read
// as a fixed-point number without implied decimals), 500 to 1060 hPa. False for a
// blank text, a text that is no number or a value outside that range.
bool ReadTablesPressure(std::string_view typed, float& pressure);

// The text form of QFE rounded to the whole hectopascal (" 880." for 879.6), which
// ReadTablesPressure reads back.
FixedText<6> WholeHectopascalText(float qfe);

// One cell: the dry and wet bulb in tenths of a degree and what the humidity
// computation of an Apply gives for them (status 2 when the observation is rejected).
struct TableCell {
  std::int16_t dryBulbTenths = 0;
  std::int16_t wetBulbTenths = 0;
  HumidityResult humidity;
  bool Empty() const { return humidity.status != 1; }
};

// The grid of the relative humidity and dew point tables.
inline constexpr int kGridLowestDryBulbTenths = -100;
inline constexpr int kGridHighestDryBulbTenths = 450;
inline constexpr int kGridDryBulbStepTenths = 5;
inline constexpr int kGridDepressionStepTenths = 2;
// The whole degrees of the detail table.
inline constexpr int kDetailLowestDryBulb = -10;
inline constexpr int kDetailHighestDryBulb = 45;

struct DetailBlock {
  std::int16_t dryBulb = 0;          // whole degrees
  std::vector<TableCell> rows;       // wet bulb T, T - 0.1, ... down to the last non-empty
};

struct PsychrometricTables {
  TablesRequest request;
  int gridRows = 0;                  // dry bulbs, lowest first
  int gridColumns = 0;               // depressions 0, 0.2, ... up to the last with a value
  std::vector<TableCell> grid;       // row by row
  std::vector<DetailBlock> detail;   // lowest dry bulb first
  const TableCell& GridCell(int row, int column) const {
    return grid[static_cast<std::size_t>(row * gridColumns + column)];
  }
  std::size_t CellCount() const;
};

// The humidity of one cell, through the same text forms and computation as an Apply.
TableCell ComputeTableCell(const TablesRequest& request, int dryBulbTenths, int wetBulbTenths);

PsychrometricTables ComputeTables(const TablesRequest& request);

// Whether the printable pages end with the detail table (70 of 100 pages at 880 hPa);
// the station card, relative humidity and dew point tables are always written.
enum class DetailTable { LeftOut, Written };

// The printable text: lines of at most 80 characters ended by CR LF, a form feed
// before every page but the first. Returns the number of pages.
int WriteTablesText(const PsychrometricTables& tables, std::string& text,
                    DetailTable detail = DetailTable::Written);

// The CSV form: a header line, then one line per (dry bulb, wet bulb) of the tables
// that has a value, CR LF line ends.
void WriteTablesCsv(const PsychrometricTables& tables, std::string& csv);

// The longest line of the text form, without its line end.
inline constexpr std::size_t kTablesPageWidth = 80;
// Lines of one page, header included.
inline constexpr int kTablesPageLines = 64;

}  // namespace zl
