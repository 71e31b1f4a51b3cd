#pragma once
// Layout fix-ups of the Qt backend, after the widgets of a template are made: where a
// window goes on the screen, where a two-line caption breaks, how a label grows to show
// its whole text, and how frames and the dialog grow with it. The geometry is in pure
// functions (pixels in, pixels out) that need no display; the functions that apply it
// to widgets take what they measure from the widgets.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "dialog/dialog_scale.h"
#include "dialog/dialog_widgets.h"
#include "resources/dialog_template.h"

class QDialog;
class QLabel;
class QPushButton;

namespace zl {

// The template rectangle of a control in pixels of a grid of these base units, times
// `factor`; x, y, width and height are each scaled on their own (ScaledControlRect).
QRect ControlRect(const ControlTemplate& control, DialogBaseUnits units, double factor = 1.0);
QRect ToQRect(const PixelRect& rect);
PixelRect ToPixelRect(const QRect& rect);

// Where a window goes (the top-left corner of its frame) when its client area of
// `client` pixels is centred on `centre`, then moved as little as needed to keep the
// whole window, frame included, inside `available`.
QPoint CentredWindowPosition(const QRect& available, const QSize& client,
                             const QMargins& frame, const QPoint& centre);
// Moves a dialog whose template style centres it, on the screen or on the mouse. Until
// a window has been shown its frame is not known: a title bar and thin borders are
// assumed then, so the window stays on the screen.
void PlaceWindow(QDialog& dialog, std::uint32_t style, bool shown);

// The factor, 1 or below, by which a dialog on a screen of this scale (device pixels per
// pixel) is drawn smaller than the screen's scale so that it fits the primary screen's
// work area with its frame: the largest fitting step (FittingDialogScale) over the
// scale. `edge` is the width of a sunken client edge, 0 without one.
double FittingDialogFactor(const DialogTemplate& dialogTemplate, DialogBaseUnits grid, int edge,
                           double scale);

// A caption with its line break at the last blank run after which the first line is
// at most `room` pixels wide (`width` measures a text), the blanks around the break
// dropped. The caption itself when it fits, or when no break leaves a first line.
QString WrapCaption(const QString& caption, int room, const std::function<int(const QString&)>& width);
// The caption of a two-line push button, wrapped to the room its style leaves.
QString WrapButtonCaption(const QString& caption, const QPushButton& button);

// The rectangle of a label that needs `extra` pixels more than its room to show its text
// on one line: GrownTextRect, without obstacles unless given.
QRect GrownLabelRect(const QRect& base, int extra, bool centred, bool stayInside, int dialogWidth,
                     std::span<const PixelRect> obstacles = {});
// A label shows its whole text: it wraps at blanks as a static control does, and where
// the wrapped lines would not fit its height either, it grows sideways to hold the text
// on one line (GrownLabelRect). A shown dialog keeps it inside; while the window is
// built the dialog and the frames grow instead (GrowFrames, WidenedDialogWidth). It grows
// past none of `obstacles`, the controls beside it, while there is room on its other side.
void FitLabel(QLabel& label, const QRect& base, bool centred, int dialogWidth, bool shown,
              std::span<const PixelRect> obstacles = {});

// The places of the controls once every group box has grown to hold the labels its
// template rectangle contains, `margin` pixels beyond each label's left and right,
// without reaching left of the dialog. `places` holds each control's pixel rectangle,
// in template order.
std::vector<QRect> GrowFrames(std::span<const ControlTemplate> controls, std::vector<QRect> places,
                              int margin);
// The width of a dialog of `width` pixels whose texts lie at `texts`: a text reaching
// its right edge widens it to the text's right plus `margin` pixels.
int WidenedDialogWidth(int width, std::span<const QRect> texts, int margin);

}  // namespace zl
