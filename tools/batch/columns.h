#pragma once
// The columns of the batch tool: the window's inputs, its nineteen outputs and the
// message, with their units, and the header and row checks of the input.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_time_lines.h"
#include "csv.h"
#include "observation/observation.h"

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
  int controlId;          // the window's field, 0 for the modes and observed_at
  std::size_t width;      // characters the window reads from the field, 0 for none
  bool station;           // may come from --station instead
  bool optional;          // may be left out of the header altogether
  std::string_view unit;
  std::string_view meaning;
};

struct OutputColumnInfo {
  std::string_view name;
  int controlId;
  std::string_view unit;
  std::string_view meaning;
};
inline constexpr std::size_t kOutputColumnCount = 19;

const std::array<InputColumnInfo, kInputColumnCount>& InputColumns();
const std::array<OutputColumnInfo, kOutputColumnCount>& OutputColumns();
const InputColumnInfo& Info(InputColumn column);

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

// The header of the output.
void WriteOutputHeader(CsvWriter& writer);

}  // namespace zl::batch
