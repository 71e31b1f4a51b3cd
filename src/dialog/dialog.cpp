// The dialog layer's core: the records, the handler rules and the headless behaviour.
// Windows are made by the active backend, through its table of window operations.

#include "dialog/dialog.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

#include "dialog/dialog_backend.h"

namespace zl {
namespace {

struct LayerState {
  const DialogWindowOps* started = nullptr;  // the backend started in this process
  const DialogWindowOps* windows = nullptr;  // the active one; null when headless
  bool quitPosted = false;
  int quitCode = 0;
  std::vector<ShownDialog> shownDialogs;
  std::string clipboard;  // headless
};

LayerState& State() {
  static LayerState state;
  return state;
}

// The active backend's window operations, or null when the layer is headless.
const DialogWindowOps* Windows() {
  const DialogWindowOps* windows = State().windows;
  return windows != nullptr && windows->available() ? windows : nullptr;
}

// The operations of the backend that made this record's window.
const DialogWindowOps& WindowsOf(const DialogRecord& record) { return *StateOf(record).windows; }

// Index of the control with this id; decoration (kNoControlId) is never found.
std::optional<std::size_t> FindControl(const DialogRecord& record, int controlId) {
  const std::unordered_map<int, std::size_t>& ids = StateOf(record).idIndex;
  const auto found = ids.find(controlId);
  if (found == ids.end()) {
    return std::nullopt;
  }
  return found->second;
}

// Fills the record's id index from its controls; the first control with an id keeps it.
void BuildControlIndex(DialogRecord& record) {
  auto& state = StateOf(record);
  state.idIndex.clear();
  state.idIndex.reserve(state.controls.size());
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    if (state.controls[i].id != kNoControlId) {
      state.idIndex.try_emplace(state.controls[i].id, i);
    }
  }
}

ControlKind KindOf(const DialogRecord& record, std::size_t index) {
  return StateOf(record).dialogTemplate->controls[index].kind;
}

void GiveFocus(DialogRecord& record, std::size_t index) {
  StateOf(record).focusedControl = StateOf(record).controls[index].id;
  if (StateOf(record).window != nullptr) {
    WindowsOf(record).focus(record, index);
  }
}

// Pushes what handlers of the record set, once the outermost one has returned; a
// focus asked for comes last, so an edit's new text is what gets selected.
void PushPending(DialogRecord& record) {
  auto& state = StateOf(record);
  for (std::size_t i = 0; i < state.pending.size(); ++i) {
    auto& pending = state.pending[i];
    if (!pending.text && !pending.enabled) {
      continue;
    }
    if (state.window != nullptr) {
      WindowsOf(record).push(record, i, pending.text, pending.enabled);
    }
    pending = {};
  }
  if (StateOf(record).focusRequest != kNoControlId) {
    const std::optional<std::size_t> index = FindControl(record, StateOf(record).focusRequest);
    StateOf(record).focusRequest = kNoControlId;
    if (index) {
      GiveFocus(record, *index);
    }
  }
}

// Runs a copy of the handler: the handler may release or re-register its StateOf(record).
void RunHandler(DialogRecord& record, DialogHandler handler, int controlId,
                DialogEvent event) {
  if (!handler) {
    return;
  }
  ++StateOf(record).handlerDepth;
  handler(record, controlId, event);
  --StateOf(record).handlerDepth;
  if (StateOf(record).handlerDepth == 0) {
    PushPending(record);
  }
}

void SendDialogEvent(DialogRecord& record, DialogEvent event) {
  if (StateOf(record).dialogTemplate != nullptr) {
    RunHandler(record, StateOf(record).dialogHandler,
               StateOf(record).dialogTemplate->resourceId, event);
  }
}

// The window's edits into the record; a value set but not yet pushed is newer and stays.
void CopyWindowToRecord(DialogRecord& record) {
  if (StateOf(record).window == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < StateOf(record).controls.size(); ++i) {
    ControlValue& control = StateOf(record).controls[i];
    if (StateOf(record).pending[i].text) {
      continue;
    }
    std::string text;
    if (WindowsOf(record).readEditText(record, i, text)) {
      control.text = std::move(text);
    }
  }
}

// The id ShowModal gives when no user is asked: the default push button, else the
// first push button, else OK.
int DefaultButtonId(const DialogRecord& record) {
  int first = 0;
  for (const ControlTemplate& control : StateOf(record).dialogTemplate->controls) {
    if (control.kind != ControlKind::PushButton) {
      continue;
    }
    if ((control.style & kDefaultButton) != 0) {
      return control.id;
    }
    if (first == 0) {
      first = control.id;
    }
  }
  return first != 0 ? first : 1;
}

// A modal dialog ends with this id: contents into the record, then the nested loop
// (Qt) stops. ShowModal does the rest.
void FinishModal(DialogRecord& record, int result) {
  if (StateOf(record).closing) {
    return;
  }
  StateOf(record).closing = true;
  StateOf(record).closedBy = result;
  CopyWindowToRecord(record);
  if (StateOf(record).window != nullptr) {
    WindowsOf(record).endModal(record, result);
  }
}

// A modeless dialog's window goes: contents into the record, DialogDestroyed while
// the window still exists, then the window.
void DestroyModeless(DialogRecord& record) {
  if (StateOf(record).closing) {
    return;
  }
  StateOf(record).closing = true;
  CopyWindowToRecord(record);
  SendDialogEvent(record, DialogEvent::DialogDestroyed);
  if (StateOf(record).window != nullptr) {
    WindowsOf(record).destroy(record);
  }
  StateOf(record).shown = false;
  StateOf(record).closing = false;
}

void CloseByButton(DialogRecord& record, int controlId) {
  if (!StateOf(record).shown) {
    return;
  }
  if (StateOf(record).modal) {
    FinishModal(record, controlId);
  } else {
    DestroyModeless(record);
  }
}

void ShowHeadless(DialogRecord& record) {
  ShownDialog shown{StateOf(record).dialogTemplate->resourceId, {}};
  const std::vector<ControlValue>& controls = StateOf(record).controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    shown.texts.emplace_back(controls[i].id,
                             VisibleControlText(KindOf(record, i), controls[i].text));
  }
  State().shownDialogs.push_back(std::move(shown));
}

