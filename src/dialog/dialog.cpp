// The dialog layer's core: the records, the handler rules and the headless behaviour.
// Windows are made by the active backend, through its table of window operations.

#include "dialog/dialog.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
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
const DialogWindowOps& WindowsOf(const DialogRecord&) { return *State().started; }

// The slot of this id in the record's index: its own, or the free slot that ends its
// run of taken slots. The index always has a free slot, so the walk ends. First slot
// tried: id mod size, e.g. id 1025 in 128 slots -> 1025 & 127 = 1.
std::size_t SlotOf(const std::vector<std::pair<int, std::size_t>>& index, int controlId) {
  const std::size_t mask = index.size() - 1;
  std::size_t slot = static_cast<std::size_t>(controlId) & mask;
  while (index[slot].first != controlId && index[slot].first != kNoControlId) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

// Index of the control with this id; decoration (kNoControlId) is never found.
std::optional<std::size_t> FindControl(const DialogRecord& record, int controlId) {
  if (controlId == kNoControlId || record.controlIndex.empty()) {
    return std::nullopt;
  }
  const std::pair<int, std::size_t>& slot =
      record.controlIndex[SlotOf(record.controlIndex, controlId)];
  if (slot.first != controlId) {
    return std::nullopt;
  }
  return slot.second;
}

// Fills the record's index from its controls; the first control with an id keeps it.
void BuildControlIndex(DialogRecord& record) {
  const std::size_t ids = static_cast<std::size_t>(
      std::count_if(record.controls.begin(), record.controls.end(),
                    [](const ControlValue& control) { return control.id != kNoControlId; }));
  record.controlIndex.assign(ids == 0 ? 0 : std::bit_ceil(2 * ids),
                             std::pair<int, std::size_t>{kNoControlId, 0});
  for (std::size_t i = 0; i < record.controls.size(); ++i) {
    const int id = record.controls[i].id;
    if (id == kNoControlId) {
      continue;
    }
    std::pair<int, std::size_t>& slot = record.controlIndex[SlotOf(record.controlIndex, id)];
    if (slot.first == kNoControlId) {
      slot = {id, i};
    }
  }
}

ControlKind KindOf(const DialogRecord& record, std::size_t index) {
  return record.dialogTemplate->controls[index].kind;
}

bool IsButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::RadioButton ||
         kind == ControlKind::ToggleButton;
}

void GiveFocus(DialogRecord& record, std::size_t index) {
  record.focusedControl = record.controls[index].id;
  if (record.window != nullptr) {
    WindowsOf(record).focus(record, index);
  }
}

// Pushes what handlers of the record set, once the outermost one has returned; a
// focus asked for comes last, so an edit's new text is what gets selected.
void PushPending(DialogRecord& record) {
  for (std::size_t i = 0; i < record.controls.size(); ++i) {
    ControlValue& control = record.controls[i];
    if (!control.setDuringHandler && !control.enabledSetDuringHandler) {
      continue;
    }
    if (record.window != nullptr) {
      WindowsOf(record).push(record, i, control.setDuringHandler,
                             control.enabledSetDuringHandler);
    }
    control.setDuringHandler = false;
    control.enabledSetDuringHandler = false;
  }
  if (record.focusRequest != kNoControlId) {
    const std::optional<std::size_t> index = FindControl(record, record.focusRequest);
    record.focusRequest = kNoControlId;
    if (index) {
      GiveFocus(record, *index);
    }
  }
}

// Runs a copy of the handler: the handler may release or re-register its record.
void RunHandler(DialogRecord& record, DialogHandler handler, int controlId,
                DialogEvent event) {
  if (!handler) {
    return;
  }
  ++record.handlerDepth;
  handler(record, controlId, event);
  --record.handlerDepth;
  if (record.handlerDepth == 0) {
    PushPending(record);
  }
}

void SendDialogEvent(DialogRecord& record, DialogEvent event) {
  if (record.dialogTemplate != nullptr) {
    RunHandler(record, record.dialogHandler, record.dialogTemplate->resourceId, event);
  }
}

