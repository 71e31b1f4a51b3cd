// Layout fix-ups of the Qt backend: the geometry as pure functions, and the few steps
// that measure widgets and apply it.

#include "dialog/qt_layout.h"

#include <algorithm>

#include <QCursor>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "dialog/dialog.h"

namespace zl {

QRect ControlRect(const ControlTemplate& control, DialogBaseUnits units) {
  return QRect(ScaleDialogUnits(control.x, units.x, 4), ScaleDialogUnits(control.y, units.y, 8),
               ScaleDialogUnits(control.w, units.x, 4), ScaleDialogUnits(control.h, units.y, 8));
}

QPoint CentredWindowPosition(const QRect& available, const QSize& client,
                             const QMargins& frame, const QPoint& centre) {
  QRect area(QPoint(0, 0), client);
  area.moveCenter(centre);  // the client area centred
  QRect whole = area.marginsAdded(frame);
  whole.moveLeft(std::max(available.left(),
                          std::min(whole.left(), available.right() - whole.width() + 1)));
  whole.moveTop(std::max(available.top(),
                         std::min(whole.top(), available.bottom() - whole.height() + 1)));
  return whole.topLeft();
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
  // The frame is known once a window has been shown (none without a window manager).
  QMargins frame(dialog.geometry().left() - dialog.frameGeometry().left(),
                 dialog.geometry().top() - dialog.frameGeometry().top(),
                 dialog.frameGeometry().right() - dialog.geometry().right(),
                 dialog.frameGeometry().bottom() - dialog.geometry().bottom());
  if (frame.isNull() && !shown) {
    frame = QMargins(4, 30, 4, 4);
  }
  // A window's position is that of its frame.
  dialog.move(CentredWindowPosition(screen->availableGeometry(), dialog.size(), frame, centre));
}

QString WrapCaption(const QString& caption, int room,
                    const std::function<int(const QString&)>& width) {
  if (width(caption) <= room) {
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
    if (width(head) <= room) {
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

// A push button does not wrap: a two-line caption gets its line break here. Room for
// the caption: the button's width less the style's button margin and its frame on both
// sides (Fusion: 107 - 6 - 2 * 1 = 99 px for 71 units at 6 px per 4).
QString WrapButtonCaption(const QString& caption, const QPushButton& button) {
  const QFontMetrics metrics(button.font());
  const QStyle* style = button.style();
  const int room = button.width() - style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) -
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  return WrapCaption(caption, room,
                     [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

QRect GrownLabelRect(const QRect& base, int extra, bool centred, bool stayInside,
                     int dialogWidth) {
  QRect grown = base;
  if (centred) {
    grown.adjust(-extra / 2, 0, extra - extra / 2, 0);
  } else {
    grown.setWidth(base.width() + extra);
  }
  if (stayInside && grown.right() >= dialogWidth) {
    grown.moveRight(std::max(dialogWidth - 1, base.right()));
  }
  if (grown.left() < 0) {
    grown.moveLeft(0);
  }
  return grown;  // wider than the dialog only where the dialog is too narrow
}

void FitLabel(QLabel& label, const QRect& base, bool centred, int dialogWidth, bool shown) {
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
  label.setGeometry(GrownLabelRect(base, oneLine - room.width(), centred, shown, dialogWidth));
}

std::vector<QRect> GrowFrames(std::span<const ControlTemplate> controls, std::vector<QRect> places,
                              int margin) {
  const std::size_t count = std::min(controls.size(), places.size());
  for (std::size_t g = 0; g < count; ++g) {
    const ControlTemplate& frame = controls[g];
    if (frame.kind != ControlKind::GroupBox) {
      continue;
    }
    const QRect frameArea(frame.x, frame.y, frame.w, frame.h);
    QRect grown = places[g];
    for (std::size_t j = 0; j < count; ++j) {
      const ControlTemplate& inner = controls[j];
      if (inner.kind == ControlKind::Label &&
          frameArea.contains(QRect(inner.x, inner.y, inner.w, inner.h))) {
        grown = grown.united(places[j].adjusted(-margin, 0, margin, 0));
      }
    }
    grown.setLeft(std::max(grown.left(), 0));
    places[g] = grown;
  }
  return places;
}

int WidenedDialogWidth(int width, std::span<const QRect> texts, int margin) {
  for (const QRect& text : texts) {
    if (text.right() >= width) {
      width = text.right() + 1 + margin;
    }
  }
  return width;
}

}  // namespace zl
