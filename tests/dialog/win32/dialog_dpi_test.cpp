// The Win32 backend on a screen of more than 96 dots per inch (ctest runs it under Wine
// at 96, 120, 144 and 192; ZL_EXPECTED_DPI names the run's). Each dialog is drawn at
// the largest scale step at which it fits the work area (ZL_EXPECTED_STEPS names those
// below the screen's scale, e.g. "101=1.5"): its font's base units grow with the step,
// every control has its template rectangle on the grid times the step, every label's
// text measured with DrawText fits its rectangle, and the window lies in the work area.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_scale.h"
#include "dialog/dialog_win32.h"
#include "dialog/win32_text.h"
#include "resources/control_ids.h"
#include "resources/dialog_template.h"

namespace zl {
namespace {

int ExpectedDpi() {
  const char* dpi = std::getenv("ZL_EXPECTED_DPI");
  return dpi != nullptr ? std::atoi(dpi) : USER_DEFAULT_SCREEN_DPI;
}

double ExpectedStep(int resourceId) {
  const double scale = ExpectedDpi() / 96.0;
  const char* steps = std::getenv("ZL_EXPECTED_STEPS");
  std::istringstream items(steps != nullptr ? steps : "");
  std::string item;
  while (items >> item) {
    const std::size_t equals = item.find('=');
    if (equals != std::string::npos && std::atoi(item.substr(0, equals).c_str()) == resourceId) {
      return std::atof(item.substr(equals + 1).c_str());
    }
  }
  return scale;
}

// The grid of each template: the base units of the raster "MS Sans Serif" at 96 dots
// per inch, 6 x 13 at 9 points and 8 x 16 at 10.
DialogBaseUnits GridOf(const DialogTemplate& dialogTemplate) {
  return dialogTemplate.fontPointSize == 9 ? DialogBaseUnits{6, 13} : DialogBaseUnits{8, 16};
}

class Win32Dpi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetProcessDPIAware();  // as the program's manifest declares
    int argc = 0;
    ASSERT_TRUE(StartDialogPlatform(Win32DialogWindows(), argc, nullptr));
  }
  void SetUp() override { SelectDialogBackend(DialogBackend::Win32); }
  void TearDown() override { ReleaseDialog(record); }

  DialogRecord record;
};

TEST_F(Win32Dpi, ScreenHasTheRunsDotsPerInch) {
  const HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), ExpectedDpi());
  ReleaseDC(nullptr, screen);
}

