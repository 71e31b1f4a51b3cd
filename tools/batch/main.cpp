// zephra_lund_batch: the main window's observation processing over rows of CSV.

#include <cstdio>

#include "batch_run.h"

int main(int argc, char** argv) {
  return zl::batch::BatchMain(argc, argv, stdin, stdout, stderr);
}
