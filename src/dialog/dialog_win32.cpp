// The dialog layer's Win32 backend: each template becomes an in-memory dialog template
// that the system's own dialog manager lays out in dialog units of "MS Sans Serif" at
// the template's point size. Modal dialogs run in DialogBoxIndirectParamW, the main
// window is modeless (CreateDialogIndirectParamW) and the program's run loop offers
// its messages to IsDialogMessageW.
//
// A modal dialog's window exists only inside DialogBoxIndirectParamW: it takes the
// record's texts when it is made (WM_INITDIALOG), so what a DialogInit handler set
// before is shown all the same.

#include "dialog/dialog_win32.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "dialog/dialog_scale.h"
#include "dialog/win32_picture.h"
#include "dialog/win32_text.h"
#include "fields/fixed_text.h"
#include "resources/images.h"

namespace zl {

struct DialogWindow {
  std::vector<std::uint16_t> templateWords;  // the DLGTEMPLATEEX, kept while shown
  HWND dialog = nullptr;                     // null until WM_INITDIALOG
  HWND tooltips = nullptr;                   // made with the first tooltip; owned by dialog
  HACCEL shortcuts = nullptr;                // the Ctrl keys of the record's commands
  bool commandsInstalled = false;
  // The layout: the grid (base units of the template's font at 96 dots per inch), the
  // scale step it is drawn at, each control's template rectangle on it, and the font
  // the controls were given when the program laid them out itself (null while the
  // dialog manager's own layout at 96 dots per inch stands).
  DialogBaseUnits grid;
  double scale = 1.0;
  std::vector<PixelRect> places;
  HFONT font = nullptr;
  bool announced = false;  // a modal dialog's alert, sent once it first shows
  std::vector<HBITMAP> pictures;  // drawn for the picture controls at the present scale
  // Per control: the smaller font of a label whose text its frame cannot hold at the
  // layout's size (ShrinkToRoom); null for the others.
  std::vector<HFONT> shrunkFonts;
};

namespace {

// Dialog item ids of decoration: above every id a template gives (the largest is
// 30002), below the 16 bits that WM_COMMAND carries.
constexpr int kFirstDecorationItemId = 0xF000;

// Predefined window classes of a dialog template, by ordinal.
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kEditClass = 0x0081;
constexpr std::uint16_t kStaticClass = 0x0082;

struct Win32State {
  bool started = false;
  HINSTANCE instance = nullptr;
  HWND modeless = nullptr;  // the shown modeless dialog: keyboard navigation goes to it
  MSG message{};            // the message the run loop handles
  HWND clipboardOwner = nullptr;  // a message-only window that owns what is copied
};

Win32State& Win32Layer() {
  static Win32State state;
  return state;
}

DialogWindow* WindowOf(const DialogRecord& record) { return StateOf(record).window; }

// The bitmap or icon resource of a picture control (resources/zephra_lund.rc).
std::uint16_t ImageResourceId(std::string_view image) {
  if (image == kLogoBitmap102) return 102;
  if (image == kLogoBitmap110) return 110;
  if (image == kErrorIcon131) return 131;
  return 0;
}

DWORD DialogStyleOf(const DialogTemplate& dialogTemplate) {
  const std::uint32_t style = dialogTemplate.style;
  DWORD result = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
  if ((style & kSystemMenu) != 0) result |= WS_SYSMENU;
  if ((style & kMinimiseButton) != 0) result |= WS_MINIMIZEBOX;
  if ((style & kCentreOnScreen) != 0) result |= DS_CENTER;
  if ((style & kCentreOnMouse) != 0) result |= DS_CENTERMOUSE;
  return result;
}

DWORD DialogExStyleOf(const DialogTemplate& dialogTemplate) {
  DWORD result = 0;
  if ((dialogTemplate.style & kSunkenClientEdge) != 0) result |= WS_EX_CLIENTEDGE;
  if ((dialogTemplate.style & kApplicationWindow) != 0) result |= WS_EX_APPWINDOW;
  return result;
}

// The native style of a control: its kind, then the template's looks. Radio buttons
// are BS_RADIOBUTTON: the program marks them itself, by their sets (InSameRadioSet),
// which the system's grouping by creation order would not keep. Toggles are check boxes with a push-button look that the program never marks.
DWORD ControlStyleOf(const ControlTemplate& control) {
  const std::uint32_t style = control.style;
  DWORD result = WS_CHILD;
  if ((style & kHidden) == 0) result |= WS_VISIBLE;
  if ((style & kTabStop) != 0) result |= WS_TABSTOP;
  switch (control.kind) {
    case ControlKind::PushButton:
      result |= (style & kDefaultButton) != 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      if ((style & kFlat) != 0) result |= BS_FLAT;
      break;
    case ControlKind::RadioButton:
      result |= BS_RADIOBUTTON;
      if ((style & kTextLeftOfMark) != 0) result |= BS_LEFTTEXT;
      if ((style & kFlat) != 0) result |= BS_FLAT;
      break;
    case ControlKind::CheckBox:
      result |= BS_CHECKBOX;  // marked by the program, from the record (DeliverControlClick)
      break;
    case ControlKind::ToggleButton:
      result |= BS_CHECKBOX | BS_PUSHLIKE;
      if ((style & kTwoLines) != 0) result |= BS_MULTILINE;
      if ((style & kFlat) != 0) result |= BS_FLAT;
      break;
    case ControlKind::Edit:
      // A multi-line edit wraps its lines at its width (no ES_AUTOHSCROLL), so a line
      // wider than the box is read whole.
      result |= ES_LEFT;
      if ((style & kMultiLine) != 0) {
        result |= ES_MULTILINE | ES_AUTOVSCROLL;
      } else {
        result |= ES_AUTOHSCROLL;
      }
      if ((style & kBorder) != 0) result |= WS_BORDER;
      if ((style & kReadOnly) != 0) result |= ES_READONLY;
      if ((style & kDigitsOnly) != 0) result |= ES_NUMBER;
      break;
    case ControlKind::Label:
      if ((style & kCentred) != 0) {
        result |= SS_CENTER;
      } else if ((style & kNoWordWrap) != 0) {
        result |= SS_LEFTNOWORDWRAP;
      } else {
        result |= SS_LEFT;
      }
      if ((style & kVerticallyCentred) != 0) result |= SS_CENTERIMAGE;
      if ((style & kBorder) != 0) result |= WS_BORDER;
      if ((style & kSunkenFrame) != 0) result |= SS_SUNKEN;
      break;
    case ControlKind::GroupBox:
      result |= BS_GROUPBOX;
      if ((style & kCentred) != 0) result |= BS_CENTER;
      if ((style & kFlat) != 0) result |= BS_FLAT;
      break;
    case ControlKind::Picture:
      // The control keeps the template's size; its bitmap is drawn to that size
      // (FitPictures), so that nothing centres or crops it.
      result |= SS_BITMAP | SS_REALSIZECONTROL;
      if ((style & (kFramed | kBorder)) != 0) result |= WS_BORDER;
      break;
    case ControlKind::Icon:
      result |= SS_ICON | SS_REALSIZECONTROL | SS_CENTERIMAGE;
      break;
  }
  return result;
}

DWORD ControlExStyleOf(const ControlTemplate& control) {
  const std::uint32_t style = control.style;
  DWORD result = 0;
  if ((style & kSunkenEdge) != 0) result |= WS_EX_CLIENTEDGE;
  if ((style & kStaticEdge) != 0) result |= WS_EX_STATICEDGE;
  if ((style & kRaisedEdge) != 0) result |= WS_EX_DLGMODALFRAME;
  return result;
}

// Appends to a template under construction, in 16-bit words.
struct TemplateWriter {
  std::vector<std::uint16_t>& words;

