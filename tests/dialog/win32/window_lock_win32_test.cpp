// The real main window on Win32 while another program holds the report file's lock:
// during the bounded wait the window answers messages another thread sends it, with
// Apply disabled; Apply comes back with the Message dialog and the reason below the
// message, leaves the report toggle on and writes nothing; once the lock is released
// the next Apply writes.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "dialog/win32_text.h"
#include "file_bytes.h"
#include "observation/report_append.h"
#include "resources/control_ids.h"
#include "window/main_window.h"
#include "worked_typing.h"

namespace zl {
namespace {

// What the Message dialog showed, read by a timer in its modal loop, which then ends it.
struct SeenMessage {
  std::string text;
  std::string reason;
  int shown = 0;
} seenMessage;

void CALLBACK ReadMessageAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = FindWindowW(nullptr, L"Error :");
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;  // not shown yet
  KillTimer(nullptr, timer);
  std::wstring text(256, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(GetDlgItem(dialog, IDC_MESSAGE_TEXT), text.data(), 256)));
  seenMessage.text = NarrowText(text);
  text.assign(256, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(GetDlgItem(dialog, IDC_MESSAGE_REASON), text.data(), 256)));
  seenMessage.reason = NarrowText(text);
  ++seenMessage.shown;
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST(Win32WindowReportLock, AHeldLockEndsApplyWithTheMessageAndTheToggleStaysOn) {
  int argc = 0;
  ASSERT_TRUE(StartDialogPlatform(Win32DialogWindows(), argc, nullptr));
  SelectDialogBackend(DialogBackend::Win32);
  MSG pending{};
  while (PeekMessageW(&pending, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE) {
  }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zl_win32_report_lock";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path reportPath = folder / "ZEPHRA_LUND.OU";
  const HANDLE holder =
      CreateFileW(reportPath.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  OVERLAPPED whole{};
  ASSERT_TRUE(LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));

  ProgramState state;
  state.seams.readClock = [] {
    return ClockInstant{{2026, 12, 14, 9, 5, 9}, {2026, 12, 14, 5, 35, 9}};
  };
  state.seams.beep = [](int, int) {};
  // The program's own way: the report file by its name in the current folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  state.seams.reportPath = "ZEPHRA_LUND.OU";
  state.seams.reportWait.lockLimit = std::chrono::milliseconds(300);
  DialogRecord record;
  ASSERT_TRUE(SetUpMainWindow(record, state));
  // Its end posts no quit message here: that would end a later test's modal loops.
  SetHandler(record, IDD_MAIN_WINDOW, nullptr);
  ASSERT_TRUE(ShowModeless(record, SW_SHOWNORMAL));
  ClickControl(record, IDC_QFE_MODE);
  worked::TypeStation([&record](int id, std::string_view text) {
    SetControlText(record, id, text);
  });
  SetControlText(record, IDC_DRY_BULB, worked::kDryBulb);
  SetControlText(record, IDC_HUMIDITY_VALUE, worked::kWetBulb);
  SetControlText(record, IDC_PRESSURE_READING, worked::kQfe);
  ClickControl(record, IDC_REPORT_TOGGLE);
  const std::string toggleOn = GetControlText(record, IDC_REPORT_TOGGLE);
  ASSERT_EQ(toggleOn, " Save  Zephra_Lund.ou");

  seenMessage = {};
  SetTimer(nullptr, 0, 10, ReadMessageAndClose);
  // Another thread sends the window a message again and again while Apply runs, and
  // counts the answers that came while Apply was disabled and before the Message
  // dialog: during the wait.
  const auto main = static_cast<HWND>(DialogWindowHandle(record));
  const HWND apply = GetDlgItem(main, IDC_APPLY);
  std::atomic<bool> applying{true};
  std::atomic<bool> pingerDone{false};
  std::atomic<int> answeredWhileWaiting{0};
  std::thread pinger([&] {
    while (applying) {
      DWORD_PTR result = 0;
      if (SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0 &&
          !IsWindowEnabled(apply) && FindWindowW(nullptr, L"Error :") == nullptr) {
        ++answeredWhileWaiting;
      }
      Sleep(10);
    }
    pingerDone = true;
  });
  const auto start = std::chrono::steady_clock::now();
  ClickControl(record, IDC_APPLY);
  const auto waited = std::chrono::steady_clock::now() - start;
  applying = false;
  // The last message it sends is answered here.
  while (!pingerDone) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    MSG pending{};
    PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  pinger.join();
  EXPECT_GT(answeredWhileWaiting.load(), 0);
  EXPECT_TRUE(IsWindowEnabled(apply));
  EXPECT_EQ(seenMessage.shown, 1);
  EXPECT_EQ(seenMessage.text, "Error : Report File ZEPHRA_LUND.OU Could Not Be Written");
  EXPECT_EQ(seenMessage.reason, kLockHeldReason);
  EXPECT_EQ(GetControlText(record, IDC_REPORT_TOGGLE), toggleOn);
  EXPECT_EQ(GetControlTooltip(record, IDC_MESSAGE_LINE), kLockHeldReason);
  EXPECT_EQ(std::filesystem::file_size(reportPath), 0U);
  // The wait ended at its limit, not when the lock went: the lock is still held here.
  EXPECT_GE(waited, std::chrono::milliseconds(300));

  OVERLAPPED again{};
  ASSERT_TRUE(UnlockFileEx(holder, 0, MAXDWORD, MAXDWORD, &again));
  CloseHandle(holder);
  ClickControl(record, IDC_APPLY);
  EXPECT_EQ(GetControlText(record, IDC_MESSAGE_LINE), "");
  EXPECT_EQ(GetControlTooltip(record, IDC_MESSAGE_LINE), "");
  const std::string report = testing::ReadBytes(reportPath);
  std::size_t lineEnds = 0;
  for (std::size_t at = report.find("\r\n"); at != std::string::npos;
       at = report.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  EXPECT_EQ(lineEnds, 31U);
  EXPECT_NE(report.find(std::string(worked::kLocation)), std::string::npos);
  EXPECT_NE(GetControlText(record, IDC_REPORT_TOGGLE), toggleOn);
  ReleaseDialog(record);
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zl
