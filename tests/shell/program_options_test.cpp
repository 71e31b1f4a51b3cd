// The window program's own command-line options, and the Message dialog that
// --message shows (on the headless dialog backend).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog.h"
#include "resources/control_ids.h"
#include "shell/program_options.h"
#include "shell/shell.h"

namespace zl {
namespace {

struct OptionsCase {
  std::vector<std::string_view> arguments;
  ProgramAction action;
  std::string message;
};

TEST(ProgramOptions, TheFirstOwnOptionDecidesAndOthersAreLeftAlone) {
  const std::vector<OptionsCase> cases = {
      {{}, ProgramAction::OpenWindow, ""},
      {{"-platform", "offscreen"}, ProgramAction::OpenWindow, ""},
      {{"--help"}, ProgramAction::PrintUsage, ""},
      {{"-h"}, ProgramAction::PrintUsage, ""},
      {{"-platform", "offscreen", "-h"}, ProgramAction::PrintUsage, ""},
      {{"-style", "fusion", "--help"}, ProgramAction::PrintUsage, ""},
      {{"--version", "--help"}, ProgramAction::PrintVersion, ""},
      {{"--help", "--version"}, ProgramAction::PrintUsage, ""},
      {{"--message", "cannot make the folder"}, ProgramAction::ShowMessage,
       "cannot make the folder"},
      {{"--message", "--help"}, ProgramAction::ShowMessage, "--help"},
      {{"--message", ""}, ProgramAction::ShowMessage, ""},
      {{"--message"}, ProgramAction::MissingText, ""},
      {{"-help", "--Help", "help"}, ProgramAction::OpenWindow, ""},
  };
  for (const OptionsCase& test : cases) {
    std::string shown;
    for (const std::string_view argument : test.arguments) shown += " [" + std::string(argument) + "]";
    const ProgramOptions options = ReadProgramOptions(test.arguments);
    EXPECT_EQ(options.action, test.action) << shown;
    EXPECT_EQ(options.message, test.message) << shown;
  }
}

TEST(ProgramOptions, TheUsageNamesTheFilesAndEveryOption) {
  const std::string usage = UsageText();
  EXPECT_EQ(usage.rfind("Usage: zephra_lund [--help | --version | --message TEXT]\n", 0), 0u);
  for (const char* part : {"ZEPHRA_LUND.IN", "ZEPHRA_LUND.OU", "\n  -h, --help ", "\n  --version ",
                           "\n  --message TEXT "}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(ProgramOptions, TheMessageWindowIsTheMessageDialogWithTheText) {
  SelectDialogBackend(DialogBackend::Headless);
  HeadlessShownDialogs().clear();
  EXPECT_EQ(ShowMessageWindow("cannot make the station folder /home/observer/ZEPHRA_LUND"), 0);
  ASSERT_EQ(HeadlessShownDialogs().size(), 1u);
  const ShownDialog& shown = HeadlessShownDialogs().front();
  EXPECT_EQ(shown.resourceId, IDD_MESSAGE);
  bool found = false;
  for (const auto& [id, text] : shown.texts) {
    if (id == IDC_MESSAGE_TEXT) {
      EXPECT_EQ(text, "cannot make the station folder /home/observer/ZEPHRA_LUND");
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace zl