  void Word(unsigned int value) { words.push_back(static_cast<std::uint16_t>(value & 0xFFFFU)); }
  void Dword(DWORD value) {
    Word(value & 0xFFFFU);
    Word(value >> 16U);
  }
  void Coordinate(int value) { Word(static_cast<unsigned int>(static_cast<std::uint16_t>(value))); }
  void Text(std::string_view text) {
    for (const wchar_t c : WidenText(text)) Word(static_cast<unsigned int>(c));
    Word(0);
  }
  void AlignToDword() {
    if (words.size() % 2 != 0) Word(0);
  }
};

// A control's text as the window shows it: trailing blanks dropped; "&&" stays for the
// system to show as one ampersand, except in an edit, which shows every character.
std::string WindowTextOf(ControlKind kind, std::string_view stored) {
  return kind == ControlKind::Edit ? VisibleControlText(kind, stored) : std::string(WithoutTrailingBlanks(stored));
}

// Lines ended by "\n" as a Windows text wants them: CR LF.
std::string WithCarriageReturns(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == '\n') result.push_back('\r');
    result.push_back(c);
  }
  return result;
}

std::string WithoutCarriageReturns(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c != '\r') result.push_back(c);
  }
  return result;
}

// The text of the control as its window takes it: a multi-line edit's lines with CR LF.
std::string WindowTextOf(const ControlTemplate& control, std::string_view stored) {
  const std::string text = WindowTextOf(control.kind, stored);
  return (control.style & kMultiLine) != 0 ? WithCarriageReturns(text) : text;
}

HWND ControlWindow(const DialogRecord& record, std::size_t index) {
  const DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->dialog == nullptr || StateOf(record).dialogTemplate == nullptr ||
      index >= StateOf(record).dialogTemplate->controls.size()) {
    return nullptr;
  }
  return GetDlgItem(window->dialog, DialogItemId(*StateOf(record).dialogTemplate, index));
}

