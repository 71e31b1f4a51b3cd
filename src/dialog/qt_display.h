#pragma once
// The Qt application object: made once a display is found, and prepared for the
// dialogs (DialogScale is in dialog_widgets.h).

namespace zl {

// Makes the application object when there is none and a display can be reached: a
// platform named in QT_QPA_PLATFORM, or an X or Wayland display. False when no window
// can be made; the environment is left as it was.
bool StartQtApplication(int& argc, char** argv);
// An application object with widgets exists.
bool QtApplicationAvailable();
// Once per process, before the first window: the run loop alone ends the program
// (through PostQuitMessage, not when the last window closes), and the dialog font is
// loaded.
void PrepareQtApplication();

}  // namespace zl
