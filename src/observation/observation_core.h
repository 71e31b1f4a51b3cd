#pragma once
// One "Apply" without a window: from the texts of the eleven input fields, the modes
// and a clock reading, everything the Apply decides. Pure: no window, no file, no
// clock read, no sound. The window and the batch tool are thin adapters over it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calendar/date_time_lines.h"
#include "observation/observation.h"
#include "resources/control_ids.h"

namespace zl {

// The eleven input fields, in the order of the checks.
enum class TypedField : std::size_t {
  Location,
  Elevation,
  LatitudeDegrees,
  LatitudeMinutes,
  LongitudeDegrees,
  LongitudeMinutes,
  PreviousTemperature,
  DryBulb,
  Humidity,
  BarometerTemperature,
  Pressure,
};
inline constexpr std::size_t kTypedFieldCount = 11;

inline constexpr std::array<int, kTypedFieldCount> kTypedFieldControls = {
    IDC_LOCATION,          IDC_ELEVATION,         IDC_LATITUDE_DEGREES, IDC_LATITUDE_MINUTES,
    IDC_LONGITUDE_DEGREES, IDC_LONGITUDE_MINUTES, IDC_T_12H_PREVIOUS,   IDC_DRY_BULB,
    IDC_HUMIDITY_VALUE,    IDC_BAROMETER_TEMPERATURE, IDC_PRESSURE_READING};

// What an Apply reads and writes of the program's records. A new window starts from
// default records; the window keeps its own from one Apply to the next.
struct ObservationRecords {
  StationRecord station;
  SavedCaptions captions;
  ObservationInput input;
  ComputedQuantities computed;
};

struct ObservationRequest {
  // The texts as the fields show them; each check reads as many characters as its
  // field's width.
  std::array<std::string_view, kTypedFieldCount> typed{};
  ObservationRecords records;
  ClockInstant clock{};
  // The window shows the date and time after every accepted Apply; without them the
  // date and time lines are made only for a report.
  bool showDateTime = true;
};

// One text written back into a control (the longest is the station name).
struct FieldWrite {
  int controlId = 0;
  std::uint8_t length = 0;
  std::array<char, 24> chars{};
  std::string_view text() const { return {chars.data(), length}; }
};

struct ObservationOutcome {
  // Written back in this order: each checked field in its display layout, the blank
  // fields of the mode, then on acceptance the message line, the results and the date
  // and time.
  std::array<FieldWrite, 48> writes{};
  std::size_t writeCount = 0;
  ObservationMessage message;  // all blanks when accepted
  int failedControl = 0;       // the field whose check failed, 0 when accepted
  ObservationRecords records;
  bool dateTimeMade = false;
  DateTimeLines dateTime;
  bool reportWanted = false;    // the report toggle is on and the observation accepted
  bool reportComposed = false;  // `report` holds the 31 lines
  std::string report;

  bool Accepted() const { return message.IsBlank(); }
  std::span<const FieldWrite> Writes() const { return {writes.data(), writeCount}; }
  // The last text written to `controlId`, or nullptr when none was.
  const FieldWrite* LastWrite(int controlId) const;
};

// Runs the checks, the computation and the report composition of one Apply. The
// outcome's storage (the report's) is reused from call to call.
void ApplyObservation(const ObservationRequest& request, ObservationOutcome& outcome);

}  // namespace zl
