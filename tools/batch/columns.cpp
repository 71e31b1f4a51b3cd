#include "columns.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "observed_at.h"
#include "resources/control_ids.h"

namespace zl::batch {

namespace {

constexpr std::array<InputColumnInfo, kInputColumnCount> kInputs = {{
    {"location", IDC_LOCATION, 24, true, false, "text", "station name"},
    {"elevation", IDC_ELEVATION, 6, true, false, "m", "station elevation, -99.9 to 5999.9"},
    {"lat_deg", IDC_LATITUDE_DEGREES, 2, true, false, "deg N", "latitude, 25 04' to 39 46'"},
    {"lat_min", IDC_LATITUDE_MINUTES, 2, true, false, "min", "latitude minutes"},
    {"lon_deg", IDC_LONGITUDE_DEGREES, 2, true, false, "deg E", "longitude, 44 06' to 63 17'"},
    {"lon_min", IDC_LONGITUDE_MINUTES, 2, true, false, "min", "longitude minutes"},
    {"t12", IDC_T_12H_PREVIOUS, 5, false, false, "C", "temperature 12 h earlier; may be empty"},
    {"dry_bulb", IDC_DRY_BULB, 5, false, false, "C", "dry-bulb temperature"},
    {"humidity_element", 0, 0, false, false, "-", "T_w, RH or T_dew: what humidity holds"},
    {"humidity", IDC_HUMIDITY_VALUE, 5, false, false, "C or %",
     "wet bulb C, rel. humidity %, dew point C"},
    {"barometer_mode", 0, 0, false, false, "-", "B_t (barometer reading), QFE or None"},
    {"barometer_temperature", IDC_BAROMETER_TEMPERATURE, 4, false, false, "C",
     "barometer's thermometer; mode B_t only"},
    {"pressure", IDC_PRESSURE_READING, 6, false, false, "hPa",
     "barometer reading (B_t) or QFE (QFE)"},
    {"ventilated", 0, 0, false, false, "-", "yes or no: the screen is ventilated"},
    {"observed_at", 0, 0, false, true, "ISO 8601", "optional; 2004-11-22T14:05:33+03:30"},
}};

constexpr std::array<OutputColumnInfo, kOutputColumnCount> kOutputs = {{
    {"barometer_correction", IDC_BAROMETER_CORRECTION, "hPa", "barometer correction (B_t)"},
    {"station_pressure", IDC_STATION_PRESSURE, "hPa", "QFE (B_t), computed QFE (None)"},
    {"qnh_hpa", IDC_QNH_HPA, "hPa", "QNH"},
    {"qnh_inhg", IDC_QNH_INHG, "in Hg", "QNH in inches of mercury"},
    {"qff", IDC_QFF, "hPa", "QFF"},
    {"h850_sgpm", IDC_H850_SGPM, "sgpm", "850 hPa height, geopotential metres"},
    {"h850_metres", IDC_H850_METRES, "m", "850 hPa height, metres"},
    {"other_humidity_1", IDC_OTHER_HUMIDITY_1, "C", "dew point; wet bulb for T_dew"},
    {"vapour_pressure", IDC_VAPOUR_PRESSURE, "hPa", "actual vapour pressure"},
    {"other_humidity_2", IDC_OTHER_HUMIDITY_2, "% or C", "relative humidity; wet bulb for RH"},
    {"specific_humidity", IDC_SPECIFIC_HUMIDITY, "g/kg", "specific humidity"},
    {"absolute_humidity", IDC_ABSOLUTE_HUMIDITY, "g/m^3", "absolute humidity"},
    {"mixing_ratio", IDC_MIXING_RATIO, "g/kg", "mixing ratio"},
    {"virtual_temperature", IDC_VIRTUAL_TEMPERATURE, "C", "virtual temperature"},
    {"air_density", IDC_AIR_DENSITY, "kg/m^3", "density of moist air"},
    {"dew_point_depression", IDC_DEW_POINT_DEPRESSION, "C", "dew-point depression"},
    {"frost_point", IDC_FROST_POINT, "C", "frost point (dry bulb at or below 0 C)"},
    {"saturation_deficit", IDC_SATURATION_DEFICIT, "hPa", "saturation deficit"},
    {"gravity", IDC_GRAVITY, "cm/s^2", "acceleration of gravity"},
}};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Quoted(std::string_view text) { return Concat({"\"", text, "\""}); }

std::string Number(std::size_t value) { return std::to_string(value); }

}  // namespace

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (const std::string_view part : parts) out.append(part);
  return out;
}

