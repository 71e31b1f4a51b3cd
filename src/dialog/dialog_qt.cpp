// The dialog layer's Qt backend: the window operations. A window is built from its
// template with the painted widgets (qt_controls), laid out in dialog units of the
// dialog font (qt_font) and fixed up (qt_layout); clicks are delivered to the records'
// handlers.

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>

#include "dialog/dialog_backend.h"
#include "dialog/dialog_widgets.h"
#include "dialog/qt_controls.h"
#include "dialog/qt_display.h"
#include "dialog/qt_layout.h"
#include "dialog/qt_text.h"
#include "fields/fixed_text.h"

namespace zl {

namespace dialog_qt {
void StartTimer(DialogRecord& record);  // StateOf(record).timerMilliseconds; 0 stops the timer
}  // namespace dialog_qt

struct DialogWindow {
  QDialog* dialog = nullptr;
  QWidget* client = nullptr;      // parent of the controls: the dialog, or inside its edge
  QObject* context = nullptr;     // receiver of the click connections; deleted first
  QTimer* timer = nullptr;        // the dialog's timer message, a child of context
  std::vector<QWidget*> widgets;  // one per control, template order
  QMenu* menu = nullptr;          // the context menu of the dialog's commands, if any
  QFont font;
  DialogBaseUnits units;       // the grid: base units of the template's font at scale 1
  double factor = 1.0;         // below 1 when the dialog is drawn smaller to fit the screen
  std::span<const ControlTemplate> controls;
  std::vector<PixelRect> places;  // each control's template rectangle, in template order
};

namespace {

DialogWindow* WindowOf(const DialogRecord& record) { return StateOf(record).window; }

// Shows a control's stored text on its widget, as that kind of widget needs it.
void ShowText(DialogWindow& window, const ControlTemplate& control, std::size_t index,
              const std::string& stored) {
  QWidget* widget = window.widgets[index];
  const std::string visible = VisibleControlText(control.kind, stored);
  // Buttons and group titles read "&&" as one "&" themselves; a plain-text label and
  // an edit show every character as it is.
  const QString forButton = ProgramText(WithoutTrailingBlanks(stored));
  switch (control.kind) {
    case ControlKind::Edit: {
      const QString text = ProgramText(visible);
      if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
        if (lines->toPlainText() != text) {
          lines->setPlainText(text);
        }
        break;
      }
      auto* edit = static_cast<QLineEdit*>(widget);
      if (edit->text() != text) {
        edit->setText(text);
      }
      break;
    }
    case ControlKind::Label: {
      // The run loop sets the time labels for every message: an unchanged text keeps
      // the geometry it was fitted with.
      auto* label = static_cast<QLabel*>(widget);
      const QString text = ProgramText(visible);
      if (label->text() != text) {
        label->setText(text);
        // A screen reader hears the text; a label that the template names ("Message
        // Line", "Local Time") keeps its name before it.
        if (!control.accessibleName.empty()) {
          const QString name = ProgramText(control.accessibleName);
          label->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
        }
        FitLabel(*label, ControlRect(control, window.units, window.factor),
                 (control.style & kCentred) != 0, window.client->width(),
                 window.dialog->isVisible(), LabelObstacles(window.controls, window.places, index));
        if ((control.style & kUnit) != 0) {
          label->setToolTip(ProgramText(UnitToolTip(visible)));
        }
      }
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      static_cast<QAbstractButton*>(widget)->setText(forButton);
      break;
    case ControlKind::ToggleButton: {
      auto* button = static_cast<QPushButton*>(widget);
      button->setText((control.style & kTwoLines) != 0 ? WrapButtonCaption(forButton, *button)
                                                              : forButton);
      if (control.accessibleName.empty()) {
        button->setAccessibleName(ProgramText(visible));  // the one-line caption
      }
      break;
    }
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(forButton);
      break;
    case ControlKind::Picture:
    case ControlKind::Icon:
      break;
  }
}

// A toggle is a checkable button whose state the program sets (it never flips itself,
// TemplateButton), so that screen readers announce it. A check box shows the record's
// mark (which its click turned over already, as the box itself did).
void ShowChecked(DialogWindow& window, const ControlTemplate& control, std::size_t index,
                 const ControlValue& value) {
  if (control.kind == ControlKind::CheckBox) {
    static_cast<QCheckBox*>(window.widgets[index])->setChecked(value.checked);
    return;
  }
  if (control.kind != ControlKind::ToggleButton) return;
  auto* button = static_cast<QPushButton*>(window.widgets[index]);
  button->setCheckable(true);
  button->setChecked(value.checked);
}

// Radio buttons exclude each other per set (InSameRadioSet); a set starts with the
// button the template marks (StartsMarked).
void GroupRadioButtons(DialogWindow& window, const DialogTemplate& dialogTemplate) {
  const std::span<const ControlTemplate> controls = dialogTemplate.controls;
  std::vector<QButtonGroup*> groups(controls.size(), nullptr);  // by the set's first button
  for (std::size_t i = 0; i < controls.size() && i < window.widgets.size(); ++i) {
    if (controls[i].kind != ControlKind::RadioButton) {
      continue;
    }
    std::size_t first = 0;
    while (!InSameRadioSet(controls[first], controls[i])) {
      ++first;
    }
    if (groups[first] == nullptr) {
      groups[first] = new QButtonGroup(window.dialog);
      groups[first]->setExclusive(true);
    }
    auto* button = static_cast<QRadioButton*>(window.widgets[i]);
    groups[first]->addButton(button);
    if (StartsMarked(controls, i)) {
      button->setChecked(true);
    }
  }
}

}  // namespace

QWidget* DialogWidget(const DialogRecord& record) {
  return StateOf(record).window != nullptr ? StateOf(record).window->dialog : nullptr;
}

QWidget* ControlWidget(const DialogRecord& record, int controlId) {
  const DialogWindow* window = WindowOf(record);
  if (window == nullptr || controlId == kNoControlId) {
    return nullptr;
  }
  for (std::size_t i = 0; i < StateOf(record).controls.size() && i < window->widgets.size(); ++i) {
    if (StateOf(record).controls[i].id == controlId) {
      return window->widgets[i];
    }
  }
  return nullptr;
}

QWidget* ControlWidgetAt(const DialogRecord& record, std::size_t index) {
  const DialogWindow* window = WindowOf(record);
  return window != nullptr && index < window->widgets.size() ? window->widgets[index] : nullptr;
}

namespace dialog_qt {

bool Start(int& argc, char** argv) { return StartQtApplication(argc, argv); }

bool Available() { return QtApplicationAvailable(); }

// Names of the controls that a label names, from the record's current texts.
void RefreshNamesFrom(DialogRecord& record, int labelId) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || labelId == kNoControlId) {
    return;
  }
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  for (std::size_t i = 0; i < controls.size() && i < window->widgets.size(); ++i) {
    if (controls[i].namedByLabel == labelId) {
      window->widgets[i]->setAccessibleName(ProgramText(ControlAccessibleName(record, i)));
    }
  }
}