// Sets a window's text only when it differs: every set repaints, and the run loop sets
// the clock texts for every message it takes.
bool SetWindowTextIfChanged(HWND control, const std::wstring& text) {
  const int length = GetWindowTextLengthW(control);
  std::wstring current(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = GetWindowTextW(control, current.data(), length + 1);
  current.resize(static_cast<std::size_t>(std::max(copied, 0)));
  if (current == text) {
    return false;
  }
  SetWindowTextW(control, text.c_str());
  return true;
}

std::wstring WindowText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

void PushTooltip(DialogRecord& record, std::size_t index);
void FitLabel(const DialogRecord& record, std::size_t index);

void PushIndex(DialogRecord& record, std::size_t index, bool text, bool enabled) {
  const HWND control = ControlWindow(record, index);
  if (control == nullptr || index >= StateOf(record).controls.size()) {
    return;
  }
  const ControlValue& value = StateOf(record).controls[index];
  const ControlTemplate& controlTemplate = StateOf(record).dialogTemplate->controls[index];
  const ControlKind kind = controlTemplate.kind;
  if (text && kind != ControlKind::Picture && kind != ControlKind::Icon) {
    if (SetWindowTextIfChanged(control, WidenText(WindowTextOf(controlTemplate, value.text))) &&
        kind == ControlKind::Label) {
      FitLabel(record, index);
    }
    if ((controlTemplate.style & kUnit) != 0) PushTooltip(record, index);  // follows the unit
    if (kind == ControlKind::ToggleButton || kind == ControlKind::CheckBox) {
      SendMessageW(control, BM_SETCHECK, value.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  if (enabled) {
    EnableWindow(control, value.enabled ? TRUE : FALSE);
  }
}

// The text of a control's tooltip: the one set last (SetControlTooltip), else the
// template's, else for a unit label the unit in words.
std::wstring TooltipText(const DialogRecord& record, std::size_t index) {
  const ControlValue& value = StateOf(record).controls[index];
  const ControlTemplate& control = StateOf(record).dialogTemplate->controls[index];
  if (!value.tooltip.empty()) return WidenText(value.tooltip);
  if (!control.toolTip.empty()) return WidenText(control.toolTip);
  if ((control.style & kUnit) != 0) {
    return WidenText(UnitToolTip(VisibleControlText(control.kind, value.text)));
  }
  return {};
}

// The tooltip window class, from the common controls library, which is loaded with
// the first tooltip rather than at the program's start: the about dialog has none and
// shows without it (loading it adds about 3 MB and its window classes under Wine).
bool LoadTooltipClass() {
  static const bool loaded = [] {
    const HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (library == nullptr) return false;
    using InitCall = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init = reinterpret_cast<InitCall>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    return init != nullptr && init(&classes) != FALSE;
  }();
  return loaded;
}

// A control's tooltip: one tooltip window per dialog. A static control lets the
// pointer's messages through to the dialog, so it is a rectangle of the dialog; every
// other control takes them itself, so the tooltip watches that control's window.
void PushTooltip(DialogRecord& record, std::size_t index) {
  DialogWindow* window = WindowOf(record);
  const HWND control = ControlWindow(record, index);
  if (window == nullptr || control == nullptr || index >= StateOf(record).controls.size()) {
    return;
  }
  if (window->tooltips == nullptr) {
    if (!LoadTooltipClass()) return;
    window->tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                       WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, window->dialog, nullptr,
                                       Win32Layer().instance, nullptr);
    if (window->tooltips == nullptr) return;
  }
  std::wstring text = TooltipText(record, index);
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the control
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = window->dialog;
  tool.lpszText = text.data();
  const ControlKind kind = StateOf(record).dialogTemplate->controls[index].kind;
  if (kind == ControlKind::Label || kind == ControlKind::Picture || kind == ControlKind::Icon) {
    GetWindowRect(control, &tool.rect);
    MapWindowPoints(nullptr, window->dialog, reinterpret_cast<POINT*>(&tool.rect), 2);
    tool.uId = index;
  } else {
    tool.uFlags |= TTF_IDISHWND;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
  }
  SendMessageW(window->tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) {
    SendMessageW(window->tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// Marks one radio button and clears the others of its set (InSameRadioSet). Setting a
// radio button's mark also sets or clears its tab stop; each keeps the tab stop its
// template gives.
void MarkRadioButton(const DialogRecord& record, std::size_t marked) {
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!InSameRadioSet(controls[i], controls[marked])) {
      continue;
    }
    if (const HWND button = ControlWindow(record, i)) {
      SendMessageW(button, BM_SETCHECK, i == marked ? BST_CHECKED : BST_UNCHECKED, 0);
      const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
      const LONG_PTR tabStop = (controls[i].style & kTabStop) != 0 ? WS_TABSTOP : 0;
      if ((style & WS_TABSTOP) != tabStop) {
        SetWindowLongPtrW(button, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_TABSTOP)) | tabStop);
      }
    }
  }
}

// The window takes the record: every text, enabled state and radio mark.
void FillWindow(DialogRecord& record) {
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  for (std::size_t i = 0; i < controls.size() && i < StateOf(record).controls.size(); ++i) {
    PushIndex(record, i, true, true);
    if (StartsMarked(controls, i)) {
      MarkRadioButton(record, i);
    }
    if (!TooltipText(record, i).empty()) PushTooltip(record, i);
  }
  const HWND dialog = StateOf(record).window->dialog;
  if (!StateOf(record).dialogTemplate->icon.empty()) {
    // The large icon only: the system draws the caption's small one from it (setting
    // both would make the window system's copy twice).
    if (const HICON icon = LoadIconW(Win32Layer().instance, L"ZEPHRA_LUND")) {
      SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
  }
}

// The screen's dots per inch for a window: its monitor's to a program that is aware of
// each monitor's (Windows 10 and later), otherwise the system's.
UINT DotsPerInch(HWND window) {
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

HFONT MakeFont(const wchar_t* face, int height) {
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// Base units as the dialog manager takes them from a font: x is the average width of
// the 52 letters, (extent / 26 + 1) / 2 (e.g. 312 px -> 6); y is the font's height
// (tmHeight, e.g. 13).
DialogBaseUnits FontBaseUnits(HFONT font) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SIZE extent{};
  GetTextExtentPoint32W(screen, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                        &extent);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return {(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

// The em height in pixels the dialog manager gives a template's font at 96 dots per
// inch: MulDiv(points, 96, 72), 12 px at 9 pt. "MS Sans Serif" maps it to its bitmap
// strike (BitmapStrikePixels).
int TemplateFontHeight(const DialogTemplate& dialogTemplate) {
  return -MulDiv(dialogTemplate.fontPointSize, USER_DEFAULT_SCREEN_DPI, 72);
}

// The outline face that stands in for the bitmap "MS Sans Serif" above 96 dots per
// inch: Windows' own "Microsoft Sans Serif", or where it is missing (Wine) a face of
// the same widths that is there.
const wchar_t* OutlineFace() {
  static const wchar_t* const face = [] {
    static constexpr const wchar_t* kFaces[] = {L"Microsoft Sans Serif", L"Liberation Sans",
                                                L"Tahoma"};
    for (const wchar_t* candidate : kFaces) {
      const HFONT font = MakeFont(candidate, -12);
      const HDC screen = GetDC(nullptr);
      const HGDIOBJ previous = SelectObject(screen, font);
      wchar_t taken[LF_FACESIZE] = {};
      GetTextFaceW(screen, LF_FACESIZE, taken);
      SelectObject(screen, previous);
      ReleaseDC(nullptr, screen);
      DeleteObject(font);
      if (lstrcmpiW(taken, candidate) == 0) return candidate;
    }
    return kFaces[0];
  }();
  return face;
}

// The font of a dialog drawn at a scale step: the template's own on a screen of 96 dots
// per inch, above it the outline face at the largest size whose base units stay within
// the step's grid (the system maps the bitmap font's name to other strikes there).
HFONT LayoutFont(const DialogTemplate& dialogTemplate, DialogBaseUnits grid, double scale,
                 bool scaledScreen) {
  if (!scaledScreen) {
    return MakeFont(WidenText(dialogTemplate.fontName).c_str(), TemplateFontHeight(dialogTemplate));
  }
  const wchar_t* face = OutlineFace();
  const int size = LargestFontPixelSize(grid, scale, [face](int pixels) {
    const HFONT font = MakeFont(face, -pixels);
    const DialogBaseUnits units = FontBaseUnits(font);
    DeleteObject(font);
    return units;
  });
  return MakeFont(face, -size);
}

// Labels' texts are measured in a memory context of the screen, made once: the same
// fonts and sizes as on the window, without a window context for each label.
HDC MeasuringContext() {
  static const HDC context = CreateCompatibleDC(nullptr);
  return context;
}

// The label's font a pixel of height smaller at a time, down to 6 pixels, until `text`
// takes at most `width` pixels on one line; set on the label and returned (the caller
// owns it). Null, and the font left as it was, when no size fits.
HFONT ShrinkToRoom(HWND label, const std::wstring& text, int width) {
  LOGFONTW face{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof(face), &face);
  const HDC dc = MeasuringContext();
  TEXTMETRICW metrics{};
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  for (LONG height = metrics.tmHeight - 1; height >= 6; --height) {
    face.lfHeight = -height;
    face.lfWidth = 0;
    const HFONT smaller = CreateFontIndirectW(&face);
    const HGDIOBJ before = SelectObject(dc, smaller);
    RECT oneLine{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), -1, &oneLine, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    SelectObject(dc, before);
    if (oneLine.right <= width) {
      SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(smaller), FALSE);
      return smaller;
    }
    DeleteObject(smaller);
  }
  return nullptr;
}

// A label shows its whole text: on one line when its rectangle holds one line (no
// word wrap), otherwise wrapped as the static control wraps it; where it does not fit,
// it grows sideways to hold the text on one line, clear of the controls beside it.
void FitLabel(const DialogRecord& record, std::size_t index) {
  DialogWindow* window = WindowOf(record);
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  const HWND control = ControlWindow(record, index);
  if (window == nullptr || control == nullptr || index >= window->places.size() ||
      controls[index].kind != ControlKind::Label) {
    return;
  }
  const PixelRect& base = window->places[index];
  // A font made smaller for an earlier text goes: the text is fitted anew.
  window->shrunkFonts.resize(controls.size(), nullptr);
  if (HFONT& shrunk = window->shrunkFonts[index]; shrunk != nullptr) {
    const HFONT layoutFont = window->font != nullptr
                                 ? window->font
                                 : reinterpret_cast<HFONT>(SendMessageW(window->dialog, WM_GETFONT, 0, 0));
    if (reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) == shrunk) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(layoutFont), FALSE);
    }
    DeleteObject(shrunk);
    shrunk = nullptr;
  }
  RECT now{};
  GetWindowRect(control, &now);
  MapWindowPoints(nullptr, window->dialog, reinterpret_cast<POINT*>(&now), 2);
  if (now.left != base.left || now.top != base.top || now.right - now.left != base.width ||
      now.bottom - now.top != base.height) {
    SetWindowPos(control, nullptr, base.left, base.top, base.width, base.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const std::wstring text = WindowText(control);
  if (text.empty()) {
    return;
  }
  RECT room{};
  GetClientRect(control, &room);
  const HDC dc = MeasuringContext();
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT oneLine{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), -1, &oneLine, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  bool fits = oneLine.right <= room.right;
  if (!fits && room.bottom >= 2 * metrics.tmHeight) {  // room for more than one line
    RECT wrapped{0, 0, room.right, 0};
    DrawTextW(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    fits = wrapped.right <= room.right && wrapped.bottom <= room.bottom;
  }
  SelectObject(dc, previous);
  if (fits) {
    return;
  }
  // One pixel beyond the text: a text that fills its room exactly may still wrap.
  const int extra = oneLine.right + 1 - room.right;
  RECT client{};
  GetClientRect(window->dialog, &client);
  PixelRect grown =
      GrownTextRect(base, extra, (controls[index].style & kCentred) != 0, true, client.right,
                    LabelObstacles(controls, window->places, index));
  // Never over the line of the frame around it: where the frame cannot hold the text,
  // the text is drawn smaller instead.
  if (const std::optional<PixelRect> frame = EnclosingFrame(controls, window->places, index)) {
    const int wanted = grown.width;
    grown = InsideFrame(grown, *frame);
    if (grown.width < wanted) {
      window->shrunkFonts[index] = ShrinkToRoom(control, text, grown.width - 1);
    }
  }
  SetWindowPos(control, nullptr, grown.left, grown.top, grown.width, grown.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each picture control's bitmap drawn anew to the control's client size, smoothly;
// the bitmaps of the previous scale go.
void FitPictures(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  std::vector<HBITMAP> drawn;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const HWND control = ControlWindow(record, i);
    const WORD image = ImageResourceId(controls[i].image);
    if (controls[i].kind != ControlKind::Picture || control == nullptr || image == 0) continue;
    RECT room{};
    GetClientRect(control, &room);
    const HBITMAP picture = FittedPicture(Win32Layer().instance, image, room.right, room.bottom,
                                          GetSysColor(COLOR_BTNFACE));
    if (picture == nullptr) continue;
    drawn.push_back(picture);
    // The bitmap shown before: the one the control loaded from the template, or one of
    // ours; either way no longer drawn.
    const auto before = reinterpret_cast<HBITMAP>(
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
    if (before != nullptr && std::find(window->pictures.begin(), window->pictures.end(), before) ==
                                 window->pictures.end()) {
      DeleteObject(before);
    }
  }
  for (const HBITMAP old : window->pictures) DeleteObject(old);
  window->pictures = std::move(drawn);
}

// Lays the dialog out for a screen of `dpi` dots per inch: at the largest scale step
// at which the window fits its monitor's work area, every control at its template
// rectangle on the grid times the step, in the step's font. At 96 dots per inch the
// dialog manager's own layout stands unless `always` (a window coming back from a
// monitor of another scale). Then every label is fitted to its text and
// every picture drawn to its control.
void LayOut(DialogRecord& record, UINT dpi, bool always) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->dialog == nullptr) {
    return;
  }
  const HWND dialog = window->dialog;
  const DialogTemplate& dialogTemplate = *StateOf(record).dialogTemplate;
  window->grid = BitmapStrikeGrid(dialogTemplate.fontPointSize);
  const double screenScale = static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
  auto outer = [&](PixelSize client) {
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return PixelSize{frame.right - frame.left, frame.bottom - frame.top};
  };
  window->scale = FittingDialogScale(
      screenScale, {work.right - work.left, work.bottom - work.top},
      [&](double step) { return outer(ScaledDialogSize(dialogTemplate, window->grid, step)); });
  const std::span<const ControlTemplate> controls = dialogTemplate.controls;
  window->places.clear();
  for (const ControlTemplate& control : controls) {
    window->places.push_back(ScaledControlRect(control, window->grid, window->scale));
  }
  if (screenScale > 1.0 || always) {
    const HFONT font =
        LayoutFont(dialogTemplate, window->grid, window->scale, screenScale > 1.0);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const HWND control = ControlWindow(record, i);
      if (control == nullptr) continue;
      const PixelRect& place = window->places[i];
      SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (window->font != nullptr) DeleteObject(window->font);
    window->font = font;
    // The window: centred on the work area when its template centres it, otherwise
    // where it is; inside the work area either way.
    const PixelSize size = outer(ScaledDialogSize(dialogTemplate, window->grid, window->scale));
    RECT now{};
    GetWindowRect(dialog, &now);
    LONG left = now.left;
    LONG top = now.top;
    if ((style & (DS_CENTER | DS_CENTERMOUSE)) != 0) {
      left = work.left + (work.right - work.left - size.width) / 2;
      top = work.top + (work.bottom - work.top - size.height) / 2;
    }
    left = std::max(work.left, std::min(left, work.right - size.width));
    top = std::max(work.top, std::min(top, work.bottom - size.height));
    SetWindowPos(dialog, nullptr, left, top, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(dialog, nullptr, TRUE);
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    FitLabel(record, i);
  }
  FitPictures(record);
}

// Windows 10 (1703 and later) re-lays out a dialog of a program aware of each
// monitor's scale by itself when it moves to another monitor; this program does it
// (WM_DPICHANGED), so the system's own is switched off where the system has it.
void KeepDialogLayoutOwn(HWND dialog) {
  using SetBehaviourCall = BOOL(WINAPI*)(HWND, int, int);
  static const auto setBehaviour = reinterpret_cast<SetBehaviourCall>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
  if (setBehaviour != nullptr) setBehaviour(dialog, kDisableAll, kDisableAll);
}

// A modal dialog is announced once it shows: a screen reader hears an alert from its
// first label that has a text (the Message dialog's message), a static control's
// accessible name being its text. Sent after the window is on screen, never before.
void AnnounceWhenShown(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->announced || !StateOf(record).modal) return;
  window->announced = true;
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  for (std::size_t i = 0; i < controls.size() && i < StateOf(record).controls.size(); ++i) {
    if (controls[i].kind != ControlKind::Label ||
        VisibleControlText(controls[i].kind, StateOf(record).controls[i].text).empty()) {
      continue;
    }
    if (const HWND label = ControlWindow(record, i)) {
      NotifyWinEvent(EVENT_SYSTEM_ALERT, label, OBJID_CLIENT, CHILDID_SELF);
    }
    return;
  }
}

DialogRecord* RecordOf(HWND dialog) {
  return reinterpret_cast<DialogRecord*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// A click notification from a button of the dialog, or a command that no button of it
// sent (Enter gives IDOK or the default button's id).
void OnCommand(DialogRecord& record, int itemId) {
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (DialogItemId(*StateOf(record).dialogTemplate, i) != itemId) {
      continue;
    }
    if (!IsButton(controls[i].kind) || controls[i].id == kNoControlId) {
      return;
    }
    if (controls[i].kind == ControlKind::RadioButton) {
      MarkRadioButton(record, i);
    }
    break;
  }
  DeliverControlClick(record, itemId);  // ignores an id that is no control of the dialog
}

void StartTimer(DialogRecord& record);

// A command's menu text (UTF-8) with its shortcut after a tab, e.g. "Coded groups\tCtrl+G".
std::wstring MenuText(const DialogCommand& command) {
  std::wstring text;
  const int length = MultiByteToWideChar(CP_UTF8, 0, command.text.data(),
                                         static_cast<int>(command.text.size()), nullptr, 0);
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, command.text.data(), static_cast<int>(command.text.size()),
                        text.data(), length);
  }
  if (command.shortcutKey != 0) {
    text += L"\tCtrl+";
    text += static_cast<wchar_t>(command.shortcutKey);
  }
  return text;
}

void AppendCommands(HMENU menu, const DialogRecord& record) {
  for (const DialogCommand& command : StateOf(record).commands) {
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command.commandId),
                MenuText(command).c_str());
  }
}

// The record's commands on its window: appended to the system menu (after a
// separator), and their Ctrl keys as the window's accelerator table, which the run
// loop's TakeMessage translates. The context menu is made when it is asked for.
void InstallCommands(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->dialog == nullptr || window->commandsInstalled ||
      StateOf(record).commands.empty()) {
    return;
  }
  window->commandsInstalled = true;
  if (const HMENU systemMenu = GetSystemMenu(window->dialog, FALSE)) {
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendCommands(systemMenu, record);
  }
  std::vector<ACCEL> keys;
  for (const DialogCommand& command : StateOf(record).commands) {
    if (command.shortcutKey != 0) {
      keys.push_back(ACCEL{FCONTROL | FVIRTKEY, static_cast<WORD>(command.shortcutKey),
                           static_cast<WORD>(command.commandId)});
    }
  }
  if (!keys.empty()) {
    window->shortcuts = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
  }
}

// The context menu at a point of the screen (from the keyboard: the window's corner);
// the chosen command runs once the menu is gone.
void ShowContextMenu(DialogRecord& record, HWND dialog, LPARAM at) {
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    RECT area{};
    GetWindowRect(dialog, &area);
    point = {area.left, area.top};
  }
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendCommands(menu, record);
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                     point.x, point.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (chosen != 0) RunDialogCommand(record, static_cast<int>(chosen));
}

