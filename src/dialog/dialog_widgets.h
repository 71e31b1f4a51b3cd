#pragma once
// The Qt side of the dialog layer as tests and the entry point see it: the window of
// a shown record, a control's widget, and the dialog font with its base units.

#include <cstddef>
#include <string_view>

#include <QFont>

#include "dialog/dialog.h"

class QWidget;

namespace zl {

// The dialog's window (object name "IDD_" and the resource id, e.g. "IDD_101"), nullptr
// when the record has none. Each control's widget is named by its IDC_ name.
QWidget* DialogWidget(const DialogRecord& record);
// The widget of a control of a shown dialog, nullptr when there is none.
QWidget* ControlWidget(const DialogRecord& record, int controlId);
// The widget of the control at this place in template order (decoration included).
QWidget* ControlWidgetAt(const DialogRecord& record, std::size_t index);

// The font a template names. "MS Sans Serif" is the metric-exact font file of
// fonts-wine loaded at start (a TrueType file of bitmap strikes, 13, 16 and 20 pixels
// high); Liberation Sans stands in when it is missing, and for an unknown family.
QFont DialogFont(std::string_view fontName, int pointSize);
// The family loaded for "MS Sans Serif"; empty when the font file was not found.
std::string_view LoadedDialogFontFamily();

// Pixels per 4 horizontal and per 8 vertical dialog units of a font.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};
DialogBaseUnits MeasureDialogBaseUnits(const QFont& font);

}  // namespace zl