// The text the control at `index` shows: from the window when it exists.
std::string ShownControlText(DialogRecord& record, std::size_t index) {
  const ControlValue& control = StateOf(record).controls[index];
  const ControlKind kind = KindOf(record, index);
  std::string windowText;
  if (StateOf(record).window != nullptr && !StateOf(record).pending[index].text &&
      WindowsOf(record).readEditText(record, index, windowText)) {
    return VisibleControlText(kind, windowText);
  }
  return VisibleControlText(kind, control.text);
}

}  // namespace

// Called by a backend when a control was clicked (and by ClickControl headless).
void DeliverControlClick(DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return;
  }
  if (KindOf(record, *index) == ControlKind::CheckBox) {
    ControlValue& box = StateOf(record).controls[*index];
    box.checked = !box.checked;
    if (StateOf(record).window != nullptr) WindowsOf(record).push(record, *index, true, false);
  }
  const DialogHandler handler = StateOf(record).controls[*index].handler;
  if (handler) {
    RunHandler(record, handler, controlId, DialogEvent::Clicked);
  } else if (KindOf(record, *index) == ControlKind::PushButton) {
    CloseByButton(record, controlId);
  }
}

bool StartsMarked(std::span<const ControlTemplate> controls, std::size_t index) {
  if (index >= controls.size() || (controls[index].style & kChecked) == 0 ||
      controls[index].kind != ControlKind::RadioButton) {
    return false;
  }
  for (std::size_t i = 0; i < index; ++i) {
    if (InSameRadioSet(controls[i], controls[index]) && (controls[i].style & kChecked) != 0) {
      return false;
    }
  }
  return true;
}

std::string VisibleControlText(ControlKind kind, std::string_view stored) {
  std::string shown;
  shown.reserve(stored.size());
  if (kind == ControlKind::Edit) {
    shown.assign(stored);
  } else {
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] == '&' && i + 1 < stored.size()) {
        ++i;  // "&&" is one ampersand; "&x" shows x with a mnemonic mark
      }
      shown.push_back(stored[i]);
    }
  }
  const std::size_t end = shown.find_last_not_of(' ');
  shown.resize(end == std::string::npos ? 0 : end + 1);
  return shown;
}

// MulDiv as dialog units are scaled: (number * numerator) / denominator in 64 bits,
// rounded half away from zero. Example: 137 units, base 7, per 4 -> 959 / 4 = 239.75 -> 240.
std::string LiteralControlText(std::string_view literal) {
  std::string stored;
  stored.reserve(literal.size());
  for (const char c : literal) {
    stored += c;
    if (c == '&') stored += '&';
  }
  return stored;
}

int ScaleDialogUnits(int number, int numerator, int denominator) {
  if (denominator == 0) {
    return 0;
  }
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const std::int64_t magnitude = (product < 0 ? -product : product);
  const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator)
                                               : static_cast<std::int64_t>(denominator);
  const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<int>(negative ? -rounded : rounded);
}

