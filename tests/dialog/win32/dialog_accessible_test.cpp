// What a screen reader reads of the Win32 windows, through Microsoft Active
// Accessibility (oleacc) in this process: the main window and the Message dialog made
// by the dialog layer, with the program's own handlers, after a failed Apply.

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "dialog/win32_text.h"
#include "resources/control_ids.h"
#include "window/main_window.h"

namespace zl {
namespace {

std::wstring Taken(BSTR text) {
  std::wstring result = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return result;
}

// An object's name, as a screen reader speaks it.
std::wstring NameOf(IAccessible* object, VARIANT child) {
  BSTR text = nullptr;
  return object->get_accName(child, &text) == S_OK ? Taken(text) : std::wstring();
}

// The name of a window's client object, through the system's accessibility objects.
std::wstring NameOfWindow(HWND window) {
  IAccessible* object = nullptr;
  if (window == nullptr ||
      AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object)) != S_OK ||
      object == nullptr) {
    return {};
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  std::wstring name = NameOf(object, self);
  object->Release();
  return name;
}

// The alerts this process sent, with the accessible name of the object each came from.
struct Alert {
  int controlId;
  std::wstring name;
};
std::vector<Alert> alerts;

void CALLBACK OnAlert(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId,
                      DWORD, DWORD) {
  if (event != EVENT_SYSTEM_ALERT) return;
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  std::wstring name;
  if (AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId),
                                static_cast<DWORD>(childId), &object, &child) == S_OK &&
      object != nullptr) {
    name = NameOf(object, child);
    object->Release();
  }
  alerts.push_back({GetDlgCtrlID(window), name});
}

// What is read while the Message dialog is shown, then OK pressed.
struct Seen {
  std::wstring message;
  std::wstring dialogTitle;
  std::size_t alertsWhileShown = 0;
};
Seen seen;

void CALLBACK ReadAndPressOk(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = FindWindowW(nullptr, L"Error :");
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;  // not shown yet: comes again
  // The alert is delivered through this thread's queue, which the dialog's run empties;
  // a dialog that sent none is closed after a few hundred turns, for the test to fail.
  static int turnsShown = 0;
  if (alerts.empty() && ++turnsShown < 500) return;
  KillTimer(nullptr, timer);
  seen.alertsWhileShown = alerts.size();
  seen.dialogTitle = NameOfWindow(dialog);
  seen.message = NameOfWindow(GetDlgItem(dialog, IDC_MESSAGE_TEXT));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

std::wstring Shown(DialogRecord& record, int id) {
  return WidenText(VisibleControlText(ControlKind::Label, GetControlText(record, id)));
}

TEST(Win32Accessible, TheMessageTheLinesAndTheTogglesReadAsShown) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  int argc = 0;
  ASSERT_TRUE(StartDialogPlatform(Win32DialogWindows(), argc, nullptr));
  SelectDialogBackend(DialogBackend::Win32);
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnAlert,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);

  ProgramState state;
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
  };
  state.seams.beep = [](int, int) {};
  state.seams.reportPath = "C:\\zl_accessible\\ZEPHRA_LUND.OU";
  DialogRecord record;
  ASSERT_TRUE(SetUpMainWindow(record, state));
  SetHandler(record, IDD_MAIN_WINDOW, nullptr);  // its end posts no quit message
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  const HWND mainWindow = static_cast<HWND>(DialogWindowHandle(record));
  ASSERT_NE(mainWindow, nullptr);
  // The report toggle stays off, the ventilation toggle is turned on; Apply with empty
  // fields fails and shows the Message dialog.
  ClickControl(record, IDC_VENTILATION_TOGGLE);
  SetTimer(nullptr, 0, 10, ReadAndPressOk);
  ClickControl(record, IDC_APPLY);
  ASSERT_FALSE(state.message.IsBlank());
  const std::wstring message = WidenText(VisibleControlText(ControlKind::Label, state.message.view()));
  ASSERT_FALSE(message.empty());

  // The Message dialog, its text and its alert, read while it was shown.
  EXPECT_EQ(seen.dialogTitle, L"Error :");
  EXPECT_EQ(seen.message, message);
  ASSERT_EQ(seen.alertsWhileShown, 1U);
  EXPECT_EQ(alerts[0].controlId, IDC_MESSAGE_TEXT);
  EXPECT_EQ(alerts[0].name, message);

  // The main window once the dialog is gone: each static and toggle by its text.
  const auto nameOf = [mainWindow](int id) { return NameOfWindow(GetDlgItem(mainWindow, id)); };
  EXPECT_EQ(nameOf(IDC_MESSAGE_LINE), message);
  for (const int id : {IDC_SOLAR_DATE, IDC_LOCAL_TIME, IDC_REPORT_TOGGLE, IDC_VENTILATION_TOGGLE}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Shown(record, id).empty());
    EXPECT_EQ(nameOf(id), Shown(record, id));
  }
  // The toggles' checked state as the button holds it, which the system's accessibility
  // object of a check box reports: on with the second caption.
  EXPECT_EQ(Shown(record, IDC_VENTILATION_TOGGLE), L"Screen  With Ventilation");
  EXPECT_EQ(SendDlgItemMessageW(mainWindow, IDC_VENTILATION_TOGGLE, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageW(mainWindow, IDC_REPORT_TOGGLE, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  UnhookWinEvent(hook);
  ReleaseDialog(record);
  CoUninitialize();
}

}  // namespace
}  // namespace zl