bool IsCommandOf(const DialogRecord& record, int id) {
  const std::span<const DialogCommand> commands = StateOf(record).commands;
  return std::any_of(commands.begin(), commands.end(),
                     [id](const DialogCommand& command) { return command.commandId == id; });
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* record = reinterpret_cast<DialogRecord*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      StateOf(*record).window->dialog = dialog;
      KeepDialogLayoutOwn(dialog);
      FillWindow(*record);
      LayOut(*record, DotsPerInch(dialog), false);
      InstallCommands(*record);
      StartTimer(*record);
      return TRUE;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (DialogRecord* record = RecordOf(dialog); record != nullptr && (place->flags & SWP_SHOWWINDOW) != 0) {
        AnnounceWhenShown(*record);
      }
      return FALSE;  // the dialog manager's own handling goes on
    }
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: laid out anew at its dots per inch.
      if (DialogRecord* record = RecordOf(dialog)) {
        LayOut(*record, LOWORD(wParam), true);
      }
      return TRUE;
    }
    case WM_CONTEXTMENU: {
      DialogRecord* record = RecordOf(dialog);
      if (record == nullptr || StateOf(*record).commands.empty()) return FALSE;
      ShowContextMenu(*record, dialog, lParam);
      return TRUE;
    }
    case WM_SYSCOMMAND: {
      DialogRecord* record = RecordOf(dialog);
      const int id = static_cast<int>(wParam & 0xFFF0U);
      if (record == nullptr || !IsCommandOf(*record, id)) return FALSE;
      RunDialogCommand(*record, id);
      return TRUE;
    }
    case WM_COMMAND: {
      DialogRecord* record = RecordOf(dialog);
      // A shortcut key (accelerator, notification code 1) of one of the record's commands.
      if (record != nullptr && HIWORD(wParam) == 1 && lParam == 0 &&
          IsCommandOf(*record, static_cast<int>(LOWORD(wParam)))) {
        RunDialogCommand(*record, static_cast<int>(LOWORD(wParam)));
        return TRUE;
      }
      // Escape, Alt+F4 and the close box arrive as IDCANCEL: no control of ours, but
      // the cancel command of the dialogs whose template lets it close them.
      if (record != nullptr && LOWORD(wParam) == IDCANCEL) {
        CancelDialog(*record);  // may close and free this window
        return TRUE;
      }
      if (record == nullptr || HIWORD(wParam) != BN_CLICKED) {
        return TRUE;
      }
      // The record may close and free this window inside: nothing of it is used after.
      OnCommand(*record, static_cast<int>(LOWORD(wParam)));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

bool Start(int& /*argc*/, char** /*argv*/) {
  Win32State& state = Win32Layer();
  state.instance = GetModuleHandleW(nullptr);
  state.started = true;
  return true;
}

bool Available() { return Win32Layer().started; }

void Create(DialogRecord& record) {
  auto* window = new DialogWindow;
  window->templateWords = BuildWin32DialogTemplate(*StateOf(record).dialogTemplate);
  StateOf(record).window = window;
  if (StateOf(record).modal) {
    return;  // made inside RunModal
  }
  const auto* dialogTemplate = reinterpret_cast<const DLGTEMPLATE*>(window->templateWords.data());
  CreateDialogIndirectParamW(Win32Layer().instance, dialogTemplate, nullptr, DialogProcedure,
                             reinterpret_cast<LPARAM>(&record));
  if (window->dialog == nullptr) {
    StateOf(record).window = nullptr;
    delete window;
  }
}

void ShowModeless(DialogRecord& record, int showState) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->dialog == nullptr) {
    return;
  }
  Win32Layer().modeless = window->dialog;
  ShowWindow(window->dialog, showState);
  UpdateWindow(window->dialog);
}

