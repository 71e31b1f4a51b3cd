// The painted widgets of the Qt backend: push buttons, mode buttons and group boxes
// drawn as the dialog manager draws them, labels, edits and pictures with the
// template's looks, and the dialog window that only its push buttons end.

#include "dialog/qt_controls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <qdrawutil.h>

#include "dialog/qt_layout.h"
#include "dialog/qt_text.h"

namespace zl {
namespace {

// A push button as the template draws it: flat (one dark line round a flat face), in
// the style's own look inside a raised edge, or in the style's own look alone. A
// toggle is a push button that Enter never presses.
class TemplateButton final : public QPushButton {
 public:
  TemplateButton(QWidget* parent, std::uint32_t style, bool toggle)
      : QPushButton(parent), style_(style), toggle_(toggle) {}

  bool IsToggle() const { return toggle_; }

 protected:
  // A click does not flip a checkable toggle: its state is the program's to set.
  void nextCheckState() override {}

  void paintEvent(QPaintEvent* event) override {
    const bool flat = (style_ & kFlat) != 0;
    const bool raised = (style_ & kRaisedEdge) != 0;
    if (!flat && !raised) {
      QPushButton::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (raised) {
      qDrawWinPanel(&painter, rect(), palette(), false);
      option.rect = rect().adjusted(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth);
      painter.drawControl(QStyle::CE_PushButton, option);
      return;
    }
    painter.fillRect(rect(), palette().color(isDown() ? QPalette::Mid : QPalette::Button));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    option.features |= QStyleOptionButton::Flat;
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = rect().adjusted(3, 3, -3, -3);
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }

 private:
  std::uint32_t style_;
  bool toggle_;
};

// A mode button. Every one of them is a tab stop at its own place, checked or not
// (a radio button of a set would otherwise leave only the checked one in the tab
// order), the whole rectangle takes the click, and with the text left of the mark
// the text starts at the control's left edge and the mark sits at its right edge. In
// a dialog drawn smaller than the screen's scale the mark is smaller by the same
// factor as the dialog, or it would run into the text beside it.
class ModeButton final : public QRadioButton {
 public:
  ModeButton(QWidget* parent, bool textLeft, double markScale)
      : QRadioButton(parent), textLeft_(textLeft), markScale_(std::min(markScale, 1.0)) {}

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  void focusInEvent(QFocusEvent* event) override { QWidget::focusInEvent(event); }

  void paintEvent(QPaintEvent* event) override {
    if (!textLeft_) {  // the toolkit's own drawing (no template has such a button)
      QRadioButton::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton mark = option;
    mark.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const int side = static_cast<int>(std::lround(mark.rect.width() * markScale_));
    mark.rect.setSize(QSize(side, side));
    mark.rect.moveRight(rect().right());
    mark.rect.moveTop(rect().top() + (rect().height() - mark.rect.height()) / 2);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, mark);
    QStyleOptionButton label = option;
    label.rect = QRect(rect().left(), rect().top(), mark.rect.left() - rect().left(),
                       rect().height());
    painter.drawControl(QStyle::CE_RadioButtonLabel, label);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = painter.fontMetrics()
                       .boundingRect(label.rect, Qt::AlignLeft | Qt::AlignVCenter, text())
                       .adjusted(-1, 0, 1, 0)
                       .intersected(rect());
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }

 private:
  bool textLeft_;
  double markScale_;
};

// A group box drawn as the dialog manager draws one: a titled frame's top line runs
// through the middle of the title, which sits on a gap in it (at the left, or
// centred); the frame is etched, or one dark line when flat; a raised edge runs round
// the whole box when the template asks for one, with the frame inside it.
class FrameBox final : public QGroupBox {
 public:
  FrameBox(QWidget* parent, std::uint32_t style) : QGroupBox(parent), style_(style) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    QRect box = rect();
    if ((style_ & kRaisedEdge) != 0) {
      qDrawWinPanel(&painter, box, palette(), false);
      box.adjust(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth);
    }
    const QFontMetrics metrics(font());
    const QString caption = title();
    QRect frame = box;
    if (!caption.isEmpty()) {
      frame.setTop(box.top() + metrics.height() / 2);
    }
    if ((style_ & kFlat) != 0) {
      painter.setPen(palette().color(QPalette::Shadow));
      painter.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
      qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    }
    if (caption.isEmpty()) {
      return;
    }
    // "&&" shows as one "&", as on the dialog's other texts.
    const int width = metrics.size(Qt::TextShowMnemonic, caption).width();
    const int indent = metrics.height() / 2 + 2;  // 8 px for the 13-pixel font
    const int left = (style_ & kCentred) != 0 ? box.left() + (box.width() - width) / 2
                                              : box.left() + indent;
    const QRect place(left, box.top(), width, metrics.height());
    painter.fillRect(place.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
  }