void BuildWindow(DialogRecord& record) {
  PrepareQtApplication();
  const DialogTemplate& dialogTemplate = *StateOf(record).dialogTemplate;
  auto* window = new DialogWindow;
  // Laid out on the grid of the template's font at scale 1; on a scaled screen the
  // grid and the font grow together (DialogFont), at the largest scale step at which
  // the window fits the screen's work area.
  const int edge = (dialogTemplate.style & kSunkenClientEdge) != 0 ? kEdgeWidth : 0;
  window->units = DialogGridUnits(dialogTemplate.fontName, dialogTemplate.fontPointSize);
  window->factor = FittingDialogFactor(dialogTemplate, window->units, edge, DialogScale());
  window->font = DialogFont(dialogTemplate.fontName, dialogTemplate.fontPointSize, DialogScale(),
                            window->factor);
  window->controls = dialogTemplate.controls;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    window->places.push_back(ScaledControlRect(control, window->units, window->factor));
  }
  window->context = new QObject;

  const bool hasDefaultButton =
      std::any_of(dialogTemplate.controls.begin(), dialogTemplate.controls.end(),
                  [](const ControlTemplate& c) { return (c.style & kDefaultButton) != 0; });
  auto* dialog = new CommandOnlyDialog(dialogTemplate.style, hasDefaultButton);
  window->dialog = dialog;
  dialog->SetCancelCommand([&record] { CancelDialog(record); });
  dialog->setObjectName(QStringLiteral("IDD_%1").arg(dialogTemplate.resourceId));
  dialog->setFont(window->font);
  dialog->setWindowTitle(ProgramText(dialogTemplate.title));
  if (!dialogTemplate.icon.empty()) {
    dialog->setWindowIcon(QIcon(Latin1(dialogTemplate.icon)));
  }
  // A sunken client edge lies round the client area, which keeps its template size.
  QWidget* client = dialog;
  if (edge != 0) {
    client = new QWidget(dialog);
    client->move(edge, edge);
  }
  window->client = client;
  const PixelSize clientSize = ScaledDialogSize(dialogTemplate, window->units, window->factor);
  client->setFixedSize(clientSize.width, clientSize.height);
  dialog->setFixedSize(client->width() + 2 * edge, client->height() + 2 * edge);

  const std::span<const ControlTemplate> controls = dialogTemplate.controls;
  window->widgets.reserve(controls.size());
  std::vector<QWidget*> groupBoxes;
  for (std::size_t i = 0; i < controls.size() && i < StateOf(record).controls.size(); ++i) {
    const ControlTemplate& control = controls[i];
    const ControlValue& value = StateOf(record).controls[i];
    const QRect rect = ToQRect(window->places[i]);
    QWidget* widget = MakeWidget(control, client, rect, hasDefaultButton, window->factor);
    widget->setGeometry(rect);
    if (!control.name.empty()) {
      widget->setObjectName(Latin1(control.name));
    }
    if (!control.accessibleName.empty()) {
      widget->setAccessibleName(ProgramText(control.accessibleName));
    }
    if (!value.tooltip.empty()) {
      widget->setToolTip(ProgramText(value.tooltip));  // set before the window was made
    } else if (!control.toolTip.empty()) {
      widget->setToolTip(ProgramText(control.toolTip));
    }
    const bool takesFocus = control.kind == ControlKind::PushButton ||
                            control.kind == ControlKind::ToggleButton ||
                            control.kind == ControlKind::RadioButton ||
                            control.kind == ControlKind::CheckBox ||
                            control.kind == ControlKind::Edit;
    if (takesFocus && (control.style & kTabStop) == 0) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    window->widgets.push_back(widget);
    ShowText(*window, control, i, value.text);
    ShowChecked(*window, control, i, value);
    widget->setEnabled(value.enabled);
    if (value.hidden) {
      widget->hide();
    }
    if (control.kind == ControlKind::GroupBox) {
      groupBoxes.push_back(widget);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const int id = control.id;
      QObject::connect(button, &QAbstractButton::clicked, window->context,
                       [&record, id] { DeliverControlClick(record, id); });
    }
  }
  // A frame around labels that grew grows with them (2 dialog units beyond the text).
  std::vector<QRect> places;
  places.reserve(window->widgets.size());
  for (const QWidget* widget : window->widgets) {
    places.push_back(widget->geometry());
  }
  places = GrowFrames(controls, std::move(places), ScaledDialogUnits(2, window->units.x, 4, window->factor));
  // A text (label, picture or frame) wider than the dialog itself widens the dialog
  // (4 dialog units of margin).
  std::vector<QRect> texts;
  for (std::size_t i = 0; i < window->widgets.size(); ++i) {
    QWidget* widget = window->widgets[i];
    widget->setGeometry(places[i]);
    if (qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QGroupBox*>(widget) != nullptr) {
      texts.push_back(places[i]);
    }
  }
  const int width =
      WidenedDialogWidth(client->width(), texts, ScaledDialogUnits(4, window->units.x, 4, window->factor));
  if (width != client->width()) {
    client->setFixedWidth(width);
    dialog->setFixedWidth(width + 2 * edge);
  }
  // Frames go behind what they frame, the first created lowest.
  for (auto it = groupBoxes.rbegin(); it != groupBoxes.rend(); ++it) {
    (*it)->lower();
  }
  GroupRadioButtons(*window, dialogTemplate);
  StateOf(record).window = window;
  for (const ControlTemplate& control : controls) {
    RefreshNamesFrom(record, control.namedByLabel);
  }
  StartTimer(record);
}