TEST_F(Win32Dpi, EveryDialogAtItsStepWholeAndInsideTheWorkArea) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  for (const int resourceId :
       {IDD_MAIN_WINDOW, IDD_ABOUT, IDD_STARTUP_ERROR, IDD_MESSAGE, IDD_CODED_GROUPS,
        IDD_STATION_TABLES}) {
    SCOPED_TRACE(resourceId);
    ASSERT_TRUE(InitDialog(resourceId, record));
    if (resourceId == IDD_MESSAGE) {
      SetControlText(record, IDC_MESSAGE_TEXT, "Error : Check Input Data ( Dry Bulb Temperature )");
      SetControlText(record, IDC_MESSAGE_REASON, "another program holds the report file");
    }
    // The longest cause a station file gives: a path and a range, wrapped in its room.
    if (resourceId == IDD_STARTUP_ERROR) {
      SetControlText(record, IDC_STARTUP_CAUSE,
                     "..\\ZEPHRA_LUND\\ZEPHRA_LUND.IN: line 6: elevation -150.0 m is out of "
                     "range; accepted: more than -100.0 and less than 6000.0");
    }
    if (resourceId == IDD_CODED_GROUPS) {
      // Its longest texts: the one before any Apply, which wraps, and three causes of
      // solidi (Windows-1256, "\xB1" the plus-minus sign).
      SetControlText(record, IDC_CODED_GROUPS_TEXT,
                     "No observation yet: the groups come with the first accepted Apply.");
      SetControlText(record, IDC_CODED_GROUPS_TIME, "Observation of 2026-12-13 10:35 UTC");
      SetControlText(record, IDC_CODED_GROUPS_REASONS,
                     "3//// 48/// 5//// Q////: no barometer\n"
                     "48///: no temperature 12 hours earlier\n"
                     "5////: no report of this station 3 hours \xB1 10 minutes earlier");
    }
    if (resourceId == IDD_STATION_TABLES) {
      // Lines as long as they come: a folder is shortened to the 64 characters of a line.
      SetControlText(record, IDC_TABLES_LINE_1,
                     "Written: ZEPHRA_LUND.TB (100 pages) and ZEPHRA_LUND.TB.csv");
      SetControlText(record, IDC_TABLES_LINE_2,
                     "Folder: ...e\\observer\\stations\\tehran-mehrabad\\2026\\ZEPHRA_LUND");
      SetControlText(record, IDC_TABLES_LINE_3,
                     "Station pressure 1013 hPa, screen not ventilated");
    }
    ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
    const auto dialog = static_cast<HWND>(DialogWindowHandle(record));
    ASSERT_NE(dialog, nullptr);
    const DialogTemplate& dialogTemplate = *DialogTemplateOf(record);
    const DialogBaseUnits grid = GridOf(dialogTemplate);
    const double step = ExpectedStep(resourceId);

    // The window, frame included, in the work area; its client area the template's.
    RECT outer{};
    GetWindowRect(dialog, &outer);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    RECT client{};
    GetClientRect(dialog, &client);
    const PixelSize size = ScaledDialogSize(dialogTemplate, grid, step);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);

    // The font's base units: within the grid times the step, and grown with it.
    const auto first = static_cast<HWND>(ControlWindowHandleAt(record, 0));
    const HDC dc = GetDC(dialog);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &extent);
    const int unitX = (extent.cx / 26 + 1) / 2;
    EXPECT_LE(unitX, grid.x * step);
    EXPECT_LE(metrics.tmHeight, grid.y * step);
    EXPECT_GE(unitX, 0.75 * grid.x * step);
    EXPECT_GE(metrics.tmHeight, 0.8 * grid.y * step);

    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
      const ControlTemplate& control = dialogTemplate.controls[i];
      SCOPED_TRACE("row " + std::to_string(i + 1) + " \"" + std::string(control.text) + "\"");
      const auto window = static_cast<HWND>(ControlWindowHandleAt(record, i));
      ASSERT_NE(window, nullptr);
      RECT placed{};
      GetWindowRect(window, &placed);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
      const PixelRect expected = ScaledControlRect(control, grid, step);
      EXPECT_EQ(placed.top, expected.top);
      EXPECT_EQ(placed.bottom - placed.top, expected.height);
      if (control.kind == ControlKind::CheckBox) {
        // The mark, the gap the system leaves after it and the text on one line, in
        // the box's own font, within its width and height.
        std::wstring text(256, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), 256)));
        const HGDIOBJ dialogFont =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        RECT needed{};
        DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, dialogFont);
        const int mark = GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2;
        EXPECT_LE(mark + needed.right, placed.right - placed.left) << NarrowText(text);
        EXPECT_LE(needed.bottom, placed.bottom - placed.top) << NarrowText(text);
      }
      if (control.kind != ControlKind::Label) {
        EXPECT_EQ(placed.left, expected.left);
        EXPECT_EQ(placed.right - placed.left, expected.width);
        if ((control.style & kMultiLine) != 0) {
          // Every line of a multi-line edit in view: wrapped at its width, none
          // scrolled out below.
          RECT room{};
          SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
          const auto lines = static_cast<int>(SendMessageW(window, EM_GETLINECOUNT, 0, 0));
          EXPECT_LE(lines * metrics.tmHeight, room.bottom - room.top) << lines << " lines";
          EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (ES_AUTOHSCROLL | WS_HSCROLL), 0);
        }
        continue;
      }
      EXPECT_LE(placed.left, expected.left);
      EXPECT_GE(placed.right, expected.Right());
      // The label's text as the static draws it: on one line when its room holds one
      // line, otherwise wrapped at its width.
      std::wstring text(512, L'\0');
      text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), 512)));
      if (text.empty()) continue;
      RECT room{};
      GetClientRect(window, &room);
      const bool oneLine = room.bottom < 2 * metrics.tmHeight;
      RECT needed{0, 0, oneLine ? 0 : room.right, 0};
      // In the label's own font (smaller than the others' where its frame asks).
      const HGDIOBJ dialogFont =
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
      DrawTextW(dc, text.c_str(), -1, &needed,
                DT_CALCRECT | DT_EXPANDTABS | (oneLine ? DT_SINGLELINE : DT_WORDBREAK));
      SelectObject(dc, dialogFont);
      EXPECT_LE(needed.right, room.right) << NarrowText(text);
      EXPECT_LE(needed.bottom, room.bottom) << NarrowText(text);
    }
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);

    // No label, grown for its text, crosses the line of the frame around it.
    std::vector<PixelRect> places;
    for (const ControlTemplate& control : dialogTemplate.controls) {
      places.push_back(ScaledControlRect(control, grid, step));
    }
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
      const std::optional<PixelRect> frame = EnclosingFrame(dialogTemplate.controls, places, i);
      if (dialogTemplate.controls[i].kind != ControlKind::Label || !frame) continue;
      RECT placed{};
      GetWindowRect(static_cast<HWND>(ControlWindowHandleAt(record, i)), &placed);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
      EXPECT_GE(placed.left, frame->left) << dialogTemplate.controls[i].text;
      EXPECT_LE(placed.right, frame->Right()) << dialogTemplate.controls[i].text;
    }
    ReleaseDialog(record);
  }
}

// A window moved to a monitor of another scale gets WM_DPICHANGED with that monitor's
// dots per inch: it is laid out anew at it, and back.
TEST_F(Win32Dpi, WindowIsLaidOutAnewForAnotherMonitorsScale) {
  ASSERT_TRUE(InitDialog(IDD_STARTUP_ERROR, record));
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const auto dialog = static_cast<HWND>(DialogWindowHandle(record));
  const DialogTemplate& dialogTemplate = *DialogTemplateOf(record);
  const DialogBaseUnits grid = GridOf(dialogTemplate);
  const auto ok = static_cast<HWND>(ControlWindowHandleAt(record, 0));
  for (const int dpi : {192, 96, 120, ExpectedDpi()}) {
    SCOPED_TRACE(dpi);
    RECT suggested{};
    GetWindowRect(dialog, &suggested);
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    const double step = dpi / 96.0;  // the start-up error dialog fits at each of these
    RECT client{};
    GetClientRect(dialog, &client);
    const PixelSize size = ScaledDialogSize(dialogTemplate, grid, step);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
    RECT button{};
    GetWindowRect(ok, &button);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button), 2);
    const PixelRect expected = ScaledControlRect(dialogTemplate.controls[0], grid, step);
    EXPECT_EQ(button.left, expected.left);
    EXPECT_EQ(button.right - button.left, expected.width);
  }
}

}  // namespace
}  // namespace zl