// The window's edits into the record; a value set but not yet pushed is newer and stays.
void CopyWindowToRecord(DialogRecord& record) {
  if (record.window == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < record.controls.size(); ++i) {
    ControlValue& control = record.controls[i];
    if (control.setDuringHandler) {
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
  for (const ControlTemplate& control : record.dialogTemplate->controls) {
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
  if (record.closing) {
    return;
  }
  record.closing = true;
  record.closedBy = result;
  CopyWindowToRecord(record);
  if (record.window != nullptr) {
    WindowsOf(record).endModal(record, result);
  }
}

// A modeless dialog's window goes: contents into the record, DialogDestroyed while
// the window still exists, then the window.
void DestroyModeless(DialogRecord& record) {
  if (record.closing) {
    return;
  }
  record.closing = true;
  CopyWindowToRecord(record);
  SendDialogEvent(record, DialogEvent::DialogDestroyed);
  if (record.window != nullptr) {
    WindowsOf(record).destroy(record);
  }
  record.shown = false;
  record.closing = false;
}

void CloseByButton(DialogRecord& record, int controlId) {
  if (!record.shown) {
    return;
  }
  if (record.modal) {
    FinishModal(record, controlId);
  } else {
    DestroyModeless(record);
  }
}

void ShowHeadless(DialogRecord& record) {
  ShownDialog shown{record.dialogTemplate->resourceId, {}};
  for (std::size_t i = 0; i < record.controls.size(); ++i) {
    shown.texts.emplace_back(record.controls[i].id,
                             VisibleControlText(KindOf(record, i), record.controls[i].text));
  }
  State().shownDialogs.push_back(std::move(shown));
}

// The text the control at `index` shows: from the window when it exists.
std::string ShownControlText(DialogRecord& record, std::size_t index) {
  const ControlValue& control = record.controls[index];
  const ControlKind kind = KindOf(record, index);
  std::string windowText;
  if (record.window != nullptr && !control.setDuringHandler &&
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
  const DialogHandler handler = record.controls[*index].handler;
  if (handler) {
    RunHandler(record, handler, controlId, DialogEvent::Clicked);
  } else if (KindOf(record, *index) == ControlKind::PushButton) {
    CloseByButton(record, controlId);
  }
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
  if (record.dialogTemplate != nullptr || record.window != nullptr) {
    ReleaseDialog(record);
  }
  record.dialogTemplate = &dialogTemplate;
  record.controls.clear();
  record.controls.reserve(dialogTemplate.controls.size());
  for (const ControlTemplate& control : dialogTemplate.controls) {
    ControlValue value;
    value.id = control.id;
    value.text.assign(control.text);
    value.hidden = (control.style & kHidden) != 0;
    record.controls.push_back(std::move(value));
  }
  BuildControlIndex(record);
  record.dialogHandler = nullptr;
  record.closedBy = 0;
  record.focusRequest = kNoControlId;
  record.focusedControl = kNoControlId;
  record.timerMilliseconds = 0;
  return true;
}

int ShowModal(DialogRecord& record) {
  if (record.dialogTemplate == nullptr || record.shown) {
    return -1;
  }
  record.shown = true;
  record.modal = true;
  record.closing = false;
  record.closedBy = 0;
  if (const DialogWindowOps* windows = Windows()) {
    windows->create(record);
  }
  SendDialogEvent(record, DialogEvent::DialogInit);
  if (!record.closing && record.dialogTemplate != nullptr) {
    if (record.window != nullptr) {
      WindowsOf(record).runModal(record);
    } else {
      // Headless: as if the user had pressed the default button at once.
      ShowHeadless(record);
      FinishModal(record, DefaultButtonId(record));
    }
  }
  SendDialogEvent(record, DialogEvent::DialogDestroyed);
  if (record.window != nullptr) {
    WindowsOf(record).destroy(record);
  }
  record.shown = false;
  record.modal = false;
  record.closing = false;
  return record.closedBy;
}

bool ShowModeless(DialogRecord& record, int showState) {
  if (record.dialogTemplate == nullptr || record.shown) {
    return false;
  }
  record.shown = true;
  record.modal = false;
  record.closing = false;
  record.closedBy = 0;
  if (const DialogWindowOps* windows = Windows()) {
    windows->create(record);
  }
  SendDialogEvent(record, DialogEvent::DialogInit);
  if (record.shown && record.window != nullptr) {
    WindowsOf(record).showModeless(record, showState);
  }
  return true;
}

void CloseDialog(DialogRecord& record) {
  if (!record.shown) {
    return;
  }
  if (record.modal) {
    FinishModal(record, 0);
  } else {
    DestroyModeless(record);
  }
}

void ReleaseDialog(DialogRecord& record) {
  if (record.shown && !record.modal) {
    DestroyModeless(record);
  }
  if (record.shown && record.modal) {
    // Released from inside its own modal run: end it; ShowModal removes the window.
    FinishModal(record, 0);
  }
  record.dialogTemplate = nullptr;
  record.controls.clear();
  record.controlIndex.clear();
  record.dialogHandler = nullptr;
  record.focusRequest = kNoControlId;
  record.focusedControl = kNoControlId;
  record.timerMilliseconds = 0;
  if (!record.shown) {
    record.closedBy = 0;
  }
}

bool SetControlText(DialogRecord& record, int controlId, std::string_view text) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  ControlValue& control = record.controls[*index];
  control.text.assign(text);
  if (record.handlerDepth > 0) {
    control.setDuringHandler = true;
  } else if (record.window != nullptr) {
    WindowsOf(record).push(record, *index, true, false);
  }
  return true;
}

bool SetControlTooltip(DialogRecord& record, int controlId, std::string_view text) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  record.controls[*index].tooltip.assign(text);
  if (record.window != nullptr) {
    WindowsOf(record).pushTooltip(record, *index);
  }
  return true;
}

std::string GetControlTooltip(const DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  return index ? record.controls[*index].tooltip : std::string();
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
  ControlValue& control = record.controls[*index];
  control.enabled = enabled;
  if (record.handlerDepth > 0) {
    control.enabledSetDuringHandler = true;
  } else if (record.window != nullptr) {
    WindowsOf(record).push(record, *index, false, true);
  }
  return true;
}

bool FocusControl(DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  if (record.handlerDepth > 0) {
    record.focusRequest = controlId;
  } else {
    GiveFocus(record, *index);
  }
  return true;
}

bool SetDialogTimer(DialogRecord& record, int milliseconds) {
  if (record.dialogTemplate == nullptr || milliseconds < 0) {
    return false;
  }
  record.timerMilliseconds = milliseconds;
  if (record.window != nullptr) {
    WindowsOf(record).startTimer(record);
  }
  return true;
}

std::string ControlAccessibleName(const DialogRecord& record, std::size_t index) {
  if (record.dialogTemplate == nullptr || index >= record.controls.size()) {
    return {};
  }
  const ControlTemplate& control = record.dialogTemplate->controls[index];
  const std::optional<std::size_t> label = FindControl(record, control.namedByLabel);
  if (label) {
    const std::string shown = VisibleControlText(ControlKind::Label, record.controls[*label].text);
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
  return index && record.controls[*index].enabled;
}

bool SetHandler(DialogRecord& record, int controlId, DialogHandler handler) {
  if (record.dialogTemplate == nullptr || record.shown) {
    return false;
  }
  if (controlId == record.dialogTemplate->resourceId) {
    record.dialogHandler = std::move(handler);
    return true;
  }
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index) {
    return false;
  }
  record.controls[*index].handler = std::move(handler);
  return true;
}

void ClickControl(DialogRecord& record, int controlId) {
  const std::optional<std::size_t> index = FindControl(record, controlId);
  if (!index || !IsButton(KindOf(record, *index))) {
    return;
  }
  const ControlValue& control = record.controls[*index];
  if (!control.enabled || control.hidden) {
    return;
  }
  if (record.window != nullptr && WindowsOf(record).click(record, *index)) {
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

}  // namespace zl
