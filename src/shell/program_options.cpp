// The window program's own command-line options.

#include "shell/program_options.h"

#include <string>

#include "observation/field_rules.h"
#include "shell/seams.h"
#include "shell/station_file.h"

namespace zl {

ProgramOptions ReadProgramOptions(std::span<const std::string_view> arguments) {
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (argument == "--help" || argument == "-h") return {ProgramAction::PrintUsage, {}};
    if (argument == "--version") return {ProgramAction::PrintVersion, {}};
    if (argument == "--message") {
      if (index + 1 == arguments.size()) return {ProgramAction::MissingText, {}};
      return {ProgramAction::ShowMessage, std::string(arguments[index + 1])};
    }
  }
  return {};
}

std::string UsageText() {
  std::string text =
      "Usage: zephra_lund [--help | --version | --message TEXT]\n"
      "\n"
      "The observer's calculator of a surface weather station. Start it in the\n"
      "station folder: it reads the station file ";
  text += kStationFilePath;
  text += "\nand appends its reports to ";
  text += kReportFilePath;
  text +=
      " in the folder it was started in.\n"
      "\n"
      "  -h, --help      print this help and exit\n"
      "  --version       print the program's version and exit\n"
      "  --message TEXT  show TEXT in the program's message box and exit after its OK\n"
      "                  (how the menu launcher says why the program cannot start)\n"
      "\n"
      "The station pressure QFE (typed, or made from the barometer reading) must lie\n"
      "within ";
  text += std::to_string(static_cast<int>(kQfeTolerance));
  text +=
      " hPa of the station pressure expected at the station's elevation for\n"
      "the dry bulb (1013.25 hPa at sea level); the pressure field's tooltip gives it.\n";
  return text;
}

}  // namespace zl