void RunModal(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr || StateOf(record).closing) {
    return;
  }
  const auto* dialogTemplate = reinterpret_cast<const DLGTEMPLATE*>(window->templateWords.data());
  // Owned by the modeless main window, if one is shown: it takes no input meanwhile.
  HWND owner = Win32Layer().modeless;
  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  const INT_PTR result = DialogBoxIndirectParamW(Win32Layer().instance, dialogTemplate, owner,
                                                 DialogProcedure, reinterpret_cast<LPARAM>(&record));
  window->dialog = nullptr;
  if (result == -1 && !StateOf(record).closing) {
    // No window could be made: as if the user had pressed OK.
    StateOf(record).closing = true;
    StateOf(record).closedBy = 1;
  }
}

void EndModal(DialogRecord& record, int result) {
  DialogWindow* window = WindowOf(record);
  if (window != nullptr && window->dialog != nullptr) {
    EndDialog(window->dialog, result);
  }
}

void Destroy(DialogRecord& record) {
  DialogWindow* window = WindowOf(record);
  if (window == nullptr) {
    return;
  }
  StateOf(record).window = nullptr;
  if (window->shortcuts != nullptr) DestroyAcceleratorTable(window->shortcuts);
  if (window->dialog != nullptr) {
    // May run inside one of the dialog's own commands; nothing reaches the record after.
    SetWindowLongPtrW(window->dialog, DWLP_USER, 0);
    if (Win32Layer().modeless == window->dialog) Win32Layer().modeless = nullptr;
    DestroyWindow(window->dialog);
  }
  if (window->font != nullptr) DeleteObject(window->font);
  for (const HBITMAP picture : window->pictures) DeleteObject(picture);
  for (const HFONT shrunk : window->shrunkFonts) {
    if (shrunk != nullptr) DeleteObject(shrunk);
  }
  delete window;
}