bool StartDialogPlatform(const DialogWindowOps& windows, int& argc, char** argv) {
  LayerState& state = State();
  if (state.started != nullptr && state.started != &windows) {
    return false;  // one backend per process
  }
  if (!windows.start(argc, argv)) {
    state.windows = nullptr;
    return false;
  }
  state.started = &windows;
  state.windows = &windows;
  return true;
}

DialogBackend ActiveDialogBackend() {
  const DialogWindowOps* windows = State().windows;
  return windows != nullptr ? windows->kind : DialogBackend::Headless;
}

void SelectDialogBackend(DialogBackend backend) {
  LayerState& state = State();
  state.windows = state.started != nullptr && state.started->kind == backend ? state.started
                                                                             : nullptr;
}

bool InitDialog(int resourceId, DialogRecord& record) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(resourceId);
  if (dialogTemplate == nullptr) {
    ReleaseDialog(record);
    return false;
  }
  return InitDialog(*dialogTemplate, record);
}

bool InitDialog(const DialogTemplate& dialogTemplate, DialogRecord& record) {
  if (StateOf(record).dialogTemplate != nullptr || StateOf(record).window != nullptr) {
    ReleaseDialog(record);
  }
  StateOf(record).dialogTemplate = &dialogTemplate;
  StateOf(record).controls.clear();
  StateOf(record).controls.reserve(dialogTemplate.controls.size());
  for (const ControlTemplate& control : dialogTemplate.controls) {
    ControlValue value;
    value.id = control.id;
    value.text.assign(control.text);
    value.hidden = (control.style & kHidden) != 0;
    StateOf(record).controls.push_back(std::move(value));
  }
  StateOf(record).pending.assign(StateOf(record).controls.size(), {});
  BuildControlIndex(record);
  StateOf(record).dialogHandler = nullptr;
  StateOf(record).commands.clear();
  StateOf(record).commandHandler = nullptr;
  StateOf(record).closedBy = 0;
  StateOf(record).focusRequest = kNoControlId;
  StateOf(record).focusedControl = kNoControlId;
  StateOf(record).timerMilliseconds = 0;
  return true;
}

namespace {

// The start of showing a dialog, modal or not: false when it has no template or is
// shown already; otherwise marked shown, its window made (on a backend with windows)
// with its commands, and its DialogInit sent.
bool BeginShowing(DialogRecord& record, bool modal) {
  if (StateOf(record).dialogTemplate == nullptr || StateOf(record).shown) {
    return false;
  }
  StateOf(record).shown = true;
  StateOf(record).modal = modal;
  StateOf(record).closing = false;
  StateOf(record).closedBy = 0;
  if (const DialogWindowOps* windows = Windows()) {
    StateOf(record).windows = windows;
    windows->create(record);
    if (StateOf(record).window != nullptr) windows->installCommands(record);
  }
  SendDialogEvent(record, DialogEvent::DialogInit);
  return true;
}

}  // namespace

int ShowModal(DialogRecord& record) {
  if (!BeginShowing(record, true)) {
    return -1;
  }
  if (!StateOf(record).closing && StateOf(record).dialogTemplate != nullptr) {
    if (StateOf(record).window != nullptr) {
      WindowsOf(record).runModal(record);
    } else {
      // Headless: as if the user had pressed the default button at once.
      ShowHeadless(record);
      FinishModal(record, DefaultButtonId(record));
    }
  }
  SendDialogEvent(record, DialogEvent::DialogDestroyed);
  if (StateOf(record).window != nullptr) {
    WindowsOf(record).destroy(record);
  }
  StateOf(record).shown = false;
  StateOf(record).modal = false;
  StateOf(record).closing = false;
  return StateOf(record).closedBy;
}

bool ShowModeless(DialogRecord& record, int showState) {
  if (!BeginShowing(record, false)) {
    return false;
  }
  if (StateOf(record).shown && StateOf(record).window != nullptr) {
    WindowsOf(record).showModeless(record, showState);
  }
  return true;
}

void CloseDialog(DialogRecord& record) {
  if (!StateOf(record).shown) {
    return;
  }
  if (StateOf(record).modal) {
    FinishModal(record, 0);
  } else {
    DestroyModeless(record);
  }
}

void CancelDialog(DialogRecord& record) {
  const DialogTemplate* dialogTemplate = StateOf(record).dialogTemplate;
  if (dialogTemplate != nullptr && (dialogTemplate->style & kCancelCloses) != 0) {
    CloseDialog(record);
  }
}