void ShowWindowModeless(DialogRecord& record, int showState) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr) {
    return;
  }
  static_cast<CommandOnlyDialog*>(window->dialog)->Place();
  // Show states 2, 6 and 7 ask for a minimised window; every other state shows it
  // normally (a hidden main window could never be closed).
  if (showState == 2 || showState == 6 || showState == 7) {
    window->dialog->showMinimized();
  } else {
    window->dialog->show();
  }
}

// What a modal dialog says, for screen readers: the texts of its labels, in template
// order. It is the dialog's description, and an alert announces it once the dialog
// shows (as a message box is announced).
void AnnounceWhenShown(DialogRecord& record, DialogWindow& window) {
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  QStringList texts;
  for (std::size_t i = 0; i < controls.size() && i < StateOf(record).controls.size(); ++i) {
    if (controls[i].kind != ControlKind::Label) continue;
    const std::string visible = VisibleControlText(controls[i].kind, StateOf(record).controls[i].text);
    if (!visible.empty()) texts << ProgramText(visible);
  }
  QDialog* dialog = window.dialog;
  dialog->setAccessibleDescription(texts.join(QLatin1Char(' ')));
  QTimer::singleShot(0, dialog, [dialog] {
    QAccessibleEvent alert(dialog, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  });
}

void RunModal(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || StateOf(record).closing) {
    return;
  }
  static_cast<CommandOnlyDialog*>(window->dialog)->Place();
  window->dialog->setModal(true);
  AnnounceWhenShown(record, *window);
  window->dialog->exec();
}

