#pragma once
// The dialog layer: binds the controls of a dialog template to stored values and to
// handlers. The program's own code touches windows only through these operations.
// The core here keeps the records, the handler rules and the headless behaviour
// (records only); a backend makes real windows through one table of window operations
// (dialog_backend.h): Qt 6 Widgets (zl_dialog_qt) or Win32 dialogs (zl_dialog_win32).
//
// Texts. A record holds every text as written in the resource or as last set, with
// trailing blanks and with "&&" (one ampersand on a label, button or group box; an
// edit shows its text literally). What reaches the window, and what GetControlText
// gives back, is the text the user sees: trailing blanks dropped and, except for
// edits, "&&" shown as one "&" (a single "&" marks the next letter as a mnemonic and
// is not shown). Both backends give the same texts.
//
// Handlers. A handler runs with the record, the control id and the event. Texts and
// enabled states set while a handler of the record runs reach the window when the
// outermost handler returns; only those controls are pushed, so what the user typed
// elsewhere stays. GetControlText gives a value set but not yet pushed, otherwise the
// window's own text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fields/fixed_text.h"
#include "resources/dialog_template.h"

namespace zl {

enum class DialogEvent { Clicked, DialogInit, DialogDestroyed };

struct DialogRecord;
using DialogHandler = std::function<void(DialogRecord&, int controlId, DialogEvent)>;

// A control as the record holds it.
struct ControlValue {
  int id = kNoControlId;
  std::string text;          // as set; trailing blanks are dropped on the way to a window
  bool enabled = true;
  bool hidden = false;
  DialogHandler handler;     // push buttons start with none: the default closes the dialog
  std::string tooltip;       // shown while the pointer rests on the control; empty: none
  bool checked = false;      // a toggle's state as screen readers hear it (SetControlChecked);
                             // a check box's mark, which the user's click turns over
};

// A command the user gives a dialog: an entry of its context menu (right mouse button)
// and, where the system gives the window one, of its system menu (Win32), optionally
// also a key pressed with Ctrl. Command ids are no control ids of the dialog, and
// multiples of 16 below 0xF000, as the system menu asks of its own entries.
struct DialogCommand {
  int commandId = 0;
  std::string name;        // "IDM_...": the menu entry's object name
  std::string text;        // the entry's text; "&" marks its mnemonic
  char shortcutKey = 0;    // 'A' to 'Z' with Ctrl; 0 for none
};

struct DialogWindow;     // backend data of a shown dialog
struct DialogWindowOps;  // the window operations of a backend (dialog_backend.h)

// One dialog: its template, each control's value and handler, and whether and how it is
// shown. Its state is the dialog layer's own: the program reads and changes it through
// the operations below; the layer's core and its backends reach it through
// DialogRecordAccess (dialog_backend.h).
class DialogRecord {
 private:
  friend struct DialogRecordAccess;
  // What a control set or enabled inside a handler still owes the window.
  struct PendingPush {
    bool text = false;
    bool enabled = false;
  };
  struct State {
    const DialogTemplate* dialogTemplate = nullptr;
    std::vector<ControlValue> controls;  // template order
    std::vector<PendingPush> pending;    // one per control
    // Position in controls of every control with an id; of a repeated id the first
    // control's. Made by InitDialog from the template.
    std::unordered_map<int, std::size_t> idIndex;
    DialogHandler dialogHandler;         // registered under the dialog's own resource id
    std::vector<DialogCommand> commands;  // context (and system) menu entries, in order
    DialogHandler commandHandler;        // called with a command's id
    bool shown = false;
    int handlerDepth = 0;                // > 0 while a handler of this dialog runs
    int closedBy = 0;                    // id of the push button that ended a modal dialog
    DialogWindow* window = nullptr;      // owned by the backend; null when headless or closed
    const DialogWindowOps* windows = nullptr;  // the backend that made the window
    bool modal = false;                  // shown by ShowModal
    bool closing = false;                // between the end of a dialog and its window's end
    int focusRequest = kNoControlId;     // asked for inside a handler, given when it returns
    int focusedControl = kNoControlId;   // the control last given the focus by FocusControl
    int timerMilliseconds = 0;           // period of the dialog's timer message; 0: none
  };
  State state_;
};

// What a record shows of itself: its template (null when it holds no dialog), its
// controls in template order, whether it is shown and has a window, the control last
// given the focus (FocusControl) and the period of its timer (SetDialogTimer).
const DialogTemplate* DialogTemplateOf(const DialogRecord& record);
std::span<const ControlValue> DialogControls(const DialogRecord& record);
bool IsDialogShown(const DialogRecord& record);
bool HasDialogWindow(const DialogRecord& record);
int FocusedControl(const DialogRecord& record);
int DialogTimerMilliseconds(const DialogRecord& record);

enum class DialogBackend { Headless, Qt, Win32 };

// The window operations of a backend (DialogWindowOps): QtDialogWindows()
// (dialog_widgets.h) or Win32DialogWindows() (dialog_win32.h).
// Starts a backend and makes it the active one. Qt creates the application object and
// loads the dialog font. False when no window can be made (no display); the layer then
// stays headless, and the caller reports it and stops. Without a call the layer is
// headless.
bool StartDialogPlatform(const DialogWindowOps& windows, int& argc, char** argv);
DialogBackend ActiveDialogBackend();
// Tests: Headless needs no start; another kind selects the backend started before.
void SelectDialogBackend(DialogBackend backend);

// Fills the record from the template (found by FindDialogTemplate for the id form);
// no window exists yet. A record still holding a dialog is released first. False for
// an unknown resource id (the record is then empty).
bool InitDialog(int resourceId, DialogRecord& record);
bool InitDialog(const DialogTemplate& dialogTemplate, DialogRecord& record);

// Shows the dialog and waits until a push button without a handler (or CloseDialog)
// ends it; returns that button's id (0 when CloseDialog ended it). The dialog-level
// handler gets DialogInit once the window exists and DialogDestroyed when it goes.
// -1 when the record holds no dialog or is shown already.
int ShowModal(DialogRecord& record);
// Creates and shows the dialog (DialogInit to the dialog-level handler) and returns.
bool ShowModeless(DialogRecord& record, int showState);
// Ends a modal dialog, or destroys a modeless dialog's window; the window's texts are
// copied into the record first, then the dialog-level handler gets DialogDestroyed.
void CloseDialog(DialogRecord& record);
// The cancel command as the user gives it (Escape, Alt+F4, the title bar's close box):
// closes a dialog whose template has kCancelCloses as CloseDialog does (ShowModal
// gives 0); any other dialog ignores it.
void CancelDialog(DialogRecord& record);
// Closes a window still open and empties the record, which can then be initialised
// again. A record must be released before it goes out of scope while shown.
void ReleaseDialog(DialogRecord& record);

// False for an id that is no control of the dialog.
bool SetControlText(DialogRecord& record, int controlId, std::string_view text);
// The control's current text (from the window when it exists), cut or blank-padded.
bool GetControlText(DialogRecord& record, int controlId, std::span<char> receiving);
template <std::size_t N>
bool GetControlText(DialogRecord& record, int controlId, FixedText<N>& receiving) {
  return GetControlText(record, controlId, receiving.span());
}
std::string GetControlText(DialogRecord& record, int controlId);  // full text, unpadded
bool SetControlEnabled(DialogRecord& record, int controlId, bool enabled);
// A toggle's checked state, which screen readers announce (the caption says the same
// in words); it reaches the window with the control's text. The program never reads
// a toggle's back. A check box's mark, which a click turns over, is set and read the
// same way. False for an id that is no toggle or check box.
bool SetControlChecked(DialogRecord& record, int controlId, bool checked);
bool IsControlChecked(const DialogRecord& record, int controlId);
// The text shown while the pointer rests on the control (empty: none).
bool SetControlTooltip(DialogRecord& record, int controlId, std::string_view text);
std::string GetControlTooltip(const DialogRecord& record, int controlId);
// Gives the control the keyboard focus and selects all of an edit's text, so that
// typing replaces it. Inside a handler it happens when the handler returns, after the
// texts set there have reached the window. False for an id that is no control.
bool FocusControl(DialogRecord& record, int controlId);
// A timer message every `milliseconds` while the dialog's window exists (0 stops it):
// it wakes the run loop like any other message. Headless: only kept in the record.
bool SetDialogTimer(DialogRecord& record, int milliseconds);
bool IsControlEnabled(const DialogRecord& record, int controlId);
// With the dialog's own resource id, the dialog-level handler. Refused (false) once
// the dialog is shown, and for an id that is no control.
bool SetHandler(DialogRecord& record, int controlId, DialogHandler handler);

// The dialog's commands, in menu order, and the handler each calls with its id and
// Clicked. Refused (false) once the dialog is shown, for a command id that is a
// control's, and for a shortcut key that is no letter.
bool SetDialogCommands(DialogRecord& record, std::span<const DialogCommand> commands,
                       DialogHandler handler);
std::span<const DialogCommand> DialogCommandsOf(const DialogRecord& record);
// A command as the user gives it (menu entry or shortcut): its handler. An id that is
// no command of the dialog is ignored.
void RunDialogCommand(DialogRecord& record, int commandId);
// The command that Ctrl + `key` gives in this dialog; 0 for none.
int ShortcutCommand(const DialogRecord& record, char key);

// Inside a handler that must wait (for a file another program holds): what the
// handler set so far reaches the window now, then for `milliseconds` the windows go
// on answering every message but the user's input, which waits for the handler's
// end. Headless: the thread sleeps.
void WaitAnswering(DialogRecord& record, int milliseconds);

// The clipboard: text the user pastes elsewhere, lines ended by "\n" (CR LF on Win32).
// Headless: a text the layer keeps. False when the system refused it.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();

// A click on a control as the user makes it: its handler with Clicked, or for a push
// button without one, the dialog closes (when shown). Ids that are no control, and
// controls that are no button, disabled or hidden, are ignored. Qt: the real widget
// is clicked, so a radio button's mark moves as for a user.
void ClickControl(DialogRecord& record, int controlId);

// The run loop. GetDialogMessage waits for the next message and returns false once the
// quit message has been taken (its code in quitCode). Win32: one queued message, which
// TakeDialogMessage offers to the active modeless dialog (keyboard navigation) and
// DispatchDialogMessage translates and dispatches. Qt dispatches a batch of events
// (keyboard navigation included) inside GetDialogMessage, so TakeDialogMessage takes
// nothing and DispatchDialogMessage has nothing left to do. Headless:
// GetDialogMessage returns at once, false when quit is posted.
struct DialogMessage {
  int kind = 0;
  void* native = nullptr;  // the backend's own message while it is handled
};
bool GetDialogMessage(DialogMessage& message, int& quitCode);
bool TakeDialogMessage(const DialogMessage& message);  // keyboard navigation
void DispatchDialogMessage(const DialogMessage& message);
void PostQuitMessage(int code);

// Headless backend: every ShowModal returns the default push button's id at once and
// keeps what it was asked to show.
struct ShownDialog {
  int resourceId;
  std::vector<std::pair<int, std::string>> texts;  // control id, visible text at show time
};
std::vector<ShownDialog>& HeadlessShownDialogs();

// The name a screen reader gives the control at `index`: the current text of the
// label that names it (blanks between words made single, none just inside
// parentheses), so it follows the modes; the template's name when there is no such
// label or it is blank.
std::string ControlAccessibleName(const DialogRecord& record, std::size_t index);

// The text a control of this kind shows for a stored text: trailing blanks dropped,
// and except for an edit "&&" as one "&" and a single "&" (mnemonic mark) removed.
std::string VisibleControlText(ControlKind kind, std::string_view stored);

// The stored text under which a label, button or group box shows `literal` as it is:
// each "&" doubled, so none marks a mnemonic. VisibleControlText gives `literal` back.
std::string LiteralControlText(std::string_view literal);

// number * numerator / denominator rounded to the nearest integer, halves away from
// zero, as dialog units are scaled to pixels; 0 for a zero denominator.
int ScaleDialogUnits(int number, int numerator, int denominator);

}  // namespace zl
