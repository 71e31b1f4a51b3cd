// The Win32 backend on the system's own dialog manager (under Wine with a virtual
// display in the test run): base units, rectangles, texts and styles of the real
// templates, and the dialog layer's rules on real windows.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "dialog/win32_text.h"
#include "resources/control_ids.h"
#include "resources/dialog_template.h"
#include "window/main_window.h"
#include "window/station_commands.h"
#include "worked_typing.h"

namespace zl {
namespace {

class Win32Dialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int argc = 0;
    ASSERT_TRUE(StartDialogPlatform(Win32DialogWindows(), argc, nullptr));
  }
  void SetUp() override { SelectDialogBackend(DialogBackend::Win32); }
  void TearDown() override { ReleaseDialog(record); }

  // Shows a template modeless (whatever it is meant for) and returns its window.
  HWND Show(int resourceId) {
    EXPECT_TRUE(InitDialog(resourceId, record));
    EXPECT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
    return static_cast<HWND>(DialogWindowHandle(record));
  }

  HWND ControlAt(std::size_t index) const {
    return static_cast<HWND>(ControlWindowHandleAt(record, index));
  }

  // The control's rectangle in the dialog's client area.
  RECT PlacedRect(std::size_t index, HWND dialog) const {
    RECT rect{};
    GetWindowRect(ControlAt(index), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  DialogRecord record;
};

std::string WindowTextOf(HWND window) {
  std::wstring text(512, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), 512)));
  return NarrowText(text);
}

std::string ClassOf(HWND window) {
  std::wstring name(64, L'\0');
  name.resize(static_cast<std::size_t>(GetClassNameW(window, name.data(), 64)));
  return NarrowText(name);
}

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

struct BaseUnitsCase {
  int resourceId;
  int x;
  int y;
};

// The raster "MS Sans Serif": 9 points lands on the 13-pixel strike, 10 on the 16-pixel
// one, as the Linux build measures.
constexpr std::array kBaseUnits = {BaseUnitsCase{IDD_MAIN_WINDOW, 6, 13},
                                   BaseUnitsCase{IDD_MESSAGE, 6, 13},
                                   BaseUnitsCase{IDD_ABOUT, 8, 16},
                                   BaseUnitsCase{IDD_STARTUP_ERROR, 8, 16}};

TEST_F(Win32Dialog, BaseUnitsOfEachTemplateFont) {
  for (const BaseUnitsCase& expected : kBaseUnits) {
    SCOPED_TRACE(expected.resourceId);
    const HWND dialog = Show(expected.resourceId);
    ASSERT_NE(dialog, nullptr);
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.right, expected.x);
    EXPECT_EQ(units.bottom, expected.y);
    // The client area is the template's size mapped the same way.
    const DialogTemplate& dialogTemplate = *FindDialogTemplate(expected.resourceId);
    RECT size{0, 0, dialogTemplate.width, dialogTemplate.height};
    MapDialogRect(dialog, &size);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    ReleaseDialog(record);
  }
}

TEST_F(Win32Dialog, EveryControlHasItsTemplateRectangleMappedBySystem) {
  for (const int resourceId : {IDD_MAIN_WINDOW, IDD_ABOUT, IDD_STARTUP_ERROR, IDD_MESSAGE,
                               IDD_CODED_GROUPS, IDD_STATION_TABLES}) {
    const HWND dialog = Show(resourceId);
    ASSERT_NE(dialog, nullptr);
    const DialogTemplate& dialogTemplate = *DialogTemplateOf(record);
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
      const ControlTemplate& control = dialogTemplate.controls[i];
      SCOPED_TRACE(std::to_string(resourceId) + " row " + std::to_string(i + 1) + " " +
                   std::string(control.name));
      ASSERT_NE(ControlAt(i), nullptr);
      RECT place{control.x, control.y, control.x, control.y};
      RECT size{0, 0, control.w, control.h};
      MapDialogRect(dialog, &place);
      MapDialogRect(dialog, &size);
      const RECT placed = PlacedRect(i, dialog);
      EXPECT_EQ(placed.top, place.top);
      EXPECT_EQ(placed.bottom - placed.top, size.bottom);
      if (control.kind == ControlKind::Label) {
        // A label whose text needs more room grows sideways (no more than its text).
        EXPECT_LE(placed.left, place.left);
        EXPECT_GE(placed.right, place.left + size.right);
      } else {
        EXPECT_EQ(placed.left, place.left);
        EXPECT_EQ(placed.right - placed.left, size.right);
      }
    }
    ReleaseDialog(record);
  }
}

// What the window of each kind of control is: its class and button type.
struct KindExpectation {
  ControlKind kind;
  const char* className;
  LONG buttonType;  // BS_TYPEMASK bits, or -1 for no button
};
constexpr std::array kKinds = {
    KindExpectation{ControlKind::PushButton, "Button", -1},
    KindExpectation{ControlKind::RadioButton, "Button", BS_RADIOBUTTON},
    KindExpectation{ControlKind::ToggleButton, "Button", BS_CHECKBOX},
    KindExpectation{ControlKind::Edit, "Edit", -1},
    KindExpectation{ControlKind::Label, "Static", -1},
    KindExpectation{ControlKind::GroupBox, "Button", BS_GROUPBOX},
    KindExpectation{ControlKind::Picture, "Static", -1},
    KindExpectation{ControlKind::Icon, "Static", -1},
};