bool ReadEditText(const DialogRecord& record, std::size_t index, std::string& text) {
  if (StateOf(record).dialogTemplate == nullptr ||
      index >= StateOf(record).dialogTemplate->controls.size() ||
      StateOf(record).dialogTemplate->controls[index].kind != ControlKind::Edit) {
    return false;
  }
  const HWND control = ControlWindow(record, index);
  if (control == nullptr) {
    return false;
  }
  text = WithoutCarriageReturns(NarrowText(WindowText(control)));
  return true;
}

bool Click(DialogRecord& record, std::size_t index) {
  const HWND control = ControlWindow(record, index);
  if (control == nullptr) {
    return false;
  }
  SendMessageW(control, BM_CLICK, 0, 0);
  return true;
}

// Through the dialog manager, which also selects all of an edit's text.
void Focus(DialogRecord& record, std::size_t index) {
  const DialogWindow* window = WindowOf(record);
  const HWND control = ControlWindow(record, index);
  if (window != nullptr && control != nullptr) {
    SendMessageW(window->dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  }
}

// WM_TIMER to the dialog every StateOf(record).timerMilliseconds: the run loop takes a message,
// so the clock is refreshed while the window is idle.
constexpr UINT_PTR kDialogTimerId = 1;
void StartTimer(DialogRecord& record) {
  const DialogWindow* window = WindowOf(record);
  if (window == nullptr || window->dialog == nullptr) {
    return;  // started when the window is made
  }
  if (StateOf(record).timerMilliseconds > 0) {
    SetTimer(window->dialog, kDialogTimerId,
             static_cast<UINT>(StateOf(record).timerMilliseconds), nullptr);
  } else {
    KillTimer(window->dialog, kDialogTimerId);
  }
}

void WaitForMessage(DialogMessage& message) {
  Win32State& state = Win32Layer();
  const BOOL got = GetMessageW(&state.message, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    message = DialogMessage{};
    return;
  }
  message.kind = static_cast<int>(state.message.message);
  message.native = &state.message;
}

void AnswerFor(int milliseconds) {
  constexpr UINT kAllButInput = PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(milliseconds, 0));
  for (;;) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | kAllButInput) != FALSE) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the run loop
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now),
                              QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_TIMER);
  }
}

