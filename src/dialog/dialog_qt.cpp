// The dialog layer's Qt backend: real windows built from the templates, geometry in
// dialog units of the dialog font, clicks delivered to the records' handlers.

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <qdrawutil.h>
#include <QtEndian>

#include "dialog/dialog_backend.h"
#include "dialog/dialog_widgets.h"

namespace zl {

namespace dialog_qt {
void StartTimer(DialogRecord& record);  // record.timerMilliseconds; 0 stops the timer
}  // namespace dialog_qt

struct DialogWindow {
  QDialog* dialog = nullptr;
  QWidget* client = nullptr;      // parent of the controls: the dialog, or inside its edge
  QObject* context = nullptr;     // receiver of the click connections; deleted first
  QTimer* timer = nullptr;        // the dialog's timer message, a child of context
  std::vector<QWidget*> widgets;  // one per control, template order
  QFont font;
  DialogBaseUnits units;
};

namespace {

constexpr const char* kMsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kFallbackFamily = "Liberation Sans";
// The outline face that stands in for the bitmap font on a scaled screen.
constexpr const char* kOutlineFamily = "Liberation Sans";
// Width of a sunken or raised edge, in pixels (two shaded lines).
constexpr int kEdgeWidth = 2;

struct QtState {
  QApplication* application = nullptr;  // created here; lives until the process ends
  bool prepared = false;
  std::string msSansSerifFamily;        // family of the loaded bitmap font file
};

QtState& QtLayer() {
  static QtState state;
  return state;
}

// The program's texts are one byte per character (fixed widths count bytes): they reach
// the widgets as Latin-1 and come back as Latin-1.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string DropTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// A copy of a font file in which strike `first` of its embedded bitmaps comes first
// (the EBLC size tables are 48 bytes each, after an 8-byte header; their offsets count
// from the table, so entries can change places). Empty when there is no such strike.
QByteArray WithStrikeFirst(QByteArray data, quint32 first) {
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  const auto size = static_cast<quint64>(data.size());
  if (size < 12) {
    return {};
  }
  const quint32 tableCount = qFromBigEndian<quint16>(bytes + 4);
  for (quint32 i = 0; i < tableCount && 12 + 16 * (i + 1) <= size; ++i) {
    const uchar* record = bytes + 12 + 16 * i;
    if (std::memcmp(record, "EBLC", 4) != 0) {
      continue;
    }
    const quint64 offset = qFromBigEndian<quint32>(record + 8);
    if (offset + 8 > size) {
      return {};
    }
    const quint64 strikes = qFromBigEndian<quint32>(bytes + offset + 4);
    if (first == 0 || first >= strikes || offset + 8 + 48 * strikes > size) {
      return {};
    }
    char* table = data.data() + offset + 8;
    std::swap_ranges(table, table + 48, table + 48 * first);
    return data;
  }
  return {};
}

// Once per process: the loop quits only through PostQuitMessage, and the dialog font.
// Qt registers a bitmap font under its first strike only, so the font is added once
// more for each further strike, with that strike first: then 13, 16 and 20 pixels
// all exist under the one family.
void Prepare() {
  QtState& state = QtLayer();
  if (state.prepared) {
    return;
  }
  state.prepared = true;
  QApplication::setQuitOnLastWindowClosed(false);
  QFile file(QString::fromLatin1(kMsSansSerifFile));
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  const QByteArray data = file.readAll();
  const int fontId = QFontDatabase::addApplicationFontFromData(data);
  if (fontId < 0) {
    return;
  }
  const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
  if (families.isEmpty()) {
    return;
  }
  state.msSansSerifFamily = families.front().toStdString();
  for (quint32 strike = 1;; ++strike) {
    const QByteArray copy = WithStrikeFirst(data, strike);
    if (copy.isEmpty()) {
      break;
    }
    QFontDatabase::addApplicationFontFromData(copy);
  }
}

void PlaceWindow(QDialog& dialog, std::uint32_t style, bool shown) {
  if ((style & (kCentreOnScreen | kCentreOnMouse)) == 0) {
    return;
  }
  QPoint centre;
  QScreen* screen = nullptr;
  if ((style & kCentreOnMouse) != 0) {
    centre = QCursor::pos();
    screen = QGuiApplication::screenAt(centre);
  }
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
    if ((style & kCentreOnMouse) == 0 && screen != nullptr) {
      centre = screen->availableGeometry().center();
    }
  }
  if (screen == nullptr) {
    return;
  }
  const QRect available = screen->availableGeometry();
  // The frame is known once a window has been shown (none without a window manager);
  // until then a title bar and thin borders are assumed, so the window stays on screen.
  QMargins frame(dialog.geometry().left() - dialog.frameGeometry().left(),
                 dialog.geometry().top() - dialog.frameGeometry().top(),
                 dialog.frameGeometry().right() - dialog.geometry().right(),
                 dialog.frameGeometry().bottom() - dialog.geometry().bottom());
  if (frame.isNull() && !shown) {
    frame = QMargins(4, 30, 4, 4);
  }
  QRect client(QPoint(0, 0), dialog.size());
  client.moveCenter(centre);  // the client area centred
  QRect whole = client.marginsAdded(frame);
  whole.moveLeft(std::max(available.left(), std::min(whole.left(), available.right() - whole.width() + 1)));
  whole.moveTop(std::max(available.top(), std::min(whole.top(), available.bottom() - whole.height() + 1)));
  dialog.move(whole.topLeft());  // a window's position is that of its frame
}

// A push button as the template draws it: flat (one dark line round a flat face), in
// the style's own look inside a raised edge, or in the style's own look alone. A
// toggle is a push button that Enter never presses.
class TemplateButton final : public QPushButton {
 public:
  TemplateButton(QWidget* parent, std::uint32_t style, bool toggle)
      : QPushButton(parent), style_(style), toggle_(toggle) {}