// A template look and the native style bit that carries it, for the kinds it concerns.
struct LookExpectation {
  std::uint32_t look;
  bool extended;
  LONG native;
  std::array<ControlKind, 3> kinds;
  std::size_t kindCount;
};
constexpr std::array kLooks = {
    LookExpectation{kTabStop, false, WS_TABSTOP,
                    {ControlKind::PushButton, ControlKind::RadioButton, ControlKind::Edit}, 3},
    LookExpectation{kTabStop, false, WS_TABSTOP, {ControlKind::ToggleButton}, 1},
    LookExpectation{kReadOnly, false, ES_READONLY, {ControlKind::Edit}, 1},
    LookExpectation{kDigitsOnly, false, ES_NUMBER, {ControlKind::Edit}, 1},
    LookExpectation{kTwoLines, false, BS_MULTILINE, {ControlKind::ToggleButton}, 1},
    LookExpectation{kTextLeftOfMark, false, BS_LEFTTEXT, {ControlKind::RadioButton}, 1},
    LookExpectation{kFlat, false, BS_FLAT,
                    {ControlKind::RadioButton, ControlKind::ToggleButton, ControlKind::PushButton},
                    3},
    LookExpectation{kRaisedEdge, true, WS_EX_DLGMODALFRAME,
                    {ControlKind::PushButton, ControlKind::Picture}, 2},
};

// Edges that the system may give in another native form: a border becomes a sunken
// client edge in a dialog, a sunken frame becomes a static edge. Each edge asked for
// is there.
struct EdgeExpectation {
  std::uint32_t look;
  LONG style;
  LONG exStyle;
};
constexpr std::array kEdges = {
    EdgeExpectation{kBorder, WS_BORDER, WS_EX_CLIENTEDGE},
    EdgeExpectation{kSunkenEdge, 0, WS_EX_CLIENTEDGE},
    EdgeExpectation{kStaticEdge, 0, WS_EX_STATICEDGE},
    EdgeExpectation{kSunkenFrame, SS_SUNKEN, WS_EX_STATICEDGE},
};

TEST_F(Win32Dialog, EveryControlHasItsTemplateTextAndStyle) {
  for (const int resourceId : {IDD_MAIN_WINDOW, IDD_ABOUT, IDD_STARTUP_ERROR, IDD_MESSAGE}) {
    const HWND dialog = Show(resourceId);
    ASSERT_NE(dialog, nullptr);
    const DialogTemplate& dialogTemplate = *DialogTemplateOf(record);
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
      const ControlTemplate& control = dialogTemplate.controls[i];
      SCOPED_TRACE(std::to_string(resourceId) + " row " + std::to_string(i + 1) + " " +
                   std::string(control.name));
      const HWND window = ControlAt(i);
      ASSERT_NE(window, nullptr);
      const LONG style = GetWindowLongW(window, GWL_STYLE);
      const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
      for (const KindExpectation& kind : kKinds) {
        if (kind.kind != control.kind) continue;
        EXPECT_EQ(ClassOf(window), kind.className);
        if (kind.buttonType >= 0) {
          EXPECT_EQ(style & BS_TYPEMASK, kind.buttonType);
        }
      }
      if (control.kind == ControlKind::PushButton) {
        EXPECT_EQ(style & BS_TYPEMASK,
                  (control.style & kDefaultButton) != 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      }
      if (control.kind == ControlKind::ToggleButton) {
        EXPECT_NE(style & BS_PUSHLIKE, 0);
      }
      if (control.kind == ControlKind::Picture) {
        EXPECT_EQ(style & SS_TYPEMASK, SS_BITMAP);
      }
      if (control.kind == ControlKind::Icon) {
        EXPECT_EQ(style & SS_TYPEMASK, SS_ICON);
      }
      if (control.kind == ControlKind::Label) {
        const LONG type = (control.style & kCentred) != 0     ? SS_CENTER
                          : (control.style & kNoWordWrap) != 0 ? SS_LEFTNOWORDWRAP
                                                               : SS_LEFT;
        EXPECT_EQ(style & SS_TYPEMASK, type);
      }
      EXPECT_EQ((style & WS_VISIBLE) != 0, (control.style & kHidden) == 0);
      for (const LookExpectation& look : kLooks) {
        bool concerned = false;
        for (std::size_t k = 0; k < look.kindCount; ++k) concerned |= look.kinds[k] == control.kind;
        if (!concerned) continue;
        const LONG bits = look.extended ? exStyle : style;
        EXPECT_EQ((bits & look.native) == look.native, (control.style & look.look) != 0)
            << "look " << look.look;
      }
      for (const EdgeExpectation& edge : kEdges) {
        if ((control.style & edge.look) != 0) {
          EXPECT_TRUE((style & edge.style) != 0 || (exStyle & edge.exStyle) != 0)
              << "edge " << edge.look;
        }
      }
      const bool anyEdge = (control.style & (kBorder | kSunkenEdge | kStaticEdge | kSunkenFrame |
                                             kRaisedEdge | kFramed)) != 0;
      if (!anyEdge) {
        EXPECT_EQ(style & WS_BORDER, 0);
        EXPECT_EQ(exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME), 0);
      }
      if (control.kind != ControlKind::Picture && control.kind != ControlKind::Icon) {
        // Trailing blanks are dropped on the way; "&&" reaches the system as written.
        EXPECT_EQ(WindowTextOf(window), WithoutTrailingBlanks(control.text));
      }
    }
    ReleaseDialog(record);
  }
}