// The index of the control whose window is `control` in the shown modeless dialog.
std::optional<std::size_t> ControlIndexOf(const DialogRecord& record, HWND control) {
  const std::size_t count = StateOf(record).dialogTemplate->controls.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (ControlWindow(record, i) == control) return i;
  }
  return std::nullopt;
}

// Keys the classic dialog manager gives no meaning the program wants, as the Linux
// backend has them: Ctrl+A in an edit selects all of its text; an arrow key on a mode
// button moves to the next (right, down) or previous (left, up) button of its set of
// three, wrapping round, and selects it as a click does. (The dialog manager's own
// arrows run through the creation order, which interleaves the sets with edits.)
bool TakeKey(DialogRecord& record, const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const std::optional<std::size_t> index = ControlIndexOf(record, message.hwnd);
  if (!index) return false;
  const std::span<const ControlTemplate> controls = StateOf(record).dialogTemplate->controls;
  const ControlTemplate& control = controls[*index];
  if (control.kind == ControlKind::Edit && message.wParam == 'A' &&
      (GetKeyState(VK_CONTROL) & 0x8000) != 0 && (GetKeyState(VK_MENU) & 0x8000) == 0) {
    SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
    return true;
  }
  if (control.kind != ControlKind::RadioButton) return false;
  int step = 0;
  if (message.wParam == VK_RIGHT || message.wParam == VK_DOWN) step = 1;
  if (message.wParam == VK_LEFT || message.wParam == VK_UP) step = -1;
  if (step == 0) return false;
  std::vector<std::size_t> set;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind == ControlKind::RadioButton && InSameRadioSet(controls[i], control)) {
      set.push_back(i);
    }
  }
  const auto at = static_cast<std::ptrdiff_t>(std::find(set.begin(), set.end(), *index) - set.begin());
  const auto size = static_cast<std::ptrdiff_t>(set.size());
  for (std::ptrdiff_t tried = 1; tried < size; ++tried) {  // disabled buttons are passed over
    const std::size_t next = set[static_cast<std::size_t>(((at + step * tried) % size + size) % size)];
    const HWND button = ControlWindow(record, next);
    if (button == nullptr || !IsWindowEnabled(button) || !IsWindowVisible(button)) continue;
    SendMessageW(StateOf(record).window->dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button),
                 TRUE);
    SendMessageW(button, BM_CLICK, 0, 0);  // may run the handler: nothing of it is used after
    return true;
  }
  return true;  // the only button of its set that takes input: the key stays with it
}

bool TakeMessage(const DialogMessage& message) {
  const HWND modeless = Win32Layer().modeless;
  if (modeless == nullptr) return false;
  MSG* native = static_cast<MSG*>(message.native);
  if (DialogRecord* record = RecordOf(modeless)) {
    const DialogWindow* window = WindowOf(*record);
    if (window != nullptr && window->shortcuts != nullptr &&
        TranslateAcceleratorW(modeless, window->shortcuts, native) != 0) {
      return true;
    }
    if (GetParent(native->hwnd) == modeless && TakeKey(*record, *native)) return true;
  }
  return IsDialogMessageW(modeless, native) != FALSE;
}