  bool IsToggle() const { return toggle_; }

 protected:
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
// the text starts at the control's left edge and the mark sits at its right edge.
class ModeButton final : public QRadioButton {
 public:
  ModeButton(QWidget* parent, bool textLeft) : QRadioButton(parent), textLeft_(textLeft) {}

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  void focusInEvent(QFocusEvent* event) override { QWidget::focusInEvent(event); }

  void paintEvent(QPaintEvent* event) override {
    if (!textLeft_) {
      QRadioButton::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton mark = option;
    mark.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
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

// A dialog that only its push buttons end: Escape and the close command give the
// cancel command, which is no control of our dialogs and so does nothing.
// It is placed (centred on the screen or on the mouse) before it is first shown, and
// again once shown, when its frame is known. A sunken client edge is drawn round the
// controls, which lie inside it.
class CommandOnlyDialog final : public QDialog {
 public:
  CommandOnlyDialog(Qt::WindowFlags flags, std::uint32_t style, bool hasDefaultButton)
      : QDialog(nullptr, flags), style_(style), hasDefaultButton_(hasDefaultButton) {}

  void Place() { PlaceWindow(*this, style_, isVisible()); }

 protected:
  void reject() override {}
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
  // Enter gives the OK command: the default button presses, or a focused push button.
  // A dialog without a default button has no button drawn as one, and Enter in a
  // field presses nothing.
  void keyPressEvent(QKeyEvent* event) override {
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
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    if ((style_ & kSunkenClientEdge) != 0) {
      QPainter painter(this);
      qDrawWinPanel(&painter, rect(), palette(), true);
    }
  }
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (!placed_) {
      placed_ = true;
      Place();
    }
  }

 private:
  std::uint32_t style_;
  bool hasDefaultButton_;
  bool placed_ = false;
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

// Pixels of a horizontal or vertical dialog-unit length (MulDiv by the base unit).
int PixelsX(const DialogWindow& window, int units) {
  return ScaleDialogUnits(units, window.units.x, 4);
}
int PixelsY(const DialogWindow& window, int units) {
  return ScaleDialogUnits(units, window.units.y, 8);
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

// A push button does not wrap: a two-line caption gets its line break here, at the
// last blank run after which the first line still fits the button.
QString WrapCaption(const QString& caption, const QPushButton& button) {
  // Room for the caption: the button's width less the style's button margin and its
  // frame on both sides (Fusion: 107 - 6 - 2 * 1 = 99 px for 71 units at 6 px per 4).
  const QFontMetrics metrics(button.font());
  const QStyle* style = button.style();
  const int inner = button.width() - style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) -
                    2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  if (metrics.horizontalAdvance(caption) <= inner) {
    return caption;
  }
  qsizetype breakAt = -1;
  for (qsizetype i = caption.size() - 1; i > 0; --i) {
    if (caption[i] != u' ') {
      continue;
    }
    const QString head = caption.left(i).trimmed();
    if (head.isEmpty()) {
      break;
    }
    breakAt = i;
    if (metrics.horizontalAdvance(head) <= inner) {
      break;
    }
  }
  if (breakAt < 0) {
    return caption;
  }
  QString head = caption.left(breakAt);
  while (head.endsWith(u' ')) {
    head.chop(1);
  }
  QString tail = caption.mid(breakAt);
  while (tail.startsWith(u' ')) {
    tail.remove(0, 1);
  }
  return head + u'\n' + tail;
}

QPixmap PictureFor(std::string_view path, const QSize& room) {
  QPixmap pixmap(Latin1(path));
  if (!pixmap.isNull() && (pixmap.width() > room.width() || pixmap.height() > room.height())) {
    pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return pixmap;
}

// The template rectangle of a control in pixels; x, y, width and height are each
// scaled on their own, as the dialog manager does.
QRect ControlRect(const DialogWindow& window, const ControlTemplate& control) {
  return QRect(PixelsX(window, control.x), PixelsY(window, control.y), PixelsX(window, control.w),
               PixelsY(window, control.h));
}

// A label shows its whole text: it wraps at blanks as a static control does, and where
// the wrapped lines would not fit its height either, it grows sideways (centred text
// on both sides) to hold the text on one line. A shown dialog keeps it inside; while
// the window is built, BuildWindow widens the dialog and the frames around it instead.
void FitLabel(const DialogWindow& window, const ControlTemplate& control, QLabel& label) {
  const QRect base = ControlRect(window, control);
  label.setGeometry(base);
  const QString text = label.text();
  if (text.isEmpty()) {
    return;
  }
  const QFontMetrics metrics(label.font());
  const QRect room = label.contentsRect();
  const int oneLine = metrics.horizontalAdvance(text) + 1;
  if (oneLine <= room.width()) {
    return;
  }
  if (label.wordWrap()) {
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                               Qt::TextWordWrap | label.alignment(), text);
    if (wrapped.width() <= room.width() && wrapped.height() <= room.height()) {
      return;
    }
  }
  const int dialogWidth = window.client->width();
  const int extra = oneLine - room.width();
  QRect grown = base;
  if ((control.style & kCentred) != 0) {
    grown.adjust(-extra / 2, 0, extra - extra / 2, 0);
  } else {
    grown.setWidth(base.width() + extra);
  }
  // While the window is built the dialog widens to the text instead (BuildWindow).
  if (grown.right() >= dialogWidth && window.dialog->isVisible()) {  // shown: stays inside
    grown.moveRight(std::max(dialogWidth - 1, base.right()));
  }
  if (grown.left() < 0) {
    grown.moveLeft(0);
  }
  label.setGeometry(grown);  // wider than the dialog only where the dialog is too narrow
}

// Shows a control's stored text on its widget, as that kind of widget needs it.
void ShowText(DialogWindow& window, const ControlTemplate& control, std::size_t index,
              const std::string& stored) {
  QWidget* widget = window.widgets[index];
  const std::string visible = VisibleControlText(control.kind, stored);
  // Buttons and group titles read "&&" as one "&" themselves; a plain-text label and
  // an edit show every character as it is.
  const QString forButton = Latin1(DropTrailingBlanks(stored));
  switch (control.kind) {
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      const QString text = Latin1(visible);
      if (edit->text() != text) {
        edit->setText(text);
      }
      break;
    }
    case ControlKind::Label: {
      // The run loop sets the time labels for every message: an unchanged text keeps
      // the geometry it was fitted with.
      auto* label = static_cast<QLabel*>(widget);
      const QString text = Latin1(visible);
      if (label->text() != text) {
        label->setText(text);
        FitLabel(window, control, *label);
        if ((control.style & kUnit) != 0) {
          label->setToolTip(Latin1(UnitToolTip(visible)));
        }
      }
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
      static_cast<QAbstractButton*>(widget)->setText(forButton);
      break;
    case ControlKind::ToggleButton: {
      auto* button = static_cast<QPushButton*>(widget);
      button->setText((control.style & kTwoLines) != 0 ? WrapCaption(forButton, *button)
                                                        : forButton);
      if (control.accessibleName.empty()) {
        button->setAccessibleName(Latin1(visible));  // the one-line caption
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

QWidget* MakeWidget(const ControlTemplate& control, QWidget* dialog, const QRect& rect,
                    bool dialogHasDefaultButton) {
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
    case ControlKind::RadioButton:
      return new ModeButton(dialog, (style & kTextLeftOfMark) != 0);
    case ControlKind::Edit: {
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

// Radio buttons exclude each other per numbered group, else per innermost group box
// that contains them, else per dialog. In each group the marked one (or the first in
// template order) starts checked.
void GroupRadioButtons(DialogWindow& window, const DialogTemplate& dialogTemplate) {
  const std::span<const ControlTemplate> controls = dialogTemplate.controls;
  std::map<long long, QButtonGroup*> groups;
  std::map<QButtonGroup*, bool> marked;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != ControlKind::RadioButton) {
      continue;
    }
    const ControlTemplate& radio = controls[i];
    long long key = 0;
    if (radio.radioGroup != 0) {
      key = radio.radioGroup;
    } else {
      const QRect place(radio.x, radio.y, radio.w, radio.h);
      long long bestArea = -1;
      key = -1;
      for (std::size_t j = 0; j < controls.size(); ++j) {
        const ControlTemplate& frame = controls[j];
        if (frame.kind != ControlKind::GroupBox) {
          continue;
        }
        const QRect area(frame.x, frame.y, frame.w, frame.h);
        const long long size = static_cast<long long>(frame.w) * frame.h;
        if (area.contains(place) && (bestArea < 0 || size < bestArea)) {
          bestArea = size;
          key = -2 - static_cast<long long>(j);
        }
      }
    }
    QButtonGroup*& group = groups[key];
    auto* button = static_cast<QRadioButton*>(window.widgets[i]);
    if (group == nullptr) {
      group = new QButtonGroup(window.dialog);
      group->setExclusive(true);
      button->setChecked(true);  // first of its group, unless a marked one follows
    }
    group->addButton(button);
    if ((radio.style & kChecked) != 0 && !marked[group]) {
      marked[group] = true;
      button->setChecked(true);
    }
  }
}

DialogWindow* WindowOf(const DialogRecord& record) { return record.window; }

}  // namespace

// The font named by a template, at its point size, sized as the dialog manager sizes
// it at 96 dots per inch. A scalable font gets the em height of the point size:
// MulDiv(points, 96, 72) pixels (9 pt -> 12 px, 10 pt -> 13 px). "MS Sans Serif" is a
// bitmap font with strikes for 8, 10 and 12 points, 13, 16 and 20 pixels high; the
// largest strike not above the point size is taken, the smallest below 8 points
// (9 pt -> the 13-pixel strike, 10 pt -> the 16-pixel strike).
//
// On a screen scaled above 1 a bitmap strike would keep its pixel size while the
// layout grows. There the outline face takes its place, at the largest whole pixel
// size whose base units stay within the strike's (the grid the dialogs are laid out
// on): 11 px for the 13-pixel strike's 6 x 13, 13 px for the 16-pixel strike's 8 x 16.
// It is drawn at the scale's device pixels, so the text grows with the layout.
QFont DialogFont(std::string_view fontName, int pointSize, double scale) {
  struct Strike {
    int points;
    int pixels;
  };
  static constexpr Strike kMsSansSerifStrikes[] = {{8, 13}, {10, 16}, {12, 20}};
  QFont font;
  if (fontName == "MS Sans Serif" && !QtLayer().msSansSerifFamily.empty()) {
    font.setFamily(QString::fromStdString(QtLayer().msSansSerifFamily));
    int pixels = kMsSansSerifStrikes[0].pixels;
    for (const Strike& strike : kMsSansSerifStrikes) {
      if (strike.points <= pointSize) {
        pixels = strike.pixels;
      }
    }
    font.setPixelSize(pixels);
    if (scale <= 1.0) {
      return font;
    }
    const DialogBaseUnits grid = MeasureDialogBaseUnits(font);
    QFont outline;
    outline.setFamily(QString::fromLatin1(kOutlineFamily));
    for (int size = pixels; size > 1; --size) {
      outline.setPixelSize(size);
      const DialogBaseUnits units = MeasureDialogBaseUnits(outline);
      if (units.x <= grid.x && units.y <= grid.y) {
        break;
      }
    }
    return outline;
  }
  QString family = Latin1(fontName);
  if (fontName == "MS Sans Serif" || !QFontDatabase::hasFamily(family)) {
    family = QString::fromLatin1(kFallbackFamily);
  }
  font.setFamily(family);
  font.setPixelSize(std::max(1, ScaleDialogUnits(pointSize, 96, 72)));
  return font;
}

double DialogScale() {
  const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return application != nullptr ? application->devicePixelRatio() : 1.0;
}

DialogBaseUnits DialogGridUnits(std::string_view fontName, int pointSize) {
  return MeasureDialogBaseUnits(DialogFont(fontName, pointSize, 1.0));
}

std::string_view LoadedDialogFontFamily() { return QtLayer().msSansSerifFamily; }

// Base units as the dialog manager takes them from a font: x is the average width of
// the 52 letters, (advance / 26 + 1) / 2 in integers (e.g. 312 px -> (12 + 1) / 2 = 6);
// y is the font height, ascent + descent in pixels (e.g. 13).
DialogBaseUnits MeasureDialogBaseUnits(const QFont& font) {
  if (QGuiApplication::instance() == nullptr) {
    return {};
  }
  const QFontMetrics metrics(font);
  const int advance = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(advance / 26 + 1) / 2, metrics.height()};
}

QWidget* DialogWidget(const DialogRecord& record) {
  return record.window != nullptr ? record.window->dialog : nullptr;
}

QWidget* ControlWidget(const DialogRecord& record, int controlId) {
  const DialogWindow* window = WindowOf(record);
  if (window == nullptr || controlId == kNoControlId) {
    return nullptr;
  }
  for (std::size_t i = 0; i < record.controls.size() && i < window->widgets.size(); ++i) {
    if (record.controls[i].id == controlId) {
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

bool Start(int& argc, char** argv) {
  QtState& state = QtLayer();
  if (QCoreApplication::instance() != nullptr) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      return false;  // an application object without widgets
    }
    Prepare();
    return true;
  }
  // A window needs a display: a platform named by the user, or an X or Wayland display.
  const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
  const bool hasX = !qgetenv("DISPLAY").isEmpty();
  const bool hasWayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
  if (requested.isEmpty() && !hasX && !hasWayland) {
    return false;
  }
  // An unreachable display must not abort the process: "minimal" is the last resort,
  // and ending up on it means no window can be made.
  const bool minimalRequested = requested.contains("minimal");
  if (!minimalRequested) {
    QByteArray platforms = requested;
    if (platforms.isEmpty()) {
      platforms = hasWayland ? "wayland;xcb" : "xcb";
    }
    qputenv("QT_QPA_PLATFORM", platforms + ";minimal");
  }
  // Qt's own complaints about an unreachable display stay quiet: the caller says it.
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa")) {
          return;
        }
        if (previous != nullptr) {
          previous(type, context, text);
        }
      });
  state.application = new QApplication(argc, argv);
  qInstallMessageHandler(previous);
  if (!minimalRequested) {
    if (requested.isEmpty()) {
      qunsetenv("QT_QPA_PLATFORM");
    } else {
      qputenv("QT_QPA_PLATFORM", requested);
    }
    if (QGuiApplication::platformName() == QLatin1String("minimal")) {
      delete state.application;
      state.application = nullptr;
      return false;
    }
  }
  Prepare();
  return true;
}

bool Available() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Names of the controls that a label names, from the record's current texts.
void RefreshNamesFrom(DialogRecord& record, int labelId) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || labelId == kNoControlId) {
    return;
  }
  const std::span<const ControlTemplate> controls = record.dialogTemplate->controls;
  for (std::size_t i = 0; i < controls.size() && i < window->widgets.size(); ++i) {
    if (controls[i].namedByLabel == labelId) {
      window->widgets[i]->setAccessibleName(Latin1(ControlAccessibleName(record, i)));
    }
  }
}

void BuildWindow(DialogRecord& record) {
  Prepare();
  const DialogTemplate& dialogTemplate = *record.dialogTemplate;
  auto* window = new DialogWindow;
  // Laid out on the grid of the template's font at scale 1; on a scaled screen the
  // grid and the font grow together (DialogFont).
  window->font = DialogFont(dialogTemplate.fontName, dialogTemplate.fontPointSize, DialogScale());
  window->units = DialogGridUnits(dialogTemplate.fontName, dialogTemplate.fontPointSize);
  window->context = new QObject;

  const bool hasDefaultButton =
      std::any_of(dialogTemplate.controls.begin(), dialogTemplate.controls.end(),
                  [](const ControlTemplate& c) { return (c.style & kDefaultButton) != 0; });
  auto* dialog = new CommandOnlyDialog(WindowFlagsFor(dialogTemplate.style), dialogTemplate.style,
                                       hasDefaultButton);
  window->dialog = dialog;
  dialog->setObjectName(QStringLiteral("IDD_%1").arg(dialogTemplate.resourceId));
  dialog->setFont(window->font);
  dialog->setWindowTitle(Latin1(dialogTemplate.title));
  if (!dialogTemplate.icon.empty()) {
    dialog->setWindowIcon(QIcon(Latin1(dialogTemplate.icon)));
  }
  // A sunken client edge lies round the client area, which keeps its template size.
  const int edge = (dialogTemplate.style & kSunkenClientEdge) != 0 ? kEdgeWidth : 0;
  QWidget* client = dialog;
  if (edge != 0) {
    client = new QWidget(dialog);
    client->move(edge, edge);
  }
  window->client = client;
  client->setFixedSize(PixelsX(*window, dialogTemplate.width),
                       PixelsY(*window, dialogTemplate.height));
  dialog->setFixedSize(client->width() + 2 * edge, client->height() + 2 * edge);

  const std::span<const ControlTemplate> controls = dialogTemplate.controls;
  window->widgets.reserve(controls.size());
  std::vector<QWidget*> groupBoxes;
  for (std::size_t i = 0; i < controls.size() && i < record.controls.size(); ++i) {
    const ControlTemplate& control = controls[i];
    const ControlValue& value = record.controls[i];
    const QRect rect = ControlRect(*window, control);
    QWidget* widget = MakeWidget(control, client, rect, hasDefaultButton);
    widget->setGeometry(rect);
    if (!control.name.empty()) {
      widget->setObjectName(Latin1(control.name));
    }
    if (!control.accessibleName.empty()) {
      widget->setAccessibleName(Latin1(control.accessibleName));
    }
    if (!control.toolTip.empty()) {
      widget->setToolTip(Latin1(control.toolTip));
    }
    const bool takesFocus = control.kind == ControlKind::PushButton ||
                            control.kind == ControlKind::ToggleButton ||
                            control.kind == ControlKind::RadioButton ||
                            control.kind == ControlKind::Edit;
    if (takesFocus && (control.style & kTabStop) == 0) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    window->widgets.push_back(widget);
    ShowText(*window, control, i, value.text);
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
  for (std::size_t g = 0; g < window->widgets.size(); ++g) {
    const ControlTemplate& frame = controls[g];
    if (frame.kind != ControlKind::GroupBox) {
      continue;
    }
    const QRect frameArea(frame.x, frame.y, frame.w, frame.h);
    QRect grown = window->widgets[g]->geometry();
    for (std::size_t j = 0; j < window->widgets.size(); ++j) {
      const ControlTemplate& inner = controls[j];
      if (inner.kind == ControlKind::Label &&
          frameArea.contains(QRect(inner.x, inner.y, inner.w, inner.h))) {
        const int margin = PixelsX(*window, 2);
        grown = grown.united(window->widgets[j]->geometry().adjusted(-margin, 0, margin, 0));
      }
    }
    grown.setLeft(std::max(grown.left(), 0));
    window->widgets[g]->setGeometry(grown);
  }
  // A text wider than the dialog itself widens the dialog (4 dialog units of margin).
  int width = client->width();
  for (QWidget* widget : window->widgets) {
    if ((qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QGroupBox*>(widget) != nullptr) &&
        widget->geometry().right() >= width) {
      width = widget->geometry().right() + 1 + PixelsX(*window, 4);
    }
  }
  if (width != client->width()) {
    client->setFixedWidth(width);
    dialog->setFixedWidth(width + 2 * edge);
  }
  // Frames go behind what they frame, the first created lowest.
  for (auto it = groupBoxes.rbegin(); it != groupBoxes.rend(); ++it) {
    (*it)->lower();
  }
  GroupRadioButtons(*window, dialogTemplate);
  record.window = window;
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

void RunModal(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || record.closing) {
    return;
  }
  static_cast<CommandOnlyDialog*>(window->dialog)->Place();
  window->dialog->setModal(true);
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
  record.window = nullptr;
  delete window->context;  // no click reaches the record any more
  window->dialog->hide();
  if (record.modal) {
    delete window->dialog;  // the modal loop has returned: nothing of it is on the stack
  } else {
    window->dialog->deleteLater();  // may be inside one of its own clicks
  }
  delete window;
}

void PushControl(DialogRecord& record, std::size_t index, bool text, bool enabled) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size() || index >= record.controls.size() ||
      record.dialogTemplate == nullptr) {
    return;
  }
  const ControlValue& value = record.controls[index];
  if (text) {
    ShowText(*window, record.dialogTemplate->controls[index], index, value.text);
    RefreshNamesFrom(record, value.id);
  }
  if (enabled) {
    window->widgets[index]->setEnabled(value.enabled);
  }
}

void PushTooltip(DialogRecord& record, std::size_t index) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size() || index >= record.controls.size()) {
    return;
  }
  const std::string& tooltip = record.controls[index].tooltip;
  window->widgets[index]->setToolTip(
      QString::fromLatin1(tooltip.data(), static_cast<qsizetype>(tooltip.size())));
}