TEST_F(Win32Dialog, ModeButtonsAreMarkedPerSetOfThree) {
  const HWND dialog = Show(IDD_MAIN_WINDOW);
  ASSERT_NE(dialog, nullptr);
  auto checked = [dialog](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
  EXPECT_TRUE(checked(IDC_WET_BULB_MODE));
  EXPECT_TRUE(checked(IDC_BAROMETER_MODE));
  ClickControl(record, IDC_DEW_POINT_MODE);
  ClickControl(record, IDC_QFE_MODE);
  EXPECT_FALSE(checked(IDC_WET_BULB_MODE));
  EXPECT_FALSE(checked(IDC_RH_MODE));
  EXPECT_TRUE(checked(IDC_DEW_POINT_MODE));
  EXPECT_FALSE(checked(IDC_BAROMETER_MODE));
  EXPECT_TRUE(checked(IDC_QFE_MODE));
  EXPECT_FALSE(checked(IDC_NO_BAROMETER_MODE));
  // Toggles keep no mark: their state is their caption.
  ClickControl(record, IDC_REPORT_TOGGLE);
  EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_REPORT_TOGGLE));
}

TEST_F(Win32Dialog, HandlerPushesOnlyWhatItSet) {
  ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
  ASSERT_TRUE(SetHandler(record, IDC_APPLY, [](DialogRecord& window, int, DialogEvent) {
    SetControlText(window, IDC_QFF, "1013.2");
    SetControlEnabled(window, IDC_PRESSURE_READING, false);
    // Inside the handler the window still shows the old text.
    EXPECT_EQ(GetControlText(window, IDC_DRY_BULB), "20.0");
  }));
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND dialog = static_cast<HWND>(DialogWindowHandle(record));
  // The observer types into two fields.
  SetDlgItemTextW(dialog, IDC_DRY_BULB, L"20.0");
  SetDlgItemTextW(dialog, IDC_LOCATION, L"Tessavar \u00e9\u20ac");
  ClickControl(record, IDC_APPLY);
  EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, IDC_QFF)), "1013.2");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRESSURE_READING)));
  EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, IDC_DRY_BULB)), "20.0");
  // A typed text reaches the record in Windows-1256, one byte per character.
  EXPECT_EQ(GetControlText(record, IDC_LOCATION), "Tessavar \xe9\x80");
  // Outside a handler a value reaches the window at once.
  SetControlText(record, IDC_MESSAGE_LINE, "Dry Bulb Temperature    Out Of Range   ");
  EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, IDC_MESSAGE_LINE)),
            "Dry Bulb Temperature    Out Of Range");
}

// A Persian station name: "\u0645\u0647\u0631\u0622\u0628\u0627\u062F \u062A\u0647\u0631\u0627\u0646"
// (Mehrabad Tehran) in Windows-1256.
constexpr std::string_view kPersianName1256 = "\xE3\xE5\xD1\xC2\xC8\xC7\xCF \xCA\xE5\xD1\xC7\xE4";
constexpr std::wstring_view kPersianName =
    L"\u0645\u0647\u0631\u0622\u0628\u0627\u062F \u062A\u0647\u0631\u0627\u0646";

TEST_F(Win32Dialog, PersianTextCrossesInWindows1256) {
  const HWND dialog = Show(IDD_MAIN_WINDOW);
  ASSERT_NE(dialog, nullptr);
  const HWND location = GetDlgItem(dialog, IDC_LOCATION);
  // Shown: the program's bytes become the letters.
  SetControlText(record, IDC_LOCATION, kPersianName1256);
  std::wstring shown(64, L'\0');
  shown.resize(static_cast<std::size_t>(GetWindowTextW(location, shown.data(), 64)));
  EXPECT_EQ(shown, kPersianName);
  // Typed or pasted: one byte per letter; the Farsi yeh as the Arabic one; a letter the
  // code page lacks as the substitute control character, which the field's check refuses.
  struct Case {
    std::wstring_view typed;
    std::string_view bytes;
  };
  const Case cases[] = {
      {kPersianName, kPersianName1256},
      {L"\u0645\u06CC\u0646\u0627\u0628", "\xE3\xED\xE4\xC7\xC8"},
      {L"Tall\u0101", "Tall\x1A"},
  };
  for (const Case& c : cases) {
    SetWindowTextW(location, std::wstring(c.typed).c_str());
    EXPECT_EQ(GetControlText(record, IDC_LOCATION), c.bytes);
  }
}

