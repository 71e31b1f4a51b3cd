// zephra_lund.exe: the observer's window program on Windows.

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "dialog/win32_text.h"
#include "observation/observation.h"
#include "shell/program_options.h"
#include "shell/seams.h"
#include "shell/shell.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The records of the run live as long as the process.
zl::ProgramState programState;

// Writes `text` with CR LF line ends to the standard output or error that the program
// was given (a pipe or a file). A window program has no console of its own: started
// from a command prompt without redirection, it writes to that prompt's console.
bool WriteStandard(std::string_view text, DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
  }
  std::string lines;
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  std::string_view rest = lines;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    rest.remove_prefix(written);
  }
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showState) {
  // Held until the process ends (the system closes it then): while it exists, the
  // installer and the uninstaller say that the program is running and change nothing,
  // instead of failing on its locked file half-way.
  const HANDLE running = CreateMutexW(nullptr, FALSE, L"" ZL_RUNNING_MUTEX);
  static_cast<void>(running);

  // The program's own options, answered before any window is made.
  std::vector<std::string> texts;
  for (int index = 1; index < __argc && __wargv != nullptr; ++index) {
    texts.push_back(zl::NarrowText(__wargv[index]));
  }
  const std::vector<std::string_view> arguments(texts.begin(), texts.end());
  const zl::ProgramOptions options = zl::ReadProgramOptions(arguments);
  switch (options.action) {
    case zl::ProgramAction::PrintUsage:
      return WriteStandard(zl::UsageText(), STD_OUTPUT_HANDLE) ? 0 : 1;
    case zl::ProgramAction::PrintVersion:
      return WriteStandard("zephra_lund " ZL_VERSION "\n", STD_OUTPUT_HANDLE) ? 0 : 1;
    case zl::ProgramAction::MissingText:
      WriteStandard("zephra_lund: --message needs the text to show\n\n" + zl::UsageText(),
                    STD_ERROR_HANDLE);
      return zl::kExitWrongUsage;
    case zl::ProgramAction::ShowMessage:
    case zl::ProgramAction::OpenWindow:
      break;
  }

  int argc = 0;
  if (!zl::StartDialogPlatform(zl::Win32DialogWindows(), argc, nullptr)) {
    return zl::kExitNoWindow;
  }
  if (options.action == zl::ProgramAction::ShowMessage) {
    return zl::ShowMessageWindow(options.message);
  }
  programState.seams = zl::SystemSeams();
  return zl::WinMain(programState, showState);
}
