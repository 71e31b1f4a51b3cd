// The beep of the running program on Windows.

#include "shell/seams.h"

#include <windows.h>

namespace zl {

// Beep plays the tone and returns when it has ended.
BeepOutcome PlayBeep(int frequencyHz, int durationMs) {
  Beep(static_cast<DWORD>(frequencyHz), static_cast<DWORD>(durationMs));
  return BeepOutcome::Tone;
}

}  // namespace zl