// The tooltip text a dialog's tooltip window holds for a tool, or "<none>".
std::wstring ToolTipOf(HWND dialog, UINT_PTR toolId, bool isWindow) {
  HWND tips = nullptr;
  while ((tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
    if (GetWindow(tips, GW_OWNER) == dialog) break;
  }
  if (tips == nullptr) return L"<no tooltip window>";
  std::wstring text(512, L'\0');
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = dialog;
  tool.uId = toolId;
  tool.uFlags = isWindow ? TTF_IDISHWND : 0;
  tool.lpszText = text.data();
  if (SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == 0) {
    return L"<none>";
  }
  text.resize(wcslen(text.c_str()));
  return text;
}

// Tooltips over every kind: a mode button's from the template, an edit's set by the
// program, a unit label's from its unit; a toggle's check mark follows the program.
TEST_F(Win32Dialog, TooltipsShowOverEveryKindAndTogglesTakeTheirState) {
  ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
  ASSERT_TRUE(SetControlTooltip(record, IDC_DRY_BULB, "Dry bulb, \xB0" "C: more than -60 and less than 60"));
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND dialog = static_cast<HWND>(DialogWindowHandle(record));
  const auto windowTool = [dialog](int id) {
    return ToolTipOf(dialog, reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id)), true);
  };
  EXPECT_EQ(windowTool(IDC_DRY_BULB), L"Dry bulb, \u00B0C: more than -60 and less than 60");
  EXPECT_EQ(windowTool(IDC_WET_BULB_MODE), L"T_w: wet-bulb temperature");
  EXPECT_NE(windowTool(IDC_REPORT_TOGGLE).find(L"Report: "), std::wstring::npos);
  std::size_t unitIndex = 0;
  const auto controls = DialogControls(record);
  while (unitIndex < controls.size() && controls[unitIndex].id != IDC_HUMIDITY_UNIT) ++unitIndex;
  ASSERT_LT(unitIndex, controls.size());
  EXPECT_EQ(ToolTipOf(dialog, unitIndex, false), L"c: degrees Celsius");
  SetControlText(record, IDC_HUMIDITY_UNIT, "%");
  EXPECT_EQ(ToolTipOf(dialog, unitIndex, false), L"%: percent (relative humidity)");

  const HWND toggle = GetDlgItem(dialog, IDC_REPORT_TOGGLE);
  EXPECT_EQ(SendMessageW(toggle, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ASSERT_TRUE(SetControlChecked(record, IDC_REPORT_TOGGLE, true));
  EXPECT_EQ(SendMessageW(toggle, BM_GETCHECK, 0, 0), BST_CHECKED);
  // A click alone does not mark it: the program does.
  SetControlChecked(record, IDC_REPORT_TOGGLE, false);
  SendMessageW(toggle, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(toggle, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Keys as the Linux backend has them: an arrow on a mode button moves within its set of
// three, wrapping round, and selects the button it reaches; every mode button keeps its
// tab stop; Ctrl+A selects all of a field's text.
TEST_F(Win32Dialog, ArrowsStayInAModeSetAndSelectAndCtrlASelectsAll) {
  ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
  int selected = 0;
  const int modes[] = {IDC_WET_BULB_MODE, IDC_RH_MODE,  IDC_DEW_POINT_MODE,
                       IDC_BAROMETER_MODE, IDC_QFE_MODE, IDC_NO_BAROMETER_MODE};
  for (const int id : modes) {
    SetHandler(record, id, [&selected](DialogRecord&, int control, DialogEvent) { selected = control; });
  }
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND dialog = static_cast<HWND>(DialogWindowHandle(record));
  const auto press = [](HWND target, WPARAM key) {
    MSG native{};
    native.hwnd = target;
    native.message = WM_KEYDOWN;
    native.wParam = key;
    DialogMessage message;
    message.kind = WM_KEYDOWN;
    message.native = &native;
    return TakeDialogMessage(message);
  };
  struct Step {
    int from;
    WPARAM key;
    int to;
  };
  const Step steps[] = {
      {IDC_WET_BULB_MODE, VK_RIGHT, IDC_RH_MODE},    {IDC_RH_MODE, VK_DOWN, IDC_DEW_POINT_MODE},
      {IDC_DEW_POINT_MODE, VK_RIGHT, IDC_WET_BULB_MODE},  // round, not into an edit
      {IDC_WET_BULB_MODE, VK_LEFT, IDC_DEW_POINT_MODE},
      {IDC_BAROMETER_MODE, VK_RIGHT, IDC_QFE_MODE},  {IDC_BAROMETER_MODE, VK_UP, IDC_NO_BAROMETER_MODE},
  };
  for (const Step& step : steps) {
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, step.from)), TRUE);
    EXPECT_TRUE(press(GetDlgItem(dialog, step.from), step.key)) << step.from;
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, step.to)) << step.from;
    EXPECT_EQ(SendDlgItemMessageW(dialog, step.to, BM_GETCHECK, 0, 0), BST_CHECKED) << step.to;
    EXPECT_EQ(selected, step.to);
  }
  for (const int id : modes) {
    EXPECT_NE(GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_TABSTOP, 0) << id;
  }

  const HWND field = GetDlgItem(dialog, IDC_DRY_BULB);
  SetWindowTextW(field, L"20.5");
  SendMessageW(field, EM_SETSEL, 2, 2);
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  BYTE withControl[256];
  std::copy(std::begin(keys), std::end(keys), std::begin(withControl));
  withControl[VK_CONTROL] = 0x80;
  SetKeyboardState(withControl);
  EXPECT_TRUE(press(field, 'A'));
  SetKeyboardState(keys);
  DWORD start = 9;
  DWORD end = 9;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0U);
  EXPECT_EQ(end, 4U);
}

