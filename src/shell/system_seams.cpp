// The clock, the beep and the report file's path of the running program, on either
// system.

#include "shell/seams.h"

namespace zl {

PlatformSeams SystemSeams() {
  PlatformSeams seams;
  seams.readClock = ReadSystemClock;
  seams.beep = [](int frequencyHz, int durationMs) { PlayBeep(frequencyHz, durationMs); };
  seams.reportPath = kReportFilePath;
  return seams;
}

}  // namespace zl
