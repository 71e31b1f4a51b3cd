// zephra_lund.exe: the observer's window program on Windows.

#include "dialog/dialog.h"
#include "dialog/dialog_win32.h"
#include "observation/observation.h"
#include "shell/seams.h"
#include "shell/shell.h"

#include <windows.h>

namespace {

// The records of the run live as long as the process.
zl::ProgramState programState;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showState) {
  int argc = 0;
  if (!zl::StartDialogPlatform(zl::Win32DialogWindows(), argc, nullptr)) {
    return zl::kExitNoWindow;
  }
  programState.seams = zl::SystemSeams();
  return zl::WinMain(programState, showState);
}