void ReleaseDialog(DialogRecord& record) {
  if (StateOf(record).shown && !StateOf(record).modal) {
    DestroyModeless(record);
  }
  if (StateOf(record).shown && StateOf(record).modal) {
    // Released from inside its own modal run: end it; ShowModal removes the window.
    FinishModal(record, 0);
  }
  StateOf(record).dialogTemplate = nullptr;
  StateOf(record).controls.clear();
  StateOf(record).pending.clear();
  StateOf(record).idIndex.clear();
  StateOf(record).dialogHandler = nullptr;
  StateOf(record).commands.clear();
  StateOf(record).commandHandler = nullptr;
  StateOf(record).focusRequest = kNoControlId;
  StateOf(record).focusedControl = kNoControlId;
  StateOf(record).timerMilliseconds = 0;
  if (!StateOf(record).shown) {
    StateOf(record).closedBy = 0;
  }
}

bool SetControlText(DialogRecord& record, int controlId, std::string_view text) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  ControlValue& control = StateOf(record).controls[*index];
  control.text.assign(text);
  if (StateOf(record).handlerDepth > 0) {
    StateOf(record).pending[*index].text = true;
  } else if (StateOf(record).window != nullptr) {
    WindowsOf(record).push(record, *index, true, false);
  }
  return true;
}

bool SetControlTooltip(DialogRecord& record, int controlId, std::string_view text) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  StateOf(record).controls[*index].tooltip.assign(text);
  if (StateOf(record).window != nullptr) {
    WindowsOf(record).pushTooltip(record, *index);
  }
  return true;
}

std::string GetControlTooltip(const DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  return index ? StateOf(record).controls[*index].tooltip : std::string();
}

std::string GetControlText(DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  return index ? ShownControlText(record, *index) : std::string();
}

bool GetControlText(DialogRecord& record, int controlId, std::span<char> receiving) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  const std::string text = ShownControlText(record, *index);
  const std::size_t copied = std::min(text.size(), receiving.size());
  std::copy_n(text.begin(), copied, receiving.begin());
  std::fill(receiving.begin() + static_cast<std::ptrdiff_t>(copied), receiving.end(), ' ');
  return true;
}

bool SetControlEnabled(DialogRecord& record, int controlId, bool enabled) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  ControlValue& control = StateOf(record).controls[*index];
  control.enabled = enabled;
  if (StateOf(record).handlerDepth > 0) {
    StateOf(record).pending[*index].enabled = true;
  } else if (StateOf(record).window != nullptr) {
    WindowsOf(record).push(record, *index, false, true);
  }
  return true;
}

bool SetControlChecked(DialogRecord& record, int controlId, bool checked) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index || (KindOf(record, *index) != ControlKind::ToggleButton &&
                 KindOf(record, *index) != ControlKind::CheckBox)) {
    return false;
  }
  StateOf(record).controls[*index].checked = checked;
  if (StateOf(record).handlerDepth > 0) {
    StateOf(record).pending[*index].text = true;
  } else if (StateOf(record).window != nullptr) {
    WindowsOf(record).push(record, *index, true, false);
  }
  return true;
}

bool IsControlChecked(const DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  return index && StateOf(record).controls[*index].checked;
}

bool FocusControl(DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  if (StateOf(record).handlerDepth > 0) {
    StateOf(record).focusRequest = controlId;
  } else {
    GiveFocus(record, *index);
  }
  return true;
}

bool SetDialogTimer(DialogRecord& record, int milliseconds) {
  if (StateOf(record).dialogTemplate == nullptr || milliseconds < 0) {
    return false;
  }
  StateOf(record).timerMilliseconds = milliseconds;
  if (StateOf(record).window != nullptr) {
    WindowsOf(record).startTimer(record);
  }
  return true;
}

std::string ControlAccessibleName(const DialogRecord& record, std::size_t index) {
  if (StateOf(record).dialogTemplate == nullptr || index >= StateOf(record).controls.size()) {
    return {};
  }
  const ControlTemplate& control = StateOf(record).dialogTemplate->controls[index];
  const std::optional<std::size_t> label = FindControl(record, control.namedByLabel);
  if (label) {
    const std::string shown =
        VisibleControlText(ControlKind::Label, StateOf(record).controls[*label].text);
    // "Pressure   ( QFE )" is read as "Pressure (QFE)".
    std::string name;
    for (const char c : shown) {
      const bool blank = c == ' ';
      if (blank && (name.empty() || name.back() == ' ' || name.back() == '(')) {
        continue;
      }
      if (c == ')' && !name.empty() && name.back() == ' ') {
        name.pop_back();
      }
      name.push_back(c);
    }
    if (!name.empty()) {
      return name;
    }
  }
  return std::string(control.accessibleName);
}

