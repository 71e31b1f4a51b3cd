#pragma once
// What the dialog layer's core asks of a backend that makes real windows: one table
// of window operations. Only the dialog layer and its backends include this header;
// it names no toolkit type.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "dialog/dialog.h"

namespace zl {

// The state of a record, for the dialog layer's core and its backends only.
struct DialogRecordAccess {
  static auto& Of(DialogRecord& record) { return record.state_; }
  static const auto& Of(const DialogRecord& record) { return record.state_; }
};
inline auto& StateOf(DialogRecord& record) { return DialogRecordAccess::Of(record); }
inline const auto& StateOf(const DialogRecord& record) { return DialogRecordAccess::Of(record); }

// A control that takes clicks: a push button, a radio button, a toggle or a check box.
constexpr bool IsButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::RadioButton ||
         kind == ControlKind::ToggleButton || kind == ControlKind::CheckBox;
}

// Radio buttons form sets by their radio group number: marking one clears the marks of
// the others of its set, and no other. Radio buttons without a number form one set.
// A set starts with the first of its buttons that the template marks (kChecked) marked,
// with none when it marks none. Where they lie (in one frame or not, next to each other in creation order or not)
// does not matter.
constexpr bool InSameRadioSet(const ControlTemplate& a, const ControlTemplate& b) {
  return a.kind == ControlKind::RadioButton && b.kind == ControlKind::RadioButton &&
         a.radioGroup == b.radioGroup;
}
// The radio button at this index starts marked (by the rule above).
bool StartsMarked(std::span<const ControlTemplate> controls, std::size_t index);

// A click on a control reaches the record: a check box's mark turns over (and reaches
// the window), then its handler runs, or a push button's default. Backends call it
// from their click notification.
void DeliverControlClick(DialogRecord& record, int controlId);

struct DialogWindowOps {
  DialogBackend kind = DialogBackend::Headless;
  // Prepares the toolkit once per process; false when no window can be made.
  bool (*start)(int& argc, char** argv);
  bool (*available)();  // the toolkit was started and can make windows
  // The window of a record being shown: record.window is set; nothing is visible
  // yet. A backend whose system creates modal windows inside its modal run makes
  // the window there.
  void (*create)(DialogRecord& record);
  void (*showModeless)(DialogRecord& record, int showState);
  void (*runModal)(DialogRecord& record);             // returns once endModal was called
  void (*endModal)(DialogRecord& record, int result);
  void (*destroy)(DialogRecord& record);              // frees the window; record.window null
  // The text and/or enabled state of the control at index, from the record.
  void (*push)(DialogRecord& record, std::size_t index, bool text, bool enabled);
  // The text of the edit at index as the window holds it; false when there is none.
  bool (*readEditText)(const DialogRecord& record, std::size_t index, std::string& text);
  bool (*click)(DialogRecord& record, std::size_t index);  // false when nothing was clicked
  void (*focus)(DialogRecord& record, std::size_t index);  // focus, and an edit's text selected
  void (*startTimer)(DialogRecord& record);  // record.timerMilliseconds; 0 stops the timer
  // The run loop: waits for the next message; keyboard navigation of the active
  // modeless dialog; translation and dispatch; a wake-up after the quit is posted.
  void (*waitForMessage)(DialogMessage& message);
  bool (*takeMessage)(const DialogMessage& message);
  void (*dispatchMessage)(const DialogMessage& message);
  void (*postQuit)(int code);
  void (*pushTooltip)(DialogRecord& record, std::size_t index);  // the control's tooltip
  // The record's commands on its window: context menu, system menu (where there is
  // one) and shortcut keys; each chosen command reaches RunDialogCommand. Called once
  // the window exists; a second call adds nothing.
  void (*installCommands)(DialogRecord& record);
  // The system clipboard: sets text (lines ended by "\n"), or reads it back.
  bool (*setClipboard)(std::string_view text);
  bool (*readClipboard)(std::string& text);
  // For `milliseconds`, the windows answer what reaches them without the user:
  // painting, timers, messages other programs send. The user's input waits in the
  // queue; a quit posted meanwhile stays posted for the run loop.
  void (*answerFor)(int milliseconds);
};

// Every operation of the table is set. A backend fills its table with designated
// initializers, each operation named where it is set, and checks it with this at
// compile time: one left out is a null pointer and stops the build.
constexpr bool HasEveryOperation(const DialogWindowOps& ops) {
  return ops.kind != DialogBackend::Headless && ops.start != nullptr &&
         ops.available != nullptr && ops.create != nullptr &&
         ops.showModeless != nullptr && ops.runModal != nullptr && ops.endModal != nullptr &&
         ops.destroy != nullptr && ops.push != nullptr && ops.readEditText != nullptr &&
         ops.click != nullptr && ops.focus != nullptr && ops.startTimer != nullptr &&
         ops.waitForMessage != nullptr && ops.takeMessage != nullptr &&
         ops.dispatchMessage != nullptr && ops.postQuit != nullptr &&
         ops.pushTooltip != nullptr && ops.installCommands != nullptr &&
         ops.setClipboard != nullptr && ops.readClipboard != nullptr &&
         ops.answerFor != nullptr;
}

}  // namespace zl
