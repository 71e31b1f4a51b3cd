#pragma once
// What the dialog layer's common code asks of the Qt backend (dialog_qt.cpp). Only
// the dialog layer includes this header; it names no Qt type.

#include <cstddef>
#include <string>

#include "dialog/dialog.h"

namespace zl {

// A click on a control reaches the record: its handler, or a push button's default.
void DeliverControlClick(DialogRecord& record, int controlId);

}  // namespace zl

namespace zl::dialog_qt {

bool Start(int& argc, char** argv);  // creates the application object and loads the font
bool Available();                    // an application object exists
void BuildWindow(DialogRecord& record);  // record.window set; not shown yet
void ShowWindowModeless(DialogRecord& record, int showState);
void RunModal(DialogRecord& record);     // returns once EndModal was called
void EndModal(DialogRecord& record, int result);
void DestroyWindow(DialogRecord& record);  // frees the window; record.window becomes null
void PushControl(DialogRecord& record, std::size_t index, bool text, bool enabled);
// The text of the edit at index as the window holds it; false when there is none.
bool ReadEditText(const DialogRecord& record, std::size_t index, std::string& text);
bool Click(DialogRecord& record, std::size_t index);  // false when no widget was clicked
void Focus(DialogRecord& record, std::size_t index);  // focus, and an edit's text selected
void StartTimer(DialogRecord& record);  // record.timerMilliseconds; 0 stops the timer
void WaitForEvents();  // one batch of events, deferred deletes included
void Wake();           // ends a wait in WaitForEvents

}  // namespace zl::dialog_qt