const std::array<InputColumnInfo, kInputColumnCount>& InputColumns() { return kInputs; }
const std::array<OutputColumnInfo, kOutputColumnCount>& OutputColumns() { return kOutputs; }
const InputColumnInfo& Info(InputColumn column) {
  return kInputs[static_cast<std::size_t>(column)];
}

std::string_view ElementName(HumidityElement element) {
  switch (element) {
    case HumidityElement::T_w: return "T_w";
    case HumidityElement::RH: return "RH";
    case HumidityElement::T_dew: return "T_dew";
  }
  return "T_w";
}

std::string_view ModeName(BarometerMode mode) {
  switch (mode) {
    case BarometerMode::B_t: return "B_t";
    case BarometerMode::QFE: return "QFE";
    case BarometerMode::None: return "None";
  }
  return "B_t";
}

HeaderMap ReadHeader(const CsvRecord& header, bool stationFileGiven,
                     std::vector<std::string>& problems) {
  HeaderMap map;
  map.position.fill(-1);
  map.columnCount = header.fieldCount;
  if (header.problem.kind != CsvProblemKind::None) {
    problems.push_back(Concat({"column ", Number(header.problem.fieldIndex + 1), ": ",
                               DescribeCsvProblem(header.problem.kind)}));
  }
  if (header.fieldCount > header.StoredCount()) {
    problems.push_back(Concat({"more than ", Number(CsvReader::kMaxFields), " columns"}));
  }
  for (std::size_t i = 0; i < header.StoredCount(); ++i) {
    const std::string_view name = TrimBlanks(header.Field(i));
    const auto known = std::find_if(kInputs.begin(), kInputs.end(), [name](const auto& info) {
      return EqualsIgnoringCase(info.name, name);
    });
    if (known == kInputs.end()) {
      problems.push_back(Concat({"column ", Number(i + 1), " ", Quoted(name), ": unknown column"}));
      continue;
    }
    const auto index = static_cast<std::size_t>(known - kInputs.begin());
    if (map.position[index] >= 0) {
      problems.push_back(Concat({"column ", Number(i + 1), " ", Quoted(known->name),
                                 ": given twice (first as column ",
                                 Number(static_cast<std::size_t>(map.position[index]) + 1),
                                 ")"}));
      continue;
    }
    map.position[index] = static_cast<long>(i);
  }
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    const InputColumnInfo& info = kInputs[index];
    if (map.position[index] >= 0 || info.optional || (info.station && stationFileGiven)) continue;
    problems.push_back(Concat({"column ", Quoted(info.name), ": missing",
                               info.station ? " (or give --station FILE)" : ""}));
  }
  return map;
}

