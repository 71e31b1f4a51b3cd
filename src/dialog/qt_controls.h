#pragma once
// The painted widgets of the Qt backend: each control kind of a template as a widget
// that looks and behaves as the dialog manager's control, and the dialog window itself.

#include <cstdint>
#include <functional>
#include <utility>

#include <QDialog>
#include <QRect>

#include "resources/dialog_template.h"

class QWidget;

namespace zl {

// Width of a sunken or raised edge, in pixels (two shaded lines).
inline constexpr int kEdgeWidth = 2;

// The widget of a control, a child of `parent`, without its text (ShowText in
// dialog_qt.cpp puts it there). Pictures and toggles are placed at `rect` already:
// a picture is scaled to its room, a toggle's caption wrapped to its width. `factor`
// is the dialog's size against the screen's scale (below 1 when it is drawn smaller to
// fit the screen): a mode button's mark is drawn smaller by it too.
QWidget* MakeWidget(const ControlTemplate& control, QWidget* parent, const QRect& rect,
                    bool dialogHasDefaultButton, double factor);

// A dialog that only its push buttons end: Escape and the close command give the
// cancel command, which is no control of our dialogs: it reaches the record through
// the callback given (CancelDialog, which closes only the dialogs made to close so)
// and never closes the window by itself. Its title
// bar and buttons are those the template's style asks for. It is placed (centred on
// the screen or on the mouse) before it is first shown, and again once shown, when its
// frame is known. A sunken client edge is drawn round the controls, which lie inside it.
class CommandOnlyDialog final : public QDialog {
 public:
  CommandOnlyDialog(std::uint32_t style, bool hasDefaultButton);

  void Place();
  void SetCancelCommand(std::function<void()> cancel) { cancel_ = std::move(cancel); }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::uint32_t style_;
  bool hasDefaultButton_;
  bool placed_ = false;
  std::function<void()> cancel_;
};

}  // namespace zl
