#pragma once
// The Qt side of the dialog layer as tests and the entry point see it: the window of
// a shown record, a control's widget, and the dialog font with its base units.

#include <cstddef>
#include <string_view>

#include <QFont>

#include "dialog/dialog.h"
#include "dialog/dialog_backend.h"
#include "dialog/dialog_scale.h"

class QWidget;

namespace zl {

// The Qt backend's window operations, for StartDialogPlatform.
const DialogWindowOps& QtDialogWindows();

// The dialog's window (object name "IDD_" and the resource id, e.g. "IDD_101"), nullptr
// when the record has none. Each control's widget is named by its IDC_ name.
QWidget* DialogWidget(const DialogRecord& record);
// The widget of a control of a shown dialog, nullptr when there is none.
QWidget* ControlWidget(const DialogRecord& record, int controlId);
// The widget of the control at this place in template order (decoration included).
QWidget* ControlWidgetAt(const DialogRecord& record, std::size_t index);

// The font a template names, for a screen of this scale (device pixels per pixel),
// for a dialog drawn at `factor` times the grid (below 1 when the dialog is shown at a
// smaller scale step than the screen's so that it fits; DialogScaleSteps).
// "MS Sans Serif" is the metric-exact font file of fonts-wine loaded at start (a
// TrueType file of bitmap strikes only, 13, 16 and 20 pixels high, which cannot
// scale): at scale 1 a strike, above 1 the outline Liberation Sans at the largest
// size that keeps the strike's grid. Liberation Sans also stands in when the file is
// missing, and for an unknown family.
QFont DialogFont(std::string_view fontName, int pointSize, double scale = 1.0,
                 double factor = 1.0);
// The scale of the screens (device pixels per pixel): 1, or e.g. 2 at 192 dpi.
double DialogScale();
// The family loaded for "MS Sans Serif"; empty when the font file was not found.
std::string_view LoadedDialogFontFamily();

DialogBaseUnits MeasureDialogBaseUnits(const QFont& font);
// The grid a template's dialogs are laid out on at every scale: the base units of its
// font at scale 1.
DialogBaseUnits DialogGridUnits(std::string_view fontName, int pointSize);

}  // namespace zl