bool IsControlEnabled(const DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  return index && StateOf(record).controls[*index].enabled;
}

bool SetHandler(DialogRecord& record, int controlId, DialogHandler handler) {
  if (StateOf(record).dialogTemplate == nullptr || StateOf(record).shown) {
    return false;
  }
  if (controlId == StateOf(record).dialogTemplate->resourceId) {
    StateOf(record).dialogHandler = std::move(handler);
    return true;
  }
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  StateOf(record).controls[*index].handler = std::move(handler);
  return true;
}

bool SetDialogCommands(DialogRecord& record, std::span<const DialogCommand> commands,
                       DialogHandler handler) {
  if (StateOf(record).dialogTemplate == nullptr || StateOf(record).shown) {
    return false;
  }
  for (const DialogCommand& command : commands) {
    const bool letter = command.shortcutKey == 0 ||
                        (command.shortcutKey >= 'A' && command.shortcutKey <= 'Z');
    if (FindControl(record, command.commandId) || command.commandId <= 0 || !letter) {
      return false;
    }
  }
  StateOf(record).commands.assign(commands.begin(), commands.end());
  StateOf(record).commandHandler = std::move(handler);
  return true;
}

std::span<const DialogCommand> DialogCommandsOf(const DialogRecord& record) {
  return StateOf(record).commands;
}

void RunDialogCommand(DialogRecord& record, int commandId) {
  for (const DialogCommand& command : StateOf(record).commands) {
    if (command.commandId == commandId) {
      RunHandler(record, StateOf(record).commandHandler, commandId, DialogEvent::Clicked);
      return;
    }
  }
}

int ShortcutCommand(const DialogRecord& record, char key) {
  for (const DialogCommand& command : StateOf(record).commands) {
    if (key != 0 && command.shortcutKey == key) {
      return command.commandId;
    }
  }
  return 0;
}

void WaitAnswering(DialogRecord& record, int milliseconds) {
  PushPending(record);
  if (const DialogWindowOps* windows = Windows(); windows != nullptr && HasDialogWindow(record)) {
    windows->answerFor(milliseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

bool SetClipboardText(std::string_view text) {
  if (const DialogWindowOps* windows = Windows()) {
    return windows->setClipboard(text);
  }
  State().clipboard.assign(text);
  return true;
}

std::string ClipboardText() {
  if (const DialogWindowOps* windows = Windows()) {
    std::string text;
    return windows->readClipboard(text) ? text : std::string();
  }
  return State().clipboard;
}

void ClickControl(DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index || !IsButton(KindOf(record, *index))) {
    return;
  }
  const ControlValue& control = StateOf(record).controls[*index];
  if (!control.enabled || control.hidden) {
    return;
  }
  if (StateOf(record).window != nullptr && WindowsOf(record).click(record, *index)) {
    return;  // the control's click reached DeliverControlClick
  }
  DeliverControlClick(record, controlId);
}

bool GetDialogMessage(DialogMessage& message, int& quitCode) {
  LayerState& state = State();
  message = DialogMessage{};
  if (const DialogWindowOps* windows = Windows(); windows != nullptr && !state.quitPosted) {
    windows->waitForMessage(message);
  }
  if (state.quitPosted) {
    state.quitPosted = false;
    quitCode = state.quitCode;
    return false;
  }
  return true;
}

bool TakeDialogMessage(const DialogMessage& message) {
  const DialogWindowOps* windows = Windows();
  return windows != nullptr && message.native != nullptr && windows->takeMessage(message);
}

void DispatchDialogMessage(const DialogMessage& message) {
  if (const DialogWindowOps* windows = Windows(); windows != nullptr && message.native != nullptr) {
    windows->dispatchMessage(message);
  }
}

void PostQuitMessage(int code) {
  LayerState& state = State();
  state.quitPosted = true;
  state.quitCode = code;
  if (const DialogWindowOps* windows = Windows()) {
    windows->postQuit(code);
  }
}

std::vector<ShownDialog>& HeadlessShownDialogs() { return State().shownDialogs; }

const DialogTemplate* DialogTemplateOf(const DialogRecord& record) {
  return StateOf(record).dialogTemplate;
}

std::span<const ControlValue> DialogControls(const DialogRecord& record) {
  return StateOf(record).controls;
}

bool IsDialogShown(const DialogRecord& record) { return StateOf(record).shown; }

bool HasDialogWindow(const DialogRecord& record) { return StateOf(record).window != nullptr; }

int FocusedControl(const DialogRecord& record) { return StateOf(record).focusedControl; }

int DialogTimerMilliseconds(const DialogRecord& record) {
  return StateOf(record).timerMilliseconds;
}

}  // namespace zl
