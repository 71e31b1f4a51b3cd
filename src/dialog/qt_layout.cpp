// Layout fix-ups of the Qt backend: the geometry as pure functions, and the few steps
// that measure widgets and apply it.

#include "dialog/qt_layout.h"

#include <algorithm>
#include <cmath>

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
namespace {

// The frame a window is assumed to get until it has been shown: a title bar and thin
// borders, in pixels at scale 1.
const QMargins kAssumedFrame(4, 30, 4, 4);

}  // namespace

QRect ToQRect(const PixelRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

PixelRect ToPixelRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QRect ControlRect(const ControlTemplate& control, DialogBaseUnits units, double factor) {
  return ToQRect(ScaledControlRect(control, units, factor));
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
    frame = kAssumedFrame;
  }
  // A window's position is that of its frame.
  dialog.move(CentredWindowPosition(screen->availableGeometry(), dialog.size(), frame, centre));
}

double FittingDialogFactor(const DialogTemplate& dialogTemplate, DialogBaseUnits grid, int edge,
                           double scale) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || !(scale > 0.0)) {
    return 1.0;
  }
  // In device pixels: the work area, and the window with its frame at each step.
  const QRect available = screen->availableGeometry();
  const PixelSize room{static_cast<int>(available.width() * scale),
                       static_cast<int>(available.height() * scale)};
  const int frameWidth = kAssumedFrame.left() + kAssumedFrame.right() + 2 * edge;
  const int frameHeight = kAssumedFrame.top() + kAssumedFrame.bottom() + 2 * edge;
  const double step = FittingDialogScale(scale, room, [&](double at) {
    const PixelSize client = ScaledDialogSize(dialogTemplate, grid, at);
    return PixelSize{client.width + static_cast<int>(std::ceil(frameWidth * at)),
                     client.height + static_cast<int>(std::ceil(frameHeight * at))};
  });
  return step / scale;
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

QRect GrownLabelRect(const QRect& base, int extra, bool centred, bool stayInside, int dialogWidth,
                     std::span<const PixelRect> obstacles) {
  return ToQRect(
      GrownTextRect(ToPixelRect(base), extra, centred, stayInside, dialogWidth, obstacles));
}

void FitLabel(QLabel& label, const QRect& base, bool centred, int dialogWidth, bool shown,
              std::span<const PixelRect> obstacles) {
  label.setGeometry(base);
  const QString text = label.text();
  if (text.isEmpty()) {
    return;
  }
  const QFontMetrics metrics(label.font());
  const QRect room = label.contentsRect();
  // Whether the text shows whole in a room this wide, laid out as the label lays it
  // out: a wrapping label breaks a line that its layout finds too wide, which may be a
  // pixel short of the text's advance (a face narrowed or drawn finer than the layout's
  // pixels).
  const int lineHeight =
      metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), label.alignment(), text).height();
  auto whole = [&](int width) {
    if (!label.wordWrap()) {
      return metrics.horizontalAdvance(text) + 1 <= width;
    }
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1 << 20),
                                               Qt::TextWordWrap | label.alignment(), text);
    return wrapped.width() <= width &&
           (wrapped.height() <= room.height() || wrapped.height() <= lineHeight);
  };
  if (whole(room.width())) {
    return;
  }
  // On one line; where the layout still breaks it, a pixel more at a time.
  int oneLine = std::max(metrics.horizontalAdvance(text) + 1, room.width() + 1);
  for (const int most = oneLine + metrics.height(); !whole(oneLine) && oneLine < most;) {
    ++oneLine;
  }
  label.setGeometry(
      GrownLabelRect(base, oneLine - room.width(), centred, shown, dialogWidth, obstacles));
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
