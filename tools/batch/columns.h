#pragma once
// The columns of the batch tool: the window's inputs, its nineteen outputs and the
// message, with their units, and the header and row checks of the input. The names,
// units and layouts of the window's fields come from the observation core's table.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_time_lines.h"
#include "csv.h"
#include "observation/observation.h"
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

const std::array<InputColumnInfo, kInputColumnCount>& InputColumns();
std::span<const OutputColumnInfo, kOutputColumnCount> OutputColumns();
const InputColumnInfo& Info(InputColumn column);

// The accepted range of a typed field as --help gives it: "-99.9 to 5999.9",
// "25 04' to 39 46'"; empty for a field without a range of its own.
std::string RangeText(TypedField field);

// Where each input column stands in the file; -1 when the header leaves it out.
struct HeaderMap {
  std::array<long, kInputColumnCount> position{};
  std::size_t columnCount = 0;
};

// Checks the header record: every name known (blanks around a name and letter case
// do not matter), none twice, every required column present. The station columns
// are required unless a station file is given. Problems, one per column, go to
// `problems`; the result is usable only when there are none.
HeaderMap ReadHeader(const CsvRecord& header, bool stationFileGiven,
                     std::vector<std::string>& problems);

// One data row as the window will take it.
struct BatchRow {
  std::array<std::string_view, kInputColumnCount> text{};  // as typed (empty if absent)
  HumidityElement element = HumidityElement::T_w;
  BarometerMode mode = BarometerMode::B_t;
  bool ventilated = false;
  bool observedAtGiven = false;
  ClockInstant observedAt{};
};

struct RowProblem {
  std::string column;  // empty when the problem is the row's as a whole
  std::string what;
};

// Takes the texts of one record by the header. Problems (wrong number of fields,
// broken quotes, unknown modes, a bad observed_at, control characters, which no
// window field can hold) go to `problems`; the texts are filled all the same.
void ReadRow(const CsvRecord& record, const HeaderMap& header, BatchRow& row,
             std::vector<RowProblem>& problems);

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
    {"synop", "SYNOP: [IIiii] 1snTTT 2snTdTdTd 3P0P0P0P0 4PPPP 5appp"},
    {"synop_555", "555 1snTwTwTw 29UUU when the station file asks"},
    {"metar", "METAR: T'T'/T'dT'd QPPPP"},
}};

// The header of the output; with the coded groups' columns when `codes`.
void WriteOutputHeader(CsvWriter& writer, bool codes = false);

}  // namespace zl::batch
