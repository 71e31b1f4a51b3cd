// zephra_lund_batch: the main window's observation processing over rows of CSV.

#include <cstdio>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "batch_run.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes as on Linux: standard input and output without CR LF translation.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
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
