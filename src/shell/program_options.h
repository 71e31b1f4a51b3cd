#pragma once
// What the window program's command line asks for. Only these options are the
// program's own; every other argument is left to the window toolkit (Qt takes its
// own, such as -platform) and otherwise ignored.

#include <span>
#include <string>
#include <string_view>

namespace zl {

enum class ProgramAction {
  OpenWindow,    // no option of the program's own: the about dialog, then the window
  PrintUsage,    // -h or --help
  PrintVersion,  // --version
  ShowMessage,   // --message TEXT: the Message dialog with TEXT, nothing else
  MissingText,   // --message as the last argument
};

struct ProgramOptions {
  ProgramAction action = ProgramAction::OpenWindow;
  std::string message;  // the text of --message
};

// The first of the program's own options decides. `arguments` leaves out the
// program's name.
ProgramOptions ReadProgramOptions(std::span<const std::string_view> arguments);

// What --help prints: the synopsis, where the program finds its files, the options.
std::string UsageText();

// Exit status of a command line the program cannot follow (the usage goes to
// standard error).
inline constexpr int kExitWrongUsage = 1;

}  // namespace zl