void EndModal(DialogRecord& record, int result) {
  if (DialogWindow* window = WindowOf(record)) {
    window->dialog->done(result);
  }
}

void DestroyWindow(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr) {
    return;
  }
  StateOf(record).window = nullptr;
  delete window->context;  // no click reaches the record any more
  window->dialog->hide();
  if (StateOf(record).modal) {
    delete window->dialog;  // the modal loop has returned: nothing of it is on the stack
  } else {
    window->dialog->deleteLater();  // may be inside one of its own clicks
  }
  delete window;
}

void PushControl(DialogRecord& record, std::size_t index, bool text, bool enabled) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size() ||
      index >= StateOf(record).controls.size() ||
      StateOf(record).dialogTemplate == nullptr) {
    return;
  }
  const ControlValue& value = StateOf(record).controls[index];
  if (text) {
    ShowText(*window, StateOf(record).dialogTemplate->controls[index], index, value.text);
    ShowChecked(*window, StateOf(record).dialogTemplate->controls[index], index, value);
    RefreshNamesFrom(record, value.id);
  }
  if (enabled) {
    window->widgets[index]->setEnabled(value.enabled);
  }
}

void PushTooltip(DialogRecord& record, std::size_t index) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size() || index >= StateOf(record).controls.size()) {
    return;
  }
  const std::string& tooltip = StateOf(record).controls[index].tooltip;
  window->widgets[index]->setToolTip(ProgramText(tooltip));
}

bool ReadEditText(const DialogRecord& record, std::size_t index, std::string& text) {
  const DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size() ||
      StateOf(record).dialogTemplate == nullptr ||
      index >= StateOf(record).dialogTemplate->controls.size() ||
      StateOf(record).dialogTemplate->controls[index].kind != ControlKind::Edit) {
    return false;
  }
  QWidget* widget = window->widgets[index];
  if (const auto* lines = qobject_cast<const QPlainTextEdit*>(widget)) {
    text = ProgramBytes(lines->toPlainText());
  } else {
    text = ProgramBytes(static_cast<QLineEdit*>(widget)->text());
  }
  return true;
}

bool Click(DialogRecord& record, std::size_t index) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size()) {
    return false;
  }
  auto* button = qobject_cast<QAbstractButton*>(window->widgets[index]);
  if (button == nullptr) {
    return false;
  }
  button->click();
  return true;
}

