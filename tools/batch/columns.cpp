#include "columns.h"

#include <algorithm>
#include <initializer_list>

#include "observed_at.h"
#include "fields/fields.h"
#include "fields/windows_1256.h"
#include "observation/field_rules.h"

namespace zl::batch {

namespace {

// A column of a typed field: name, unit, meaning and width from the core's tables.
constexpr InputColumnInfo Typed(TypedField field, bool station, bool rangeInHelp = false) {
  const ShownFieldInfo& info = InfoOf(ShownOf(field));
  return {info.name, true, field, LayoutWidth(RuleOf(field).readLayout), station, false,
          rangeInHelp, info.unit, info.meaning};
}

constexpr InputColumnInfo Mode(std::string_view name, bool optional, std::string_view unit,
                               std::string_view meaning) {
  return {name, false, TypedField::Location, 0, false, optional, false, unit, meaning};
}

constexpr std::array<InputColumnInfo, kInputColumnCount> kInputs = {{
    Typed(TypedField::Location, true),
    Typed(TypedField::Elevation, true, true),
    Typed(TypedField::LatitudeDegrees, true, true),
    Typed(TypedField::LatitudeMinutes, true),
    Typed(TypedField::LongitudeDegrees, true, true),
    Typed(TypedField::LongitudeMinutes, true),
    Typed(TypedField::PreviousTemperature, false),
    Typed(TypedField::DryBulb, false),
    Mode("humidity_element", false, "-", "T_w, RH or T_dew: what humidity holds"),
    Typed(TypedField::Humidity, false),
    Mode("barometer_mode", false, "-", "B_t (barometer reading), QFE or None"),
    Typed(TypedField::BarometerTemperature, false),
    Typed(TypedField::Pressure, false),
    Mode("ventilated", false, "-", "yes or no: the screen is ventilated"),
    Mode("observed_at", true, "ISO 8601", "optional; 2004-11-22T14:05:33+03:30"),
}};

constexpr std::array<HumidityColumnInfo, kHumidityColumnCount> kHumidityColumns = {{
    {"dew_point", "C", HumidityQuantity::DewPoint, "dew point, in every mode"},
    {"wet_bulb", "C", HumidityQuantity::WetBulb, "wet bulb, in every mode"},
    {"relative_humidity", "%", HumidityQuantity::RelativeHumidity,
     "relative humidity, in every mode"},
}};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// ASCII letters folded to lower case; every other byte as it is (what tolower does in
// the "C" locale, which the program keeps, without a call per character).
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// A text of the input between quotes, as a message shows it: a control character
// (a NUL byte, a line end, ...) as \xHH, since it would not show, or would cut the
// message short or split its line.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xFU];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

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
std::span<const HumidityColumnInfo, kHumidityColumnCount> HumidityColumns() {
  return kHumidityColumns;
}

ShownField HoldingText(const ObservationResult& result, HumidityQuantity quantity) {
  if (result.otherHumidity1 == quantity) return ShownField::OtherHumidity1;
  if (result.otherHumidity2 == quantity) return ShownField::OtherHumidity2;
  return ShownField::Humidity;
}

namespace {

constexpr std::array<bool, kInputColumnCount> kNumberColumns = [] {
  std::array<bool, kInputColumnCount> number{};
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    const InputColumnInfo& info = kInputs[index];
    number[index] = info.typed && RuleOf(info.field).readLayout.front() != 'A';
  }
  return number;
}();

}  // namespace

bool IsNumberColumn(std::size_t inputColumn) { return kNumberColumns[inputColumn]; }

std::string_view SeparatorName(char separator) {
  switch (separator) {
    case ',': return "comma";
    case ';': return "semicolon";
    case '\t': return "tab";
    default: return "separator";
  }
}

std::optional<char> DetectSeparator(std::string_view headerLine) {
  std::optional<char> best;
  std::size_t bestKnown = 0;
  for (const char separator : {',', ';', '\t'}) {
    std::size_t known = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= headerLine.size(); ++at) {
      const char c = at < headerLine.size() ? headerLine[at] : separator;
      if (c == '"') quoted = !quoted;
      if (c != separator || (quoted && at < headerLine.size())) continue;
      std::string_view name = TrimBlanks(headerLine.substr(start, at - start));
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = TrimBlanks(name.substr(1, name.size() - 2));
      }
      start = at + 1;
      known += static_cast<std::size_t>(
          std::any_of(kInputs.begin(), kInputs.end(),
                      [name](const auto& info) { return EqualsIgnoringCase(info.name, name); }));
    }
    if (known > bestKnown) {
      bestKnown = known;
      best = separator;
    }
  }
  return best;
}

