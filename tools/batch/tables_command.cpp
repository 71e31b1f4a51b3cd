#include "tables_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "observation/field_rules.h"
#include "observation/tables.h"
#include "shell/station_file.h"

namespace zl::batch {

namespace {

constexpr const char* kProgram = "zephra_lund_batch";

int Fail(std::FILE* errors, const std::string& text) {
  std::fprintf(errors, "%s: %s\n", kProgram, text.c_str());
  return 2;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t index = 0; index < a.size(); ++index) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[index]) != lower(b[index])) return false;
  }
  return true;
}

}  // namespace

int RunTables(const BatchOptions& options, std::FILE* output, std::FILE* errors) {
  std::string cause;
  const std::optional<StationRecord> station = ReadStationFile(*options.stationPath, &cause);
  if (!station) {
    return Fail(errors, cause.empty() ? "station file " + *options.stationPath +
                                            ": cannot be read or is not a valid station file"
                                      : cause);
  }
  TablesRequest request;
  request.stationName = station->name;
  request.elevation = station->elevation;
  const std::string& pressure = *options.pressure;
  // Typed as into the window's pressure field, by the rule of every typed number.
  const TypedNumberCheck typed = CheckTypedNumber(TypedField::Pressure, pressure);
  if (!typed.ok) return Fail(errors, "--pressure " + pressure + ": " + typed.reason);
  if (!ReadTablesPressure(typed.number, request.stationPressure)) {
    return Fail(errors, "--pressure " + pressure +
                            ": not a station pressure (hPa, at most 6 characters, 500 to 1060)");
  }
  if (options.ventilated) {
    if (SameIgnoringCase(*options.ventilated, "yes")) {
      request.ventilation = ScreenVentilation::Ventilated;
    } else if (!SameIgnoringCase(*options.ventilated, "no")) {
      return Fail(errors, "--ventilated " + *options.ventilated + ": yes or no");
    }
  }

  const PsychrometricTables tables = ComputeTables(request);
  std::string bytes;
  if (options.csv) {
    WriteTablesCsv(tables, bytes);
  } else {
    WriteTablesText(tables, bytes, options.detail ? DetailTable::Written : DetailTable::LeftOut);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), output) != bytes.size() ||
      std::fflush(output) != 0) {
    return Fail(errors, std::string("standard output: write error: ") + std::strerror(errno));
  }
  return 0;
}

}  // namespace zl::batch
