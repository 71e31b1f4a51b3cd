#pragma once
// The dialog layer: binds the controls of a dialog template to stored values and to
// handlers. The program's own code touches windows only through these operations.
// Two backends behind them: Qt 6 Widgets (real windows) and headless (records only).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fixed_text.h"
#include "resources/dialog_template.h"

namespace zl {

enum class DialogEvent { Clicked, DialogInit, DialogDestroyed };

struct DialogRecord;
using DialogHandler = std::function<void(DialogRecord&, int controlId, DialogEvent)>;

struct ControlValue {
  int id = kNoControlId;
  std::string text;          // as set; trailing blanks are dropped on the way to a window
  bool enabled = true;
  bool hidden = false;
  bool setDuringHandler = false;  // pushed to the window when the handler returns
  DialogHandler handler;     // push buttons start with none: the default closes the dialog
};

struct DialogWindow;  // backend data of a shown dialog

struct DialogRecord {
  const DialogTemplate* dialogTemplate = nullptr;
  std::vector<ControlValue> controls;  // template order
  DialogHandler dialogHandler;         // registered under the dialog's own resource id
  bool shown = false;
  int handlerDepth = 0;                // > 0 while a handler of this dialog runs
  int closedBy = 0;                    // id of the push button that ended a modal dialog
  DialogWindow* window = nullptr;      // owned by the backend; null when headless or closed
};

enum class DialogBackend { Headless, Qt };

// Qt: creates the application object and loads the dialog font. False when no
// window can be made (no display); the caller reports it and stops.
bool StartDialogPlatform(DialogBackend backend, int& argc, char** argv);
DialogBackend ActiveDialogBackend();
void SelectDialogBackend(DialogBackend backend);  // tests: headless needs no start

bool InitDialog(int resourceId, DialogRecord& record);
int ShowModal(DialogRecord& record);
bool ShowModeless(DialogRecord& record, int showState);
void CloseDialog(DialogRecord& record);
void ReleaseDialog(DialogRecord& record);

bool SetControlText(DialogRecord& record, int controlId, std::string_view text);
// The control's current text (from the window when it exists), cut or blank-padded.
bool GetControlText(DialogRecord& record, int controlId, std::span<char> receiving);
template <std::size_t N>
bool GetControlText(DialogRecord& record, int controlId, FixedText<N>& receiving) {
  return GetControlText(record, controlId, receiving.span());
}
std::string GetControlText(DialogRecord& record, int controlId);  // full text, unpadded
bool SetControlEnabled(DialogRecord& record, int controlId, bool enabled);
bool IsControlEnabled(const DialogRecord& record, int controlId);
bool SetHandler(DialogRecord& record, int controlId, DialogHandler handler);

// A click on a control as the user makes it: its handler with Clicked, or for a push
// button without one, the dialog closes. Ids that are no control are ignored.
void ClickControl(DialogRecord& record, int controlId);

// The run loop. GetDialogMessage waits for the next message and returns false once
// the quit message has been taken (its code in quitCode).
struct DialogMessage {
  int kind = 0;
  void* native = nullptr;
};
bool GetDialogMessage(DialogMessage& message, int& quitCode);
bool TakeDialogMessage(const DialogMessage& message);  // keyboard navigation
void DispatchDialogMessage(const DialogMessage& message);
void PostQuitMessage(int code);

// Headless backend: every ShowModal returns the default push button's id at once and
// keeps what it was asked to show.
struct ShownDialog {
  int resourceId;
  std::vector<std::pair<int, std::string>> texts;  // control id, text at show time
};
std::vector<ShownDialog>& HeadlessShownDialogs();

}  // namespace zl