// The clipboard is opened for a window of the program's own, made once.
HWND ClipboardOwner() {
  Win32State& state = Win32Layer();
  if (state.clipboardOwner == nullptr) {
    state.clipboardOwner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                           nullptr, state.instance, nullptr);
  }
  return state.clipboardOwner;
}

bool SetClipboard(std::string_view text) {
  const std::wstring wide = WidenText(WithCarriageReturns(text));
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (OpenClipboard(ClipboardOwner()) == FALSE) return false;
  bool done = false;
  if (EmptyClipboard() != FALSE) {
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (void* target = GlobalLock(memory)) {
        std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(target));
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      }
      if (!done) GlobalFree(memory);  // owned by the system once set
    }
  }
  CloseClipboard();
  return done;
}

bool ReadClipboard(std::string& text) {
  if (OpenClipboard(ClipboardOwner()) == FALSE) return false;
  bool done = false;
  if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* source = static_cast<const wchar_t*>(GlobalLock(memory))) {
      text = WithoutCarriageReturns(NarrowText(source));
      GlobalUnlock(memory);
      done = true;
    }
  }
  CloseClipboard();
  return done;
}

void DispatchOne(const DialogMessage& message) {
  const MSG* native = static_cast<const MSG*>(message.native);
  TranslateMessage(native);
  DispatchMessageW(native);
}

void PostQuit(int code) { ::PostQuitMessage(code); }

}  // namespace

int DialogItemId(const DialogTemplate& dialogTemplate, std::size_t index) {
  const int id = dialogTemplate.controls[index].id;
  return id != kNoControlId ? id : kFirstDecorationItemId + static_cast<int>(index);
}

// DLGTEMPLATEEX: version 1, signature 0xFFFF, help id, extended style, style, number
// of items, x, y, cx, cy, no menu, the default class, the title, then (DS_SETFONT)
// point size, weight, italic, character set and typeface. Each DLGITEMTEMPLATEEX
// starts on a 4-byte boundary: help id, extended style, style, x, y, cx, cy, a 32-bit
// id, the class as an ordinal, the title (or 0xFFFF and a resource ordinal for a
// bitmap or icon), and no creation data.
std::vector<std::uint16_t> BuildWin32DialogTemplate(const DialogTemplate& dialogTemplate) {
  std::vector<std::uint16_t> words;
  TemplateWriter out{words};
  out.Word(1);
  out.Word(0xFFFF);
  out.Dword(0);
  out.Dword(DialogExStyleOf(dialogTemplate));
  out.Dword(DialogStyleOf(dialogTemplate));
  out.Word(static_cast<unsigned int>(dialogTemplate.controls.size()));
  out.Coordinate(0);
  out.Coordinate(0);
  out.Coordinate(dialogTemplate.width);
  out.Coordinate(dialogTemplate.height);
  out.Word(0);
  out.Word(0);
  out.Text(dialogTemplate.title);
  out.Word(static_cast<unsigned int>(dialogTemplate.fontPointSize));
  out.Word(FW_NORMAL);
  out.Word(DEFAULT_CHARSET << 8U);  // italic 0 in the low byte, then the character set
  out.Text(dialogTemplate.fontName);
  for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
    const ControlTemplate& control = dialogTemplate.controls[i];
    out.AlignToDword();
    out.Dword(0);
    out.Dword(ControlExStyleOf(control));
    out.Dword(ControlStyleOf(control));
    out.Coordinate(control.x);
    out.Coordinate(control.y);
    out.Coordinate(control.w);
    out.Coordinate(control.h);
    out.Dword(static_cast<DWORD>(DialogItemId(dialogTemplate, i)));
    out.Word(0xFFFF);
    switch (control.kind) {
      case ControlKind::Edit:
        out.Word(kEditClass);
        break;
      case ControlKind::Label:
      case ControlKind::Picture:
      case ControlKind::Icon:
        out.Word(kStaticClass);
        break;
      default:
        out.Word(kButtonClass);
        break;
    }
    const std::uint16_t image = ImageResourceId(control.image);
    if ((control.kind == ControlKind::Picture || control.kind == ControlKind::Icon) && image != 0) {
      out.Word(0xFFFF);
      out.Word(image);
    } else {
      out.Text(WindowTextOf(control, control.text));
    }
    out.Word(0);
  }
  return words;
}

void* DialogWindowHandle(const DialogRecord& record) {
  const DialogWindow* window = WindowOf(record);
  return window != nullptr ? window->dialog : nullptr;
}

void* ControlWindowHandleAt(const DialogRecord& record, std::size_t index) {
  return ControlWindow(record, index);
}

const DialogWindowOps& Win32DialogWindows() {
  static constexpr DialogWindowOps windows{
      .kind = DialogBackend::Win32,
      .start = Start,
      .available = Available,
      .create = Create,
      .showModeless = ShowModeless,
      .runModal = RunModal,
      .endModal = EndModal,
      .destroy = Destroy,
      .push = PushIndex,
      .readEditText = ReadEditText,
      .click = Click,
      .focus = Focus,
      .startTimer = StartTimer,
      .waitForMessage = WaitForMessage,
      .takeMessage = TakeMessage,
      .dispatchMessage = DispatchOne,
      .postQuit = PostQuit,
      .pushTooltip = PushTooltip,
      .installCommands = InstallCommands,
      .setClipboard = SetClipboard,
      .readClipboard = ReadClipboard,
      .answerFor = AnswerFor,
  };
  static_assert(HasEveryOperation(windows));
  return windows;
}

}  // namespace zl