TEST_F(Win32Dialog, CancelCommandsDoNotCloseTheMainWindow) {
  const HWND dialog = Show(IDD_MAIN_WINDOW);
  ASSERT_NE(dialog, nullptr);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_TRUE(IsDialogShown(record));
  // A push button without a handler closes it.
  int destroyed = 0;
  ReleaseDialog(record);
  ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
  SetHandler(record, IDD_MAIN_WINDOW, [&destroyed](DialogRecord&, int, DialogEvent event) {
    if (event == DialogEvent::DialogDestroyed) ++destroyed;
  });
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND shown = static_cast<HWND>(DialogWindowHandle(record));
  SendMessageW(shown, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_FALSE(IsDialogShown(record));
}

// The dialog in the modal run gets the cancel command first, then OK.
DialogRecord* modalRecord = nullptr;
void CALLBACK PressCancelThenOk(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = static_cast<HWND>(DialogWindowHandle(*modalRecord));
  if (dialog == nullptr) return;  // not made yet: the timer comes again
  KillTimer(nullptr, timer);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Win32Dialog, ModalDialogIgnoresCancelAndEndsWithOk) {
  ASSERT_TRUE(InitDialog(IDD_MESSAGE, record));
  SetControlText(record, IDC_MESSAGE_TEXT, "Wet Bulb Temperature    Out Of Range");
  std::string shownText;
  SetHandler(record, IDD_MESSAGE, [&shownText](DialogRecord& window, int, DialogEvent event) {
    if (event == DialogEvent::DialogDestroyed) shownText = GetControlText(window, IDC_MESSAGE_TEXT);
  });
  modalRecord = &record;
  SetTimer(nullptr, 0, 10, PressCancelThenOk);
  EXPECT_EQ(ShowModal(record), IDOK);
  EXPECT_EQ(shownText, "Wet Bulb Temperature    Out Of Range");
  EXPECT_FALSE(IsDialogShown(record));
}

// Escape (a key through the modal run) or the title bar's close command (whose
// cancel command the dialog manager posts), then OK in case the first did not end
// the dialog. The dialog's style is kept for the test.
bool cancelByEscape = true;
LONG cancelledStyle = 0;
void CALLBACK GiveCancelThenOk(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = static_cast<HWND>(DialogWindowHandle(*modalRecord));
  if (dialog == nullptr) return;  // not made yet: the timer comes again
  KillTimer(nullptr, timer);
  cancelledStyle = GetWindowLongW(dialog, GWL_STYLE);
  if (cancelByEscape) {
    PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
  } else {
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Win32Dialog, EscapeAndTheCloseBoxEndOurOwnDialogs) {
  for (const int resourceId : {IDD_CODED_GROUPS, IDD_STATION_TABLES}) {
    for (const bool byEscape : {true, false}) {
      SCOPED_TRACE(std::to_string(resourceId) + (byEscape ? " Escape" : " close box"));
      ASSERT_TRUE(InitDialog(resourceId, record));
      modalRecord = &record;
      cancelByEscape = byEscape;
      cancelledStyle = 0;
      SetTimer(nullptr, 0, 10, GiveCancelThenOk);
      EXPECT_EQ(ShowModal(record), 0);
      EXPECT_NE(cancelledStyle & WS_SYSMENU, 0);  // the title bar has its close box
      ReleaseDialog(record);
    }
  }
}

TEST_F(Win32Dialog, FocusGoesToTheControlWithItsTextSelected) {
  const HWND dialog = Show(IDD_MAIN_WINDOW);
  ASSERT_NE(dialog, nullptr);
  SetControlText(record, IDC_DRY_BULB, "99.9");
  ASSERT_TRUE(FocusControl(record, IDC_DRY_BULB));
  const HWND edit = GetDlgItem(dialog, IDC_DRY_BULB);
  EXPECT_EQ(GetFocus(), edit);
  DWORD first = 0;
  DWORD last = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  EXPECT_EQ(first, 0U);
  EXPECT_EQ(last, 4U);
}

TEST_F(Win32Dialog, DialogTimerFeedsTheRunLoop) {
  Show(IDD_MAIN_WINDOW);
  ASSERT_TRUE(SetDialogTimer(record, 20));
  DialogMessage message;
  int quitCode = -1;
  int timerMessages = 0;
  while (GetDialogMessage(message, quitCode)) {
    if (message.kind == WM_TIMER && ++timerMessages == 3) PostQuitMessage(0);
    if (!TakeDialogMessage(message)) DispatchDialogMessage(message);
  }
  EXPECT_EQ(timerMessages, 3);
}

TEST_F(Win32Dialog, QuitEndsTheRunLoop) {
  Show(IDD_MAIN_WINDOW);
  PostQuitMessage(0);
  DialogMessage message;
  int quitCode = -1;
  while (GetDialogMessage(message, quitCode)) {
    if (!TakeDialogMessage(message)) DispatchDialogMessage(message);
  }
  EXPECT_EQ(quitCode, 0);
}

}  // namespace
}  // namespace zl

namespace zl {
namespace {

// A quit message that an earlier test's run loop left in the queue (the layer ends its
// loop on its own flag, before the queue's WM_QUIT is taken) would end the modal loops
// and menus of the next test at once: taken out first.
void DropPendingQuit() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
  }
}

// The commands of a dialog as the main window has them: a context menu, the system
// menu, and a Ctrl key for the first.
const DialogCommand kCommands[] = {
    {IDM_CODED_GROUPS, "IDM_CODED_GROUPS", "&Coded groups\u2026", kCodedGroupsKey},
    {IDM_STATION_TABLES, "IDM_STATION_TABLES", "Station &tables\u2026", 0},
};

class Win32Commands : public Win32Dialog {
 protected:
  HWND ShowWithCommands() {
    DropPendingQuit();
    EXPECT_TRUE(InitDialog(IDD_MAIN_WINDOW, record));
    EXPECT_TRUE(SetDialogCommands(record, kCommands,
                                  [this](DialogRecord&, int id, DialogEvent event) {
                                    if (event == DialogEvent::Clicked) chosen.push_back(id);
                                  }));
    EXPECT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
    return static_cast<HWND>(DialogWindowHandle(record));
  }
  // Takes the queued messages as the run loop does, until a command was chosen or
  // nothing more came for a second.
  void RunQueuedMessages() {
    MSG native{};
    while (chosen.empty()) {
      if (PeekMessageW(&native, nullptr, 0, 0, PM_REMOVE) == FALSE) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT) == WAIT_TIMEOUT) {
          return;
        }
        continue;
      }
      const DialogMessage message{static_cast<int>(native.message), &native};
      if (!TakeDialogMessage(message)) DispatchDialogMessage(message);
    }
  }
  std::vector<int> chosen;
};

