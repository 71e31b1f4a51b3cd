#pragma once
// One observation row through the main window exactly as an observer would make it
// in a freshly opened window: the window's modes are picked with its own buttons,
// the texts typed into its fields, "Apply" clicked, and the fields read back. The
// window is the headless dialog layer running the window's own handlers.

#include <array>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "columns.h"
#include "dialog/dialog.h"
#include "observation/observation.h"

namespace zl::batch {

// The window as it stands after start-up and the observer's mode clicks, before any
// typing: one per combination of humidity element, barometer mode and ventilation.
// Made once, the first time a row needs it; every row starts from a copy.
struct FreshWindow {
  bool made = false;
  DialogRecord record;
  ProgramState state;  // the records; the seams are the batch window's own
  std::array<bool, kInputColumnCount> typable{};  // the field takes typing
};

inline constexpr std::size_t kModeCombinations = 3 * 3 * 2;

struct BatchWindow {
  DialogRecord openedRecord;  // as start-up leaves it
  ProgramState openedState;
  std::array<FreshWindow, kModeCombinations> fresh;
  DialogRecord record;  // the window the current row runs in
  ProgramState state;
  bool report = false;
  // The clock seam: the row's own instant, else the computer's clock, read once a
  // second (the clock's reading changes only with the second).
  const ClockInstant* rowInstant = nullptr;
  std::time_t clockSecond = -1;
  ClockInstant clockInstant{};
};

// A window for the rows. `station`: the station file's record, shown in the station
// fields as start-up shows it; without one the station fields start empty.
// `reportPath`: when not empty, each row switches the report toggle on and a
// successful row appends its report there.
std::unique_ptr<BatchWindow> OpenBatchWindow(const std::optional<StationRecord>& station,
                                             const std::string& reportPath);

// Makes window.record and window.state those of a freshly opened window in which the
// row's modes have been picked. Exactly what start-up and the clicks would give.
void MakeFreshWindow(BatchWindow& window, const BatchRow& row);

struct RowResult {
  std::array<std::string, kInputColumnCount> inputs;   // as the window shows them
  std::array<std::string, kOutputColumnCount> outputs;  // empty when rejected
  std::string message;                                  // empty when accepted
  bool accepted = false;
  bool reportFailed = false;  // accepted by the checks, but the report was not written
};

// Runs one row in a fresh window: modes, typing, Apply, reading back.
void ProcessRow(BatchWindow& window, const BatchRow& row, RowResult& result);

// What the window shows in a field: its text without the trailing blanks, which
// never reach the screen.
std::string_view ShownText(std::string_view text);

}  // namespace zl::batch
