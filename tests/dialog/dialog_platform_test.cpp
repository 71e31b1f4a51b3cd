// Starting the Qt backend where no window can be made: a clear false, never an abort.

#include <gtest/gtest.h>

#include <cstdlib>

#include "dialog/dialog.h"
#include "dialog/dialog_widgets.h"

namespace zl {
namespace {

// Runs in a child process: exit status 3 when the start was refused and the layer
// stayed headless.
[[noreturn]] void StartWithEnvironment(const char* display) {
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("WAYLAND_DISPLAY");
  if (display != nullptr) {
    setenv("DISPLAY", display, 1);
  } else {
    unsetenv("DISPLAY");
  }
  int argc = 1;
  char name[] = "zephra_lund";
  char* argv[] = {name, nullptr};
  const bool started = StartDialogPlatform(QtDialogWindows(), argc, argv);
  std::_Exit(!started && ActiveDialogBackend() == DialogBackend::Headless ? 3 : 1);
}

TEST(DialogPlatform, NoDisplayRefusesTheStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartWithEnvironment(nullptr), ::testing::ExitedWithCode(3), "");
}

TEST(DialogPlatform, UnreachableDisplayRefusesTheStartWithoutAborting) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartWithEnvironment(":87"), ::testing::ExitedWithCode(3), "");
}

TEST(DialogPlatform, HeadlessNeedsNoStart) {
  EXPECT_EQ(ActiveDialogBackend(), DialogBackend::Headless);
  SelectDialogBackend(DialogBackend::Qt);  // never started: stays headless
  EXPECT_EQ(ActiveDialogBackend(), DialogBackend::Headless);
}

}  // namespace
}  // namespace zl