std::string MenuStringAt(HMENU menu, int position) {
  std::wstring text(128, L'\0');
  text.resize(static_cast<std::size_t>(
      GetMenuStringW(menu, static_cast<UINT>(position), text.data(), 128, MF_BYPOSITION)));
  std::string utf8(text.size() * 3, '\0');
  utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
      static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

TEST_F(Win32Commands, TheSystemMenuEndsWithTheCommands) {
  const HWND dialog = ShowWithCommands();
  ASSERT_NE(dialog, nullptr);
  const HMENU menu = GetSystemMenu(dialog, FALSE);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 3);
  EXPECT_EQ(GetMenuItemID(menu, count - 2), static_cast<UINT>(IDM_CODED_GROUPS));
  EXPECT_EQ(MenuStringAt(menu, count - 2), "&Coded groups\u2026\tCtrl+G");
  EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_STATION_TABLES));
  EXPECT_EQ(MenuStringAt(menu, count - 1), "Station &tables\u2026");
  SendMessageW(dialog, WM_SYSCOMMAND, IDM_STATION_TABLES, 0);
  EXPECT_EQ(chosen, std::vector<int>{IDM_STATION_TABLES});
  // The system's own commands keep their meaning: closing still does nothing.
  SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(Win32Commands, TheContextMenuRunsTheEntryChosenWithTheKeyboard) {
  const HWND dialog = ShowWithCommands();
  ASSERT_NE(dialog, nullptr);
  SetForegroundWindow(dialog);
  RECT area{};
  GetWindowRect(dialog, &area);
  PostMessageW(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog),
               MAKELPARAM(area.left + 40, area.top + 40));
  // Taken by the menu's own loop once it is up.
  for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    PostMessageW(dialog, WM_KEYDOWN, key, 0);
    PostMessageW(dialog, WM_KEYUP, key, 0);
  }
  RunQueuedMessages();
  EXPECT_EQ(chosen, std::vector<int>{IDM_STATION_TABLES});
}

TEST_F(Win32Commands, CtrlGRunsItsCommandThroughTheRunLoop) {
  const HWND dialog = ShowWithCommands();
  ASSERT_NE(dialog, nullptr);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE control = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(GetDlgItem(dialog, IDC_DRY_BULB), WM_KEYDOWN, 'G', 0);
  RunQueuedMessages();
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
  EXPECT_EQ(chosen, std::vector<int>{IDM_CODED_GROUPS});
}

TEST_F(Win32Dialog, TheClipboardHoldsLinesWithCrLf) {
  ASSERT_TRUE(SetClipboardText("10200 20109\n20/11 Q1004\n"));
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::wstring held;
  if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    held = static_cast<const wchar_t*>(GlobalLock(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  EXPECT_EQ(held, L"10200 20109\r\n20/11 Q1004\r\n");
  EXPECT_EQ(ClipboardText(), "10200 20109\n20/11 Q1004\n");
}

TEST_F(Win32Dialog, AMultiLineEditShowsItsLines) {
  const HWND dialog = Show(IDD_CODED_GROUPS);
  ASSERT_NE(dialog, nullptr);
  SetControlText(record, IDC_CODED_GROUPS_TEXT, "10200 20109\n20/11 Q1004");
  const HWND edit = GetDlgItem(dialog, IDC_CODED_GROUPS_TEXT);
  EXPECT_EQ(WindowTextOf(edit), "10200 20109\r\n20/11 Q1004");
  const LONG style = GetWindowLongW(edit, GWL_STYLE);
  EXPECT_NE(style & ES_MULTILINE, 0);
  EXPECT_NE(style & ES_READONLY, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(GetControlText(record, IDC_CODED_GROUPS_TEXT), "10200 20109\n20/11 Q1004");
}

// The real main window on Win32: the worked observation, then Ctrl+G's command shows
// its groups in the coded groups dialog, whose Copy fills the clipboard.
struct SeenGroups {
  std::string text;
  std::string time;
  std::string reasons;
  bool copied = false;
} seenGroups;
void CALLBACK ReadGroupsCopyAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = FindWindowW(nullptr, L"Coded groups");
  if (dialog == nullptr) return;  // not made yet: the timer comes again
  KillTimer(nullptr, timer);
  seenGroups.text = WindowTextOf(GetDlgItem(dialog, IDC_CODED_GROUPS_TEXT));
  seenGroups.time = WindowTextOf(GetDlgItem(dialog, IDC_CODED_GROUPS_TIME));
  seenGroups.reasons = WindowTextOf(GetDlgItem(dialog, IDC_CODED_GROUPS_REASONS));
  SendMessageW(GetDlgItem(dialog, IDC_COPY), BM_CLICK, 0, 0);
  seenGroups.copied = true;
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Win32Dialog, TheMainWindowShowsAndCopiesTheWorkedObservationsGroups) {
  ProgramState state;
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
  };
  state.seams.reportPath =
      (std::filesystem::temp_directory_path() / "zl_win32_groups" / "ZEPHRA_LUND.OU").string();
  DropPendingQuit();
  ASSERT_TRUE(SetUpMainWindow(record, state));
  // Its end posts no quit message here: that would end the next test's modal loops.
  SetHandler(record, IDD_MAIN_WINDOW, nullptr);
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  // The worked observation in mode QFE with the wet bulb.
  ClickControl(record, IDC_QFE_MODE);
  worked::TypeStation([this](int id, std::string_view text) { SetControlText(record, id, text); });
  SetControlText(record, IDC_T_12H_PREVIOUS, worked::kT12hPrevious);
  SetControlText(record, IDC_DRY_BULB, worked::kDryBulb);
  SetControlText(record, IDC_HUMIDITY_VALUE, worked::kWetBulb);
  SetControlText(record, IDC_PRESSURE_READING, worked::kQfe);
  ClickControl(record, IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  ASSERT_EQ(ShortcutCommand(record, 'G'), IDM_CODED_GROUPS);
  SetClipboardText("before");
  seenGroups = {};
  SetTimer(nullptr, 0, 10, ReadGroupsCopyAndClose);
  RunDialogCommand(record, ShortcutCommand(record, 'G'));
  EXPECT_TRUE(seenGroups.copied);
  EXPECT_EQ(seenGroups.text, "10200 20109 30050 40050 5////\r\n20/11 Q1004");
  EXPECT_EQ(seenGroups.time, "Observation of 2026-12-13 10:35 UTC");
  EXPECT_EQ(seenGroups.reasons,
            "5////: no report of this station 3 hours \xB1 10 minutes earlier");  // Windows-1256
  EXPECT_EQ(ClipboardText(), "10200 20109 30050 40050 5////\n20/11 Q1004\n");
}

// The tables command of the real main window on Win32: the dialog's three lines as
// its labels show them; the window's texts stay as they were.
std::string seenTables;
void ReadTablesAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = FindWindowW(nullptr, L"Station tables");
  if (dialog == nullptr) return;  // not made yet: the timer comes again
  KillTimer(nullptr, timer);
  for (const int id : {IDC_TABLES_LINE_1, IDC_TABLES_LINE_2, IDC_TABLES_LINE_3}) {
    seenTables += WindowTextOf(GetDlgItem(dialog, id)) + "|";
  }
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Win32Dialog, TheMainWindowsTablesCommandSaysWhatItWrote) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zl_win32_tables";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ProgramState state;
  state.seams.reportPath = (folder / "ZEPHRA_LUND.OU").string();
  state.station.name = worked::kLocation;
  state.station.latitudeDegrees = 35;
  state.station.latitudeMinutes = 41;
  DropPendingQuit();
  ASSERT_TRUE(SetUpMainWindow(record, state));
  // Its end posts no quit message here: that would end the next test's modal loops.
  SetHandler(record, IDD_MAIN_WINDOW, nullptr);
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  std::vector<std::string> before;
  for (const ControlValue& control : DialogControls(record)) {
    before.push_back(GetControlText(record, control.id));
  }
  seenTables.clear();
  SetTimer(nullptr, 0, 10, ReadTablesAndClose);
  RunDialogCommand(record, IDM_STATION_TABLES);
  EXPECT_EQ(seenTables.rfind("Written: ZEPHRA_LUND.TB (", 0), 0U) << seenTables;
  EXPECT_NE(seenTables.find("|Station pressure 1013 hPa, screen not ventilated|"),
            std::string::npos)
      << seenTables;
  EXPECT_TRUE(std::filesystem::exists(folder / "ZEPHRA_LUND.TB"));
  EXPECT_TRUE(std::filesystem::exists(folder / "ZEPHRA_LUND.TB.csv"));
  std::vector<std::string> after;
  for (const ControlValue& control : DialogControls(record)) {
    after.push_back(GetControlText(record, control.id));
  }
  EXPECT_EQ(after, before);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(static_cast<HWND>(DialogWindowHandle(record)),
                                          IDC_TABLES_TOGGLE)));
  ReleaseDialog(record);
  std::filesystem::remove_all(folder);
}