 private:
  std::uint32_t style_;
};

Qt::WindowFlags WindowFlagsFor(std::uint32_t style) {
  Qt::WindowFlags flags = (style & kApplicationWindow) != 0 ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if ((style & kSystemMenu) != 0) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  if ((style & kMinimiseButton) != 0) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  return flags;
}


void ApplyEdge(QFrame* frame, std::uint32_t style) {
  if ((style & kSunkenEdge) != 0) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
  } else if ((style & (kStaticEdge | kSunkenFrame)) != 0) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
  } else if ((style & kRaisedEdge) != 0) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
  } else if ((style & (kBorder | kFramed)) != 0) {
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
  }
}


QPixmap PictureFor(std::string_view path, const QSize& room) {
  QPixmap pixmap(Latin1(path));
  if (!pixmap.isNull() && (pixmap.width() > room.width() || pixmap.height() > room.height())) {
    pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return pixmap;
}


}  // namespace

QWidget* MakeWidget(const ControlTemplate& control, QWidget* dialog, const QRect& rect,
                    bool dialogHasDefaultButton, double factor) {
  const std::uint32_t style = control.style;
  switch (control.kind) {
    case ControlKind::PushButton: {
      auto* button = new TemplateButton(dialog, style, false);
      // With a default button, Enter presses it, or the focused push button. Without
      // one no button may look like the default: Enter on a focused push button is
      // handled by the dialog (CommandOnlyDialog).
      button->setAutoDefault(dialogHasDefaultButton);
      button->setDefault((style & kDefaultButton) != 0);
      return button;
    }
    case ControlKind::ToggleButton: {
      auto* button = new TemplateButton(dialog, style, true);
      button->setAutoDefault(false);  // Enter never flips a toggle
      button->setGeometry(rect);      // the caption is wrapped to this width
      return button;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(dialog);
    case ControlKind::RadioButton:
      return new ModeButton(dialog, (style & kTextLeftOfMark) != 0, factor);
    case ControlKind::Edit: {
      if ((style & kMultiLine) != 0) {
        // Lines the user can select and copy; no tab characters typed into it.
        auto* lines = new QPlainTextEdit(dialog);
        lines->setFrameShape((style & (kBorder | kSunkenEdge | kStaticEdge)) != 0
                                 ? QFrame::StyledPanel
                                 : QFrame::NoFrame);
        lines->setReadOnly((style & kReadOnly) != 0);
        lines->setTabChangesFocus(true);
        // Wrapped at its width, so a line wider than the box is read whole, as the
        // Win32 edit wraps it.
        lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        return lines;
      }
      auto* edit = new QLineEdit(dialog);
      edit->setFrame((style & (kBorder | kSunkenEdge | kStaticEdge)) != 0);
      edit->setReadOnly((style & kReadOnly) != 0);
      if ((style & kDigitsOnly) != 0) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      }
      edit->setAlignment((style & kCentred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft);
      return edit;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(dialog);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap((style & kNoWordWrap) == 0);  // wraps as a static control does
      const Qt::Alignment horizontal = (style & kCentred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
      const Qt::Alignment vertical =
          (style & kVerticallyCentred) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
      label->setAlignment(horizontal | vertical);
      label->setIndent(0);  // text starts at the edge, framed or not
      ApplyEdge(label, style);
      return label;
    }
    case ControlKind::GroupBox: {
      auto* group = new FrameBox(dialog, style);
      group->setAlignment((style & kCentred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft);
      // Created after the controls it frames: it must neither cover nor take their clicks.
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    case ControlKind::Picture:
    case ControlKind::Icon: {
      auto* picture = new QLabel(dialog);
      picture->setAlignment(Qt::AlignCenter);
      ApplyEdge(picture, style);
      picture->setGeometry(rect);
      const QSize room = picture->contentsRect().size();
      if (control.kind == ControlKind::Icon) {
        const QIcon icon(Latin1(control.image));
        const int side = std::min({32, room.width(), room.height()});
        picture->setPixmap(icon.pixmap(QSize(side, side)));
      } else {
        picture->setPixmap(PictureFor(control.image, room));  // a missing file: empty
      }
      return picture;
    }
  }
  return new QWidget(dialog);
}

CommandOnlyDialog::CommandOnlyDialog(std::uint32_t style, bool hasDefaultButton)
    : QDialog(nullptr, WindowFlagsFor(style)), style_(style), hasDefaultButton_(hasDefaultButton) {}

void CommandOnlyDialog::Place() { PlaceWindow(*this, style_, isVisible()); }

void CommandOnlyDialog::reject() {
  if (cancel_) cancel_();
}

void CommandOnlyDialog::closeEvent(QCloseEvent* event) {
  event->ignore();  // the record decides; its end hides the window
  if (cancel_) cancel_();
}

// Enter gives the OK command: the default button presses, or a focused push button.
// A dialog without a default button has no button drawn as one, and Enter in a field
// presses nothing.
void CommandOnlyDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || hasDefaultButton_) {
    QDialog::keyPressEvent(event);
    return;
  }
  auto* focused = dynamic_cast<TemplateButton*>(focusWidget());
  if (focused != nullptr && !focused->IsToggle() && focused->isEnabled()) {
    focused->click();
  }
}

void CommandOnlyDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if ((style_ & kSunkenClientEdge) != 0) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
  }
}

void CommandOnlyDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!placed_) {
    placed_ = true;
    Place();
  }
}

}  // namespace zl
