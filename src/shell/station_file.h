#pragma once
// The station file: read once at start-up, never written.

#include <optional>
#include <string>

#include "observation/station_record.h"

namespace zl {

// The station file relative to the current directory.
inline constexpr const char* kStationFilePath = "../ZEPHRA_LUND/ZEPHRA_LUND.IN";
// Line 1 of every station file the program accepts: exactly 20 characters.
inline constexpr const char* kCreditText = "Zephra_Lund Met Desk";

// A filled record, or std::nullopt for StationFileError (any defect, no detail).
std::optional<StationRecord> ReadStationFile(const std::string& path = kStationFilePath);

}  // namespace zl