// T12 from the report file on the real main window on Win32: the system menu's last
// entry with its Ctrl key; without a report file the Message dialog says so; after an
// Apply that wrote this station's report 12 hours before, the entry fills T At 12
// Hours Previous with its dry bulb.
std::string seenMessage;
void ReadMessageAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = FindWindowW(nullptr, L"Error :");
  if (dialog == nullptr) return;  // not made yet: the timer comes again
  KillTimer(nullptr, timer);
  seenMessage = WindowTextOf(GetDlgItem(dialog, IDC_MESSAGE_TEXT)) + "|" +
                WindowTextOf(GetDlgItem(dialog, IDC_MESSAGE_REASON));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Win32Dialog, TheMainWindowsT12FromTheReportFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zl_win32_t12";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ProgramState state;
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 2, 5, 9}, {2026, 12, 12, 22, 35, 9}};
  };
  state.seams.reportPath = (folder / "ZEPHRA_LUND.OU").string();
  DropPendingQuit();
  ASSERT_TRUE(SetUpMainWindow(record, state));
  // Its end posts no quit message here: that would end the next test's modal loops.
  SetHandler(record, IDD_MAIN_WINDOW, nullptr);
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND window = static_cast<HWND>(DialogWindowHandle(record));
  const HMENU menu = GetSystemMenu(window, FALSE);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 4);
  EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_T12_FROM_REPORT));
  EXPECT_EQ(MenuStringAt(menu, count - 1), "T12 from the &report file\tCtrl+T");
  ASSERT_EQ(ShortcutCommand(record, 'T'), IDM_T12_FROM_REPORT);

  seenMessage.clear();
  SetTimer(nullptr, 0, 10, ReadMessageAndClose);
  RunDialogCommand(record, ShortcutCommand(record, 'T'));
  EXPECT_EQ(seenMessage,
            "No temperature 12 hours earlier in the report file|there is no report file");

  ClickControl(record, IDC_QFE_MODE);
  worked::TypeStation([this](int id, std::string_view text) { SetControlText(record, id, text); });
  SetControlText(record, IDC_T_12H_PREVIOUS, worked::kT12hPrevious);
  SetControlText(record, IDC_DRY_BULB, "18.5");
  SetControlText(record, IDC_HUMIDITY_VALUE, worked::kWetBulb);
  SetControlText(record, IDC_PRESSURE_READING, worked::kQfe);
  ClickControl(record, IDC_REPORT_TOGGLE);
  ClickControl(record, IDC_APPLY);
  ASSERT_TRUE(state.message.IsBlank());
  ASSERT_TRUE(std::filesystem::exists(folder / "ZEPHRA_LUND.OU"));
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
  };
  SetControlText(record, IDC_T_12H_PREVIOUS, " ");
  SendMessageW(window, WM_SYSCOMMAND, IDM_T12_FROM_REPORT, 0);
  EXPECT_EQ(WindowTextOf(GetDlgItem(window, IDC_T_12H_PREVIOUS)), "18.5");
  ReleaseDialog(record);
  std::filesystem::remove_all(folder);
}

