#pragma once
// Dialog templates as data, in dialog units: every control with its id, name,
// kind, text, place, size and style, in creation (and tab) order.

#include <cstdint>
#include <span>
#include <string_view>

namespace zl {

inline constexpr int kNoControlId = -1;  // decoration that no code addresses

enum class ControlKind {
  PushButton,
  RadioButton,
  ToggleButton,  // check box with a push-button look
  CheckBox,      // a box the user ticks: a click marks or clears it (IsControlChecked)
  Edit,
  Label,         // static text: labels, units, credits, headings
  GroupBox,
  Picture,       // bitmap
  Icon,
};

// Style flags, combined with |.
enum ControlStyle : std::uint32_t {
  kStyleNone = 0,
  kDefaultButton = 1u << 0,
  kCentred = 1u << 1,        // text centred (title centred for a group box)
  kBorder = 1u << 2,
  kSunkenEdge = 1u << 3,
  kStaticEdge = 1u << 4,
  kRaisedEdge = 1u << 5,
  kFlat = 1u << 6,
  kTextLeftOfMark = 1u << 7,
  kTwoLines = 1u << 8,       // multi-line caption of a toggle
  kTabStop = 1u << 9,
  kReadOnly = 1u << 10,
  kDigitsOnly = 1u << 11,
  kHidden = 1u << 12,
  kVerticallyCentred = 1u << 13,
  kNoWordWrap = 1u << 14,
  kFramed = 1u << 15,        // picture with a frame
  kSunkenFrame = 1u << 16,
  kChecked = 1u << 17,       // radio button marked at creation
  kUnit = 1u << 18,          // a unit label: its tooltip says the unit in words
  kMultiLine = 1u << 19,     // an edit of several lines ("\n" between them)
};

struct ControlTemplate {
  int id;                       // kNoControlId for decoration
  std::string_view name;        // "IDC_..." or empty
  ControlKind kind;
  std::string_view text;        // resource text; "&&" shows as one ampersand
  int x, y, w, h;               // dialog units
  std::uint32_t style;
  std::string_view accessibleName = {};  // for inputs and outputs: from the label
  std::string_view image = {};           // Qt resource path of a picture or icon
  int radioGroup = 0;  // radio buttons with the same non-zero number exclude each other
  std::string_view toolTip = {};  // shown on hover only
  // The label whose current text names this control for screen readers (modes
  // relabel some fields); accessibleName serves while that label is blank.
  int namedByLabel = kNoControlId;
};

enum DialogStyle : std::uint32_t {
  kDialogNone = 0,
  kCentreOnScreen = 1u << 0,
  kCentreOnMouse = 1u << 1,
  kSystemMenu = 1u << 2,
  kMinimiseButton = 1u << 3,
  kSunkenClientEdge = 1u << 4,
  kApplicationWindow = 1u << 5,  // shown in the task bar
  // Escape and the title bar's close command (Alt+F4, the close box) close it as its
  // OK button does. A dialog without it ignores them.
  kCancelCloses = 1u << 6,
};

struct DialogTemplate {
  int resourceId;
  std::string_view title;
  int width, height;            // dialog units
  std::string_view fontName;
  int fontPointSize;
  std::uint32_t style;
  std::span<const ControlTemplate> controls;
  std::string_view icon = {};   // Qt resource path of the window icon
};

// The templates 101 (main window), 103 (about), 107 (start-up error), 109 (Message),
// 111 (coded groups), 113 (station tables); nullptr for any other id.
const DialogTemplate* FindDialogTemplate(int resourceId);

// The tooltip of a unit label showing this text, e.g. "sgpm: standard geopotential
// metres"; empty for a blank or unknown unit.
std::string_view UnitToolTip(std::string_view unitText);

}  // namespace zl