void NoteDecimalMarks(const CsvRecord& record, const HeaderMap& header, DecimalMarks& marks) {
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    const long at = header.position[index];
    if (at < 0 || !IsNumberColumn(index)) continue;
    const std::string_view cell = record.Field(static_cast<std::size_t>(at));
    const bool point = cell.find('.') != std::string_view::npos;
    const bool comma = cell.find(',') != std::string_view::npos;
    if (point == comma) continue;
    long& first = point ? marks.firstPoint : marks.firstComma;
    if (first == 0) first = record.startLine;
  }
}

std::span<const OutputColumnInfo, kOutputColumnCount> OutputColumns() {
  return std::span<const OutputColumnInfo, kOutputColumnCount>(kShownFields.data() + kFirstResult,
                                                               kOutputColumnCount);
}
const InputColumnInfo& Info(InputColumn column) {
  return kInputs[static_cast<std::size_t>(column)];
}

namespace {

// A value as the field shows it, without the blanks around it.
std::string Shown(std::string_view notation, float value) {
  std::string text(LayoutWidth(notation), ' ');
  WriteFields(std::span<char>(text), ParseLayout(notation), {value});
  return std::string(TrimBlanks(text));
}

}  // namespace

std::string RangeText(TypedField field) {
  const FieldRule& rule = RuleOf(field);
  if (rule.range == RangeOf::DegreesAndMinutes) {
    // Counted in minutes of angle, so that the first accepted value after 25°59′ is 26°00′.
    const auto bound = [](float ddmm, bool open, int inward) {
      const int whole = static_cast<int>(ddmm);
      int minutes = (whole / 100) * 60 + whole % 100 + (open ? inward : 0);
      const std::string degrees = std::to_string(minutes / 60);
      minutes %= 60;
      return Concat({degrees, minutes < 10 ? " 0" : " ", std::to_string(minutes), "'"});
    };
    return Concat({bound(rule.low, rule.lowOpen, 1), " to ", bound(rule.high, rule.highOpen, -1)});
  }
  if (rule.range != RangeOf::Value) return {};
  // The last shown values inside an open range lie one step of the display inside it.
  float step = 1.0F;
  for (int decimal = 0; decimal < LayoutDecimals(rule.displayLayout); ++decimal) step /= 10.0F;
  const float low = rule.lowOpen ? rule.low + step : rule.low;
  const float high = rule.highOpen ? rule.high - step : rule.high;
  return Concat({Shown(rule.displayLayout, low), " to ", Shown(rule.displayLayout, high)});
}