void ReadRow(const CsvRecord& record, const HeaderMap& header, BatchRow& row,
             std::vector<RowProblem>& problems) {
  const auto columnName = [&header](std::size_t field) -> std::string {
    for (std::size_t index = 0; index < kInputColumnCount; ++index) {
      if (header.position[index] == static_cast<long>(field)) {
        return std::string(kInputs[index].name);
      }
    }
    return Concat({"#", Number(field + 1)});
  };
  if (record.problem.kind != CsvProblemKind::None) {
    problems.push_back({columnName(record.problem.fieldIndex),
                        std::string(DescribeCsvProblem(record.problem.kind))});
  }
  if (record.fieldCount < header.columnCount) {
    problems.push_back({columnName(record.fieldCount),
                        Concat({"missing: the row has ", Number(record.fieldCount),
                                " fields where the header has ", Number(header.columnCount)})});
  } else if (record.fieldCount > header.columnCount) {
    problems.push_back({Concat({"#", Number(header.columnCount + 1)}),
                        Concat({"extra: the row has ", Number(record.fieldCount),
                                " fields where the header has ", Number(header.columnCount)})});
  }
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    const long at = header.position[index];
    row.text[index] = at >= 0 ? record.Field(static_cast<std::size_t>(at)) : std::string_view{};
    const std::string_view text = row.text[index];
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u < 0x20 || u == 0x7F;
    });
    if (control) {
      problems.push_back({std::string(kInputs[index].name),
                          "holds a control character (tab, line end, ...), which no window "
                          "field can hold"});
    }
  }

  // A column the row does not reach has been reported as missing already.
  const auto present = [&header, &record](InputColumn column) {
    const long at = header.position[static_cast<std::size_t>(column)];
    return at >= 0 && static_cast<std::size_t>(at) < record.fieldCount;
  };
  const auto modeText = [&row](InputColumn column) {
    return TrimBlanks(row.text[static_cast<std::size_t>(column)]);
  };
  const std::string_view element = modeText(InputColumn::HumidityElement);
  row.element = HumidityElement::T_w;
  if (EqualsIgnoringCase(element, "T_w")) {
    row.element = HumidityElement::T_w;
  } else if (EqualsIgnoringCase(element, "RH")) {
    row.element = HumidityElement::RH;
  } else if (EqualsIgnoringCase(element, "T_dew")) {
    row.element = HumidityElement::T_dew;
  } else if (present(InputColumn::HumidityElement)) {
    problems.push_back(
        {"humidity_element", Concat({"unknown element ", Quoted(element), " (T_w, RH or T_dew)"})});
  }
  const std::string_view mode = modeText(InputColumn::BarometerMode);
  row.mode = BarometerMode::B_t;
  if (EqualsIgnoringCase(mode, "B_t")) {
    row.mode = BarometerMode::B_t;
  } else if (EqualsIgnoringCase(mode, "QFE")) {
    row.mode = BarometerMode::QFE;
  } else if (EqualsIgnoringCase(mode, "None")) {
    row.mode = BarometerMode::None;
  } else if (present(InputColumn::BarometerMode)) {
    problems.push_back(
        {"barometer_mode", Concat({"unknown mode ", Quoted(mode), " (B_t, QFE or None)"})});
  }
  const std::string_view ventilated = modeText(InputColumn::Ventilated);
  row.ventilated = false;
  if (EqualsIgnoringCase(ventilated, "yes")) {
    row.ventilated = true;
  } else if (!EqualsIgnoringCase(ventilated, "no") && present(InputColumn::Ventilated)) {
    problems.push_back(
        {"ventilated", Concat({"unknown value ", Quoted(ventilated), " (yes or no)"})});
  }
  const std::string_view observedAt = modeText(InputColumn::ObservedAt);
  row.observedAtGiven = !observedAt.empty();
  if (row.observedAtGiven) {
    std::string why;
    if (!ParseObservedAt(observedAt, row.observedAt, why)) {
      row.observedAtGiven = false;
      problems.push_back({"observed_at", Concat({Quoted(observedAt), ": ", why})});
    }
  }
}

void WriteOutputHeader(CsvWriter& writer) {
  for (const InputColumnInfo& info : kInputs) WriteCsvField(writer, info.name);
  for (const OutputColumnInfo& info : kOutputs) WriteCsvField(writer, info.name);
  WriteCsvField(writer, "message");
  EndCsvRecord(writer);
}

}  // namespace zl::batch