void Focus(DialogRecord& record, std::size_t index) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size()) {
    return;
  }
  QWidget* widget = window->widgets[index];
  widget->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->selectAll();
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
    lines->selectAll();
  }
}

// The context menu (right mouse button, or the menu key) with one entry per command,
// named by its IDM_ name, and a Ctrl shortcut for each command that has one, active
// while the dialog is.
void InstallCommands(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->menu != nullptr || StateOf(record).commands.empty()) {
    return;
  }
  window->menu = new QMenu(window->dialog);
  window->menu->setObjectName(QStringLiteral("IDM_CONTEXT_MENU"));
  for (const DialogCommand& command : StateOf(record).commands) {
    const int id = command.commandId;
    QString text = QString::fromUtf8(command.text.data(), static_cast<qsizetype>(command.text.size()));
    if (command.shortcutKey != 0) {
      const QKeySequence keys(QKeyCombination(
          Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_A + (command.shortcutKey - 'A'))));
      text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
      auto* key = new QShortcut(keys, window->dialog);
      key->setObjectName(Latin1(command.name) + QStringLiteral("_SHORTCUT"));
      QObject::connect(key, &QShortcut::activated, window->context,
                       [&record, id] { RunDialogCommand(record, id); });
    }
    QAction* action = window->menu->addAction(text);
    action->setObjectName(Latin1(command.name));
    QObject::connect(action, &QAction::triggered, window->context,
                     [&record, id] { RunDialogCommand(record, id); });
  }
  window->dialog->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(window->dialog, &QWidget::customContextMenuRequested, window->context,
                   [window](const QPoint& at) {
                     window->menu->popup(window->dialog->mapToGlobal(at));
                   });
}

bool SetClipboard(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    return false;
  }
  clipboard->setText(ProgramText(text));
  return true;
}

bool ReadClipboard(std::string& text) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    return false;
  }
  text = ProgramBytes(clipboard->text());
  return true;
}

void StartTimer(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr) {
    return;
  }
  if (StateOf(record).timerMilliseconds <= 0) {
    if (window->timer != nullptr) {
      window->timer->stop();
    }
    return;
  }
  if (window->timer == nullptr) {
    // Its time-out event is the message: the wait in WaitForEvents returns for it.
    window->timer = new QTimer(window->context);
    window->timer->setTimerType(Qt::PreciseTimer);
  }
  window->timer->start(StateOf(record).timerMilliseconds);
}

void WaitForEvents() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  // Windows closed with deleteLater go now: a hand-written loop gets no deferred
  // deletes otherwise.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A loop of its own for the time given that leaves the user's input queued.
void AnswerFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(std::max(milliseconds, 0), &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void Wake() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
}

}  // namespace dialog_qt

const DialogWindowOps& QtDialogWindows() {
  // Qt dispatches every event, keyboard navigation included, while it waits.
  static constexpr DialogWindowOps windows{
      .kind = DialogBackend::Qt,
      .start = dialog_qt::Start,
      .available = dialog_qt::Available,
      .create = dialog_qt::BuildWindow,
      .showModeless = dialog_qt::ShowWindowModeless,
      .runModal = dialog_qt::RunModal,
      .endModal = dialog_qt::EndModal,
      .destroy = dialog_qt::DestroyWindow,
      .push = dialog_qt::PushControl,
      .readEditText = dialog_qt::ReadEditText,
      .click = dialog_qt::Click,
      .focus = dialog_qt::Focus,
      .startTimer = dialog_qt::StartTimer,
      .waitForMessage = [](DialogMessage&) { dialog_qt::WaitForEvents(); },
      .takeMessage = [](const DialogMessage&) { return false; },
      .dispatchMessage = [](const DialogMessage&) {},
      .postQuit = [](int) { dialog_qt::Wake(); },
      .pushTooltip = dialog_qt::PushTooltip,
      .installCommands = dialog_qt::InstallCommands,
      .setClipboard = dialog_qt::SetClipboard,
      .readClipboard = dialog_qt::ReadClipboard,
      .answerFor = dialog_qt::AnswerFor,
  };
  static_assert(HasEveryOperation(windows));
  return windows;
}

}  // namespace zl
