// The start-up on Win32 (under Wine with a virtual display): without a usable station
// file the start-up error dialog shows the cause as its fifth line, whole in its room,
// and the program ends with its own status. A timer stands in for the user: OK on the
// about dialog, then the error dialog is read and its OK pressed.

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "dialog/win32_text.h"
#include "observation/observation.h"
#include "resources/control_ids.h"
#include "shell/shell.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

// What the timer saw of the start-up error dialog.
struct SeenError {
  bool shown = false;
  std::string cause;
  bool fits = false;
} seen;

// The cause label's text measured with its own font, wrapped at its width, fits its
// height.
bool TextFits(HWND label, const std::wstring& text) {
  RECT room{};
  GetClientRect(label, &room);
  const HDC context = GetDC(label);
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  RECT needed{0, 0, room.right, 0};
  DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(context, previous);
  ReleaseDC(label, context);
  return needed.bottom <= room.bottom && needed.right <= room.right;
}

BOOL CALLBACK AnswerDialog(HWND window, LPARAM) {
  if (!IsWindowVisible(window) || GetDlgItem(window, IDOK) == nullptr) return TRUE;
  if (const HWND cause = GetDlgItem(window, IDC_STARTUP_CAUSE)) {
    std::wstring text(1024, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(cause, text.data(), 1024)));
    seen.shown = true;
    seen.cause = NarrowText(text);
    seen.fits = TextFits(cause, text);
  }
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return FALSE;
}

void CALLBACK PressOkOnWhatIsShown(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), AnswerDialog, 0);
}

class StartupWin32 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int argc = 0;
    ASSERT_TRUE(StartDialogPlatform(Win32DialogWindows(), argc, nullptr));
  }
  void SetUp() override {
    SelectDialogBackend(DialogBackend::Win32);
    previous_ = fs::current_path();
    root_ = fs::temp_directory_path() / "zl_startup_win32";
    fs::remove_all(root_);
    fs::create_directories(root_ / "ZEPHRA_LUND");
    fs::current_path(root_ / "ZEPHRA_LUND");
    state_.seams.beep = [](int, int) {};
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  void WriteStationFile(std::size_t index, std::string_view line) const {
    std::array<std::string_view, 11> lines = {
        "Zephra_Lund Met Desk", "ZEPHRA_LUND  Ver 1.1", "====================",
        "Tessavar Central",     "-100.0< ELV. <6000.0", "ELEVATION     1190.8",
        "25,03 < LAT. < 39,47", "LATITUDE       35,41", "44,05 < LON. < 63,18",
        "LONGITUDE      51,05", "===================="};
    lines.at(index) = line;
    std::ofstream file(root_ / "ZEPHRA_LUND" / "ZEPHRA_LUND.IN", std::ios::binary);
    for (const std::string_view text : lines) file << text << "\r\n";
  }

  fs::path previous_;
  fs::path root_;
  ProgramState state_;
};

TEST_F(StartupWin32, TheErrorDialogShowsEachCauseWholeAndTheStatusSaysSo) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string cause;
  };
  const std::string path = "..\\ZEPHRA_LUND\\ZEPHRA_LUND.IN: ";
  const std::vector<Case> cases = {
      {"missing", [] {}, path + "cannot be opened: No such file or directory"},
      {"control character", [this] { WriteStationFile(3, "Tessava\x01 Central"); },
       path + "line 4: column 8 of the station name holds a control character (0x01)"},
      {"folder", [this] { fs::create_directory(root_ / "ZEPHRA_LUND" / "ZEPHRA_LUND.IN"); },
       path + "is a folder"},
      {"range (the longest cause)", [this] { WriteStationFile(5, "ELEVATION     -150.0"); },
       path + "line 6: elevation -150.0 m is out of range; accepted: more than -100.0 and "
              "less than 6000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_ / "ZEPHRA_LUND" / "ZEPHRA_LUND.IN");
    c.make();
    seen = SeenError{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, PressOkOnWhatIsShown);
    EXPECT_EQ(WinMain(state_, SW_SHOWNORMAL), kExitStationFile);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.cause, c.cause);
    EXPECT_TRUE(seen.fits);
  }
}

}  // namespace
}  // namespace zl
