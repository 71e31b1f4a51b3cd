#pragma once
// The station file: read once at start-up, never written.

#include <optional>
#include <string>

#include "observation/station_record.h"

namespace zl {

// The station file relative to the current directory.
#ifdef _WIN32
inline constexpr const char* kStationFilePath = "..\\ZEPHRA_LUND\\ZEPHRA_LUND.IN";
#else
inline constexpr const char* kStationFilePath = "../ZEPHRA_LUND/ZEPHRA_LUND.IN";
#endif
// Line 1 of every station file the program accepts: exactly 20 characters.
inline constexpr const char* kCreditText = "Zephra_Lund Met Desk";

// A filled record, or std::nullopt for StationFileError. The cause, when asked for,
// is one line that names the path and what is wrong: the file cannot be opened, it
// is short, or which line fails which check (for a value out of range, the range).
std::optional<StationRecord> ReadStationFile(const std::string& path = kStationFilePath,
                                             std::string* cause = nullptr);

}  // namespace zl
