#pragma once
// zephra_lund_batch --tables: the station's psychrometric tables on standard output.

#include <cstdio>

#include "command_line.h"

namespace zl::batch {

// Reads the station file, checks the pressure and the ventilation, and writes the
// pages (or the CSV) to `output`. 0 when written; 2 with a message on `errors` for a
// station file that cannot be read, a bad pressure or ventilation, or a write error.
int RunTables(const BatchOptions& options, std::FILE* output, std::FILE* errors);

}  // namespace zl::batch