// The tables dialog names the current folder from its UTF-16 name: a French and a
// Persian letter reach the window as they are.
TEST_F(Win32Dialog, TheTablesFolderLineShowsLettersBeyondAscii) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / L"zl_win32_Ren\u00e9 \u0645";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  ProgramState state;
  state.seams.reportPath = "ZEPHRA_LUND.OU";
  state.station.name = worked::kLocation;
  state.station.latitudeDegrees = 35;
  state.station.latitudeMinutes = 41;
  ASSERT_TRUE(WriteTablesAndSetUpDialog(record, state));
  EXPECT_TRUE(GetControlText(record, IDC_TABLES_LINE_2).ends_with("\\zl_win32_Ren\xE9 \xE3"))
      << GetControlText(record, IDC_TABLES_LINE_2);
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND line = GetDlgItem(static_cast<HWND>(DialogWindowHandle(record)), IDC_TABLES_LINE_2);
  std::wstring shown(512, L'\0');
  shown.resize(static_cast<std::size_t>(GetWindowTextW(line, shown.data(), 512)));
  EXPECT_TRUE(shown.ends_with(L"\\zl_win32_Ren\u00e9 \u0645"));
  ReleaseDialog(record);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

// The tables dialog's detail choice on Win32: a plain check box (no push-button look),
// clear as the dialog opens and the tables written without the detail table; a click
// as the user gives it (BM_CLICK) marks it and writes them again with it, and the
// first line says so.
TEST_F(Win32Dialog, TheTablesDialogsCheckBoxWritesTheDetailTable) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zl_win32_tables_detail";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ProgramState state;
  state.seams.reportPath = (folder / "ZEPHRA_LUND.OU").string();
  state.station.name = worked::kLocation;
  const auto hasDetail = [&folder] {
    std::FILE* file = std::fopen((folder / "ZEPHRA_LUND.TB").string().c_str(), "rb");
    if (file == nullptr) return false;
    std::string text;
    std::array<char, 65536> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) text.append(chunk.data(), got);
    std::fclose(file);
    return text.find("Detail: vapour pressure e") != std::string::npos;
  };
  ASSERT_TRUE(WriteTablesAndSetUpDialog(record, state));
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND dialog = static_cast<HWND>(DialogWindowHandle(record));
  const HWND box = GetDlgItem(dialog, IDC_TABLES_DETAIL);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ClassOf(box), "Button");
  const LONG style = GetWindowLongW(box, GWL_STYLE);
  EXPECT_EQ(style & BS_TYPEMASK, BS_CHECKBOX);
  EXPECT_EQ(style & BS_PUSHLIKE, 0);
  EXPECT_NE(style & WS_TABSTOP, 0);
  EXPECT_EQ(WindowTextOf(box), "With the &detail table");
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(hasDetail());
  const std::string before = WindowTextOf(GetDlgItem(dialog, IDC_TABLES_LINE_1));
  SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsControlChecked(record, IDC_TABLES_DETAIL));
  EXPECT_TRUE(hasDetail());
  const std::string after = WindowTextOf(GetDlgItem(dialog, IDC_TABLES_LINE_1));
  EXPECT_EQ(after.rfind("Written: ZEPHRA_LUND.TB (", 0), 0U) << after;
  EXPECT_NE(after, before);
  ReleaseDialog(record);
  std::filesystem::remove_all(folder);
}

// The main window's logos drawn to their controls: the control shows a bitmap of its
// own client size, and on the screen the red bulb of the thermometer (lower left of
// the picture, which centring the 120 x 88 bitmap unscaled in the smaller control
// cuts away) is there.
TEST_F(Win32Dialog, TheLogosAreDrawnScaledToTheirControls) {
  const HWND dialog = Show(IDD_MAIN_WINDOW);
  ASSERT_NE(dialog, nullptr);
  UpdateWindow(dialog);
  for (const int id : {IDC_LOGO_LEFT, IDC_LOGO_RIGHT}) {
    SCOPED_TRACE(id);
    const HWND logo = GetDlgItem(dialog, id);
    RECT room{};
    GetClientRect(logo, &room);
    const auto shown = reinterpret_cast<HBITMAP>(SendMessageW(logo, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(shown, nullptr);
    BITMAP size{};
    GetObjectW(shown, sizeof(size), &size);
    EXPECT_EQ(size.bmWidth, room.right);
    EXPECT_EQ(size.bmHeight, room.bottom);
    // Red pixels in the lower left quarter of the control, as the screen shows them
    // (68 at 100 %; 6 of the thermometer's column were left by the cropped bitmap).
    UpdateWindow(logo);
    const HDC screen = GetDC(logo);
    int red = 0;
    for (int y = room.bottom / 2; y < room.bottom; ++y) {
      for (int x = 0; x < room.right / 2; ++x) {
        const COLORREF pixel = GetPixel(screen, x, y);
        if (GetRValue(pixel) > 170 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) ++red;
      }
    }
    ReleaseDC(logo, screen);
    EXPECT_GE(red, 30) << room.right << " x " << room.bottom;
  }
}

}  // namespace
}  // namespace zl