void AssignUtf8(std::string& out, std::string_view text1256) {
  if (std::all_of(text1256.begin(), text1256.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out.assign(text1256);
  } else {
    out = Utf8From1256(text1256);
  }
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

namespace {

// A cell with the decimal mark `mark` in a file whose numbers have the other one (a
// pipe, whose marks are known from its first rows only).
std::string OtherMarkProblem(std::string_view cell, char mark, const DecimalMarks& marks) {
  const bool comma = mark == ',';
  std::string meant(cell);
  std::replace(meant.begin(), meant.end(), mark, comma ? '.' : ',');
  const long first = comma ? marks.firstPoint : marks.firstComma;
  return Concat({Quoted(cell), comma ? " has a decimal comma" : " has a decimal point",
                 ", where the file's numbers have ", comma ? "decimal points" : "decimal commas",
                 " (the first at line ", Number(static_cast<std::size_t>(first)), "): write ",
                 meant});
}

// A number cell's decimal mark, then the rule of every typed number; false with a
// problem when the cell is refused. A decimal comma of a semicolon- or tab-separated
// file reaches the window as a point (row.text then points into row.converted).
bool ReadNumberCell(std::size_t index, const HeaderMap& header, BatchRow& row,
                    std::vector<RowProblem>& problems) {
  const char separator = header.separator;
  const InputColumnInfo& info = kInputs[index];
  const std::string_view cell = row.text[index];
  std::size_t commas = 0;
  for (const char c : cell) {
    // A cell of more than ASCII is no number; it is refused for its characters below,
    // or by the core, counted as the window counts them.
    if (static_cast<unsigned char>(c) >= 0x80) return true;
    commas += c == ',' ? 1U : 0U;
  }
  const auto refuse = [&](std::string what) {
    problems.push_back({std::string(info.name), std::move(what)});
    return false;
  };
  if (commas > 0) {
    if (cell.find('.') != std::string_view::npos) {
      return refuse(Concat({Quoted(cell), " holds both a decimal comma and a decimal point: "
                                          "write the number with one mark"}));
    }
    if (separator == ',') {
      const TypedNumberCheck check = CheckTypedNumber(info.field, cell);
      return refuse(Concat(
          {Quoted(cell), " has a decimal comma, which a comma-separated file cannot hold: ",
           check.suggestion.empty() ? std::string_view("write it with a decimal point")
                                    : std::string_view(Concat({"write ", check.suggestion})),
           ", or save the file separated by semicolons"}));
    }
    if (header.marks.First() == '.') return refuse(OtherMarkProblem(cell, ',', header.marks));
    if (commas > 1) {
      return refuse(Concat({Quoted(cell), " holds ", Number(commas),
                            " decimal commas: write the number with one"}));
    }
    row.converted[index].assign(cell);
    std::replace(row.converted[index].begin(), row.converted[index].end(), ',', '.');
    row.text[index] = row.converted[index];
  } else if (separator != ',' && header.marks.First() == ',' &&
             cell.find('.') != std::string_view::npos) {
    return refuse(OtherMarkProblem(cell, '.', header.marks));
  }
  TypedNumberCheck check = CheckTypedNumber(info.field, row.text[index]);
  if (!check.ok) return refuse(std::move(check.reason));
  return true;
}

}  // namespace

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
    row.given[index] = row.text[index];
    if (IsNumberColumn(index) && !ReadNumberCell(index, header, row, problems)) {
      continue;
    }
    const std::string_view text = row.text[index];
    // Printable ASCII throughout, the common case, in one test per byte: nothing to
    // refuse and nothing to convert.
    if (std::all_of(text.begin(), text.end(), [](char c) {
          return static_cast<unsigned char>(static_cast<unsigned char>(c) - 0x20U) < 0x5FU;
        })) {
      continue;
    }
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u < 0x20 || u == 0x7F;
    });
    if (control) {
      problems.push_back({std::string(kInputs[index].name),
                          "holds a control character (tab, line end, ...), which no window "
                          "field can hold"});
    }
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      continue;  // ASCII: the same bytes in the code page
    }
    Text1256 bytes = Utf8To1256(text, Yeh::AsArabic);
    if (!bytes.ok()) {
      const std::string position = Number(bytes.firstFailure + 1);
      problems.push_back(
          {std::string(kInputs[index].name),
           bytes.firstCharacter
               ? Concat({"character ", position, " is ", CodePointName(*bytes.firstCharacter),
                         ", which Windows-1256, the code page of the window's texts, lacks"})
               : Concat({"character ", position, " is not UTF-8; save the file as UTF-8"})});
      continue;
    }
    row.converted[index] = std::move(bytes.bytes);
    row.text[index] = row.converted[index];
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

void WriteOutputHeader(CsvWriter& writer, bool codes) {
  for (const InputColumnInfo& info : kInputs) WriteCsvField(writer, info.name);
  for (const OutputColumnInfo& info : OutputColumns()) {
    WriteCsvField(writer, info.name);
    if (info.field != kHumidityColumnsAfter) continue;
    for (const HumidityColumnInfo& humidity : kHumidityColumns) WriteCsvField(writer, humidity.name);
  }
  WriteCsvField(writer, InfoOf(ShownField::MessageLine).name);
  if (codes) {
    for (const CodeColumnInfo& info : kCodeColumns) WriteCsvField(writer, info.name);
  }
  EndCsvRecord(writer);
}

}  // namespace zl::batch
