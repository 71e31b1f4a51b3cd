#pragma once
// The columns of the batch tool: the window's inputs, its nineteen outputs and the
// message, with their units, and the header and row checks of the input. The names,
// units and layouts of the window's fields come from the observation core's table.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_time_lines.h"
#include "csv.h"
#include "observation/observation.h"
#include "observation/observation_core.h"
#include "observation/shown_fields.h"

namespace zl::batch {

enum class InputColumn : std::size_t {
  Location,
  Elevation,
  LatitudeDegrees,
  LatitudeMinutes,
  LongitudeDegrees,
  LongitudeMinutes,
  T12,
  DryBulb,
  HumidityElement,
  Humidity,
  BarometerMode,
  BarometerTemperature,
  Pressure,
  Ventilated,
  ObservedAt,
};
inline constexpr std::size_t kInputColumnCount = 15;

struct InputColumnInfo {
  std::string_view name;
  bool typed;             // a field of the window, else a mode or observed_at
  TypedField field;       // the window's field when `typed`
  std::size_t width;      // characters the window reads from the field, 0 for none
  bool station;           // may come from --station instead
  bool optional;          // may be left out of the header altogether
  bool rangeInHelp;       // --help gives the accepted range after the meaning
  std::string_view unit;
  std::string_view meaning;
};

// The outputs are the nineteen results of the observation core's table.
using OutputColumnInfo = ShownFieldInfo;
inline constexpr std::size_t kOutputColumnCount = kResultCount;

// Three columns that each hold one quantity in one unit in every mode, after
// other_humidity_2: the window's two other-humidity fields change meaning with the
// humidity element, and the observer's own value is the humidity field.
struct HumidityColumnInfo {
  std::string_view name;
  std::string_view unit;
  HumidityQuantity quantity;
  std::string_view meaning;
};
inline constexpr std::size_t kHumidityColumnCount = 3;
inline constexpr ShownField kHumidityColumnsAfter = ShownField::OtherHumidity2;
std::span<const HumidityColumnInfo, kHumidityColumnCount> HumidityColumns();

// The shown text that holds `quantity` after an Apply: one of the two other-humidity
// fields, or else the humidity field with the observer's value.
ShownField HoldingText(const ObservationResult& result, HumidityQuantity quantity);

const std::array<InputColumnInfo, kInputColumnCount>& InputColumns();
std::span<const OutputColumnInfo, kOutputColumnCount> OutputColumns();
const InputColumnInfo& Info(InputColumn column);

// The accepted range of a typed field as --help gives it: "-99.9 to 5999.9",
// "25 04' to 39 46'"; empty for a field without a range of its own.
std::string RangeText(TypedField field);

// The lines of a file's first number cells with a decimal point and with a decimal
// comma (a cell holding both counts for neither: it is refused on its own); 0 for none.
struct DecimalMarks {
  long firstPoint = 0;
  long firstComma = 0;
  bool Both() const { return firstPoint != 0 && firstComma != 0; }
  // The mark of the first such cell, 0 when there is none.
  char First() const {
    if (firstPoint == 0) return firstComma == 0 ? '\0' : ',';
    return firstComma == 0 || firstPoint < firstComma ? '.' : ',';
  }
};

// Where each input column stands in the file; -1 when the header leaves it out.
struct HeaderMap {
  std::array<long, kInputColumnCount> position{};
  std::size_t columnCount = 0;
  char separator = ',';  // of the file the header was read from
  // The decimal marks of the file's number cells, as far as they were read before the
  // rows run: a row whose cells have the other mark is refused.
  DecimalMarks marks;
};

// Checks the header record: every name known (blanks around a name and letter case
// do not matter), none twice, every required column present. The station columns
// are required unless a station file is given. Problems, one per column, go to
// `problems`; the result is usable only when there are none.
HeaderMap ReadHeader(const CsvRecord& header, bool stationFileGiven,
                     std::vector<std::string>& problems);

struct RowProblem {
  std::string column;  // empty when the problem is the row's as a whole
  std::string what;
};

// The separator of a file, told from its header line: of comma, semicolon and tab
// (in that order of preference), the one that splits the line into the most known
// column names; none when no split gives one.
std::optional<char> DetectSeparator(std::string_view headerLine);
inline constexpr std::string_view kSeparatorsTried = "a comma, a semicolon or a tab";

// The name of a separator in messages: "comma", "semicolon", "tab".
std::string_view SeparatorName(char separator);

// True when the column holds a number the window reads (not the station name nor a mode).
bool IsNumberColumn(std::size_t inputColumn);

// Notes the decimal marks of a record's number cells in `marks`.
void NoteDecimalMarks(const CsvRecord& record, const HeaderMap& header, DecimalMarks& marks);

// One data row as the window will take it. The file is UTF-8; the window's texts are
// Windows-1256, one byte per character, so a cell holding more than ASCII is brought
// into the code page (the Farsi yeh as the Arabic one, as Persian Windows does) and
// then cut to its field's width at a character, as the window cuts what is typed.
struct BatchRow {
  std::array<std::string_view, kInputColumnCount> text{};  // as typed (empty if absent)
  std::array<std::string_view, kInputColumnCount> given{};  // the cells as the file has them
  std::array<std::string, kInputColumnCount> converted;  // storage of cells brought into 1256
  HumidityElement element = HumidityElement::T_w;
  BarometerMode mode = BarometerMode::B_t;
  bool ventilated = false;
  bool observedAtGiven = false;
  ClockInstant observedAt{};
};

// Takes the texts of one record by the header. Problems (wrong number of fields,
// broken quotes, unknown modes, a bad observed_at, control characters, which no
// window field can hold, a cell that is no UTF-8 or holds a character Windows-1256
// lacks, a number cell the typed-number rule refuses) go to `problems`; the texts are
// filled all the same.
//
// The decimal marks of the number cells: in a comma-separated file a decimal comma is
// refused with what to write instead (the window would read the number only up to the
// comma); in a semicolon- or tab-separated file it is the decimal point, as the file
// means it, and the window is given the number with a point. A cell holding both marks,
// or more than one comma, is refused. `given` keeps the cells' bytes as the file has
// them.
void ReadRow(const CsvRecord& record, const HeaderMap& header, BatchRow& row,
             std::vector<RowProblem>& problems);

// A text of the window (Windows-1256) as the output's UTF-8, into `out`.
void AssignUtf8(std::string& out, std::string_view text1256);

std::string_view ElementName(HumidityElement element);
std::string_view ModeName(BarometerMode mode);

// The parts one after the other. Messages are built with this rather than with
// "text" + std::string, which GCC 12 at -O3 misreads as an overlapping copy.
std::string Concat(std::initializer_list<std::string_view> parts);

// The columns --codes adds after the message.
struct CodeColumnInfo {
  std::string_view name;
  std::string_view meaning;
};
inline constexpr std::array<CodeColumnInfo, 3> kCodeColumns = {{
    {"synop", "SYNOP: [AAXX YYGGiw IIiii] 1snTTT 2snTdTdTd 3P0P0P0P0 4PPPP 5appp"},
    {"synop_555", "555 1snTwTwTw 29UUU when the station file asks"},
    {"metar", "METAR: T'T'/T'dT'd QPPPP"},
}};

// The header of the output; with the coded groups' columns when `codes`.
void WriteOutputHeader(CsvWriter& writer, bool codes = false);

}  // namespace zl::batch
