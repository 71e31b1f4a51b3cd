#pragma once
// What the dialog layer's core asks of a backend that makes real windows: one table
// of window operations. Only the dialog layer and its backends include this header;
// it names no toolkit type.

#include <cstddef>
#include <string>

#include "dialog/dialog.h"

namespace zl {

// A click on a control reaches the record: its handler, or a push button's default.
// Backends call it from their click notification.
void DeliverControlClick(DialogRecord& record, int controlId);

struct DialogWindowOps {
  DialogBackend kind;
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
};

}  // namespace zl
