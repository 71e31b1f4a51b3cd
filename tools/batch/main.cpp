// zephra_lund_batch: the main window's observation processing over rows of CSV.

#include <cstdio>
#include <string_view>

#include "batch_run.h"

int main(int argc, char** argv) {
  // "--version" among the options (before "--") prints the version and nothing else.
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (argument == "--") break;
    if (argument == "--version") {
      std::fputs("zephra_lund_batch " ZL_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 2;
    }
  }
  return zl::batch::BatchMain(argc, argv, stdin, stdout, stderr);
}