bool ReadEditText(const DialogRecord& record, std::size_t index, std::string& text) {
  const DialogWindow* window = WindowOf(record);
  if (window == nullptr || index >= window->widgets.size() || record.dialogTemplate == nullptr ||
      index >= record.dialogTemplate->controls.size() ||
      record.dialogTemplate->controls[index].kind != ControlKind::Edit) {
    return false;
  }
  text = static_cast<QLineEdit*>(window->widgets[index])->text().toLatin1().toStdString();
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
  }
}

void StartTimer(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr) {
    return;
  }
  if (record.timerMilliseconds <= 0) {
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
  window->timer->start(record.timerMilliseconds);
}

void WaitForEvents() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  // Windows closed with deleteLater go now: a hand-written loop gets no deferred
  // deletes otherwise.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Wake() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
}

}  // namespace dialog_qt

const DialogWindowOps& QtDialogWindows() {
  // Qt dispatches every event, keyboard navigation included, while it waits.
  static const DialogWindowOps windows{
      DialogBackend::Qt,         dialog_qt::Start,
      dialog_qt::Available,      dialog_qt::BuildWindow,
      dialog_qt::ShowWindowModeless, dialog_qt::RunModal,
      dialog_qt::EndModal,       dialog_qt::DestroyWindow,
      dialog_qt::PushControl,    dialog_qt::ReadEditText,
      dialog_qt::Click,          dialog_qt::Focus,
      dialog_qt::StartTimer,     [](DialogMessage&) { dialog_qt::WaitForEvents(); },
      [](const DialogMessage&) { return false; }, [](const DialogMessage&) {},
      [](int) { dialog_qt::Wake(); }, dialog_qt::PushTooltip};
  return windows;
}

}  // namespace zl
