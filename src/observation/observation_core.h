#pragma once
// One "Apply" without a window: from the texts of the eleven input fields, the modes
// and a clock reading, everything the Apply decides. Pure: no window, no file, no
// clock read, no sound. The window and the batch tool are thin adapters over it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_time_lines.h"
#include "observation/field_rules.h"
#include "observation/observation.h"
#include "observation/shown_fields.h"

namespace zl {

// What an Apply reads and writes of the program's records. A new window starts from
// default records; the window keeps its own from one Apply to the next.
struct ObservationRecords {
  StationRecord station;
  SavedCaptions captions;
  ObservationInput input;
  ComputedQuantities computed;
};

// The modes of an Apply, as the observer picked them.
struct ObservationModes {
  HumidityElement humidity = HumidityElement::T_w;
  BarometerMode barometer = BarometerMode::B_t;
  ScreenVentilation ventilation = ScreenVentilation::NotVentilated;
  bool saveReport = false;
};

// The modes the captions of a window stand for.
ObservationModes ModesFrom(const SavedCaptions& captions);

struct ObservationRequest {
  // The texts as the fields show them; each check reads as many characters as its
  // field's read layout.
  std::array<std::string_view, kTypedFieldCount> typed{};
  ObservationModes modes;
  // The records; their captions go into the report as they are.
  ObservationRecords records;
  ClockInstant clock{};
  // The window shows the date and time after every accepted Apply; without them the
  // date and time lines are made only for a report.
  bool showDateTime = true;
};

// One text an Apply shows (the longest is the station name); `shown` is false for a
// text the Apply leaves as it was.
struct ShownText {
  bool shown = false;
  std::uint8_t length = 0;
  std::array<char, 24> chars{};
  std::string_view text() const { return {chars.data(), length}; }
  void Set(std::string_view text);  // shown, cut to 24 characters
};

// What the two derived humidity texts hold in a mode.
enum class HumidityQuantity : std::uint8_t { DewPoint, RelativeHumidity, WetBulb };

// Every text of one Apply by name: each checked field in its display layout (the
// barometer fields blanked in the modes that take no typing), then on acceptance the
// message line, the nineteen results and the date and time.
struct ObservationResult {
  std::array<ShownText, kShownFieldCount> texts{};
  HumidityQuantity otherHumidity1 = HumidityQuantity::DewPoint;
  HumidityQuantity otherHumidity2 = HumidityQuantity::RelativeHumidity;

  const ShownText& operator[](ShownField field) const {
    return texts[static_cast<std::size_t>(field)];
  }
  ShownText& operator[](ShownField field) { return texts[static_cast<std::size_t>(field)]; }
};

struct ObservationOutcome {
  ObservationResult result;
  ObservationMessage message;  // all blanks when accepted
  TypedField failedField = TypedField::Location;  // the field whose check failed
  // Why, beyond the message, when the check knows more: a typed number refused by its
  // rule gives what to write instead, QFE's plausibility rule the expected station
  // pressure and the difference; empty otherwise.
  std::string reason;
  ObservationRecords records;
  bool dateTimeMade = false;
  DateTimeLines dateTime;
  // The date and time lines of the last two instants they were made for, kept from
  // call to call: an Apply at one of them (rows timed by a clock read once a second,
  // or by the same observation time, even with rows of the other kind between) takes
  // the lines as they are.
  struct RecentDateTime {
    std::optional<ClockInstant> instant;
    DateTimeLines lines;
  };
  std::array<RecentDateTime, 2> recentDateTime;
  // The report toggle is on and the observation accepted: `report` holds the 31 lines.
  bool reportWanted = false;
  std::string report;

  bool Accepted() const { return message.IsBlank(); }
};

// Shows the date and time texts of the window from the date and time lines.
void ShowDateTime(const DateTimeLines& lines, ObservationResult& result);

// Runs the checks, the computation and the report composition of one Apply. The
// outcome's storage (the report's) is reused from call to call.
void ApplyObservation(const ObservationRequest& request, ObservationOutcome& outcome);

}  // namespace zl
