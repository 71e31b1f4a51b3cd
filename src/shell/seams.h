#pragma once
// The program's seams to the machine: the clock, the beep and the file paths.

#include <cstdint>
#include <ctime>
#include <vector>

#include "calendar/date_time_lines.h"
#include "observation/observation.h"
#include "shell/system_clock.h"

namespace zl {

// The report file, in the current directory.
inline constexpr const char* kReportFilePath = "ZEPHRA_LUND.OU";


// One tone as 16-bit mono samples: a sine of the given frequency and duration with
// 5 ms ramps at both ends so that it starts and stops without a click.
std::vector<std::int16_t> MakeToneSamples(int frequencyHz, int durationMs, int sampleRate);

// How a beep was given.
enum class BeepOutcome { Tone, Bell };

// Plays the tone on the default sound device (best effort; returns within about the
// tone's duration). Without a usable device it rings the terminal bell instead.
BeepOutcome PlayBeep(int frequencyHz, int durationMs);

// The seams of the running program: system clock, real beep, report path.
PlatformSeams SystemSeams();

}  // namespace zl
