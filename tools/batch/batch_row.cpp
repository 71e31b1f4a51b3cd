#include "batch_row.h"

#include "observation/report_archive.h"

#include "fields/fixed_text.h"
#include "observation/observation_texts.h"
#include "shell/system_clock.h"

namespace zl::batch {

namespace {

// A fresh window leaves the barometer temperature disabled outside mode B_t and the
// pressure reading disabled in mode None: they take no typing.
bool TakesTyping(TypedField field, BarometerMode mode) {
  switch (field) {
    case TypedField::BarometerTemperature: return mode == BarometerMode::B_t;
    case TypedField::Pressure: return mode != BarometerMode::None;
    default: return true;
  }
}

// The station fields of a fresh window: the station file's texts, else empty.
std::string_view StationText(const RowSetup& setup, TypedField field) {
  if (!setup.station) return {};
  const StationRecord& station = *setup.station;
  switch (field) {
    case TypedField::Location: return station.nameText.view();
    case TypedField::Elevation: return station.elevationText.view();
    case TypedField::LatitudeDegrees: return station.latitudeDegreesText.view();
    case TypedField::LatitudeMinutes: return station.latitudeMinutesText.view();
    case TypedField::LongitudeDegrees: return station.longitudeDegreesText.view();
    case TypedField::LongitudeMinutes: return station.longitudeMinutesText.view();
    default: return {};
  }
}

// The captions of a fresh window after the observer's mode clicks; the report holds them.
SavedCaptions MakeCaptions(HumidityElement element, BarometerMode mode, bool ventilated,
                           bool report) {
  SavedCaptions captions;
  captions.ventilationCaption = ventilated ? kVentilatedCaption : kNotVentilatedCaption;
  captions.tablesCaption = kDiscardTablesCaption;
  captions.reportCaption = report ? kSaveReportCaption : kDiscardReportCaption;
  captions.humidityLabel = HumidityLabelOf(element);
  captions.barometerLabel = BarometerLabelOf(mode);
  return captions;
}

// The same, made once for each of the 36 combinations of the modes.
const SavedCaptions& CaptionsOf(const BatchRow& row, bool report) {
  static const std::array<SavedCaptions, 36> captions = [] {
    std::array<SavedCaptions, 36> made;
    for (std::size_t index = 0; index < made.size(); ++index) {
      made[index] = MakeCaptions(static_cast<HumidityElement>(index / 12),
                                 static_cast<BarometerMode>(index / 4 % 3), index / 2 % 2 == 1,
                                 index % 2 == 1);
    }
    return made;
  }();
  const auto element = static_cast<std::size_t>(row.element);
  const auto mode = static_cast<std::size_t>(row.mode);
  return captions[element * 12 + mode * 4 + (row.ventilated ? 2U : 0U) + (report ? 1U : 0U)];
}

ClockInstant RowInstant(const BatchRow& row, RowClock& clock) {
  if (row.observedAtGiven) return row.observedAt;
  const std::time_t now = std::time(nullptr);
  if (now != clock.second) {
    clock.second = now;
    clock.instant = ClockInstantFromTime(now);
  }
  return clock.instant;
}

// The text of a field as the output has it: a Windows-1256 text as UTF-8, held in
// `storage` when it is more than ASCII.
std::string_view Utf8Text(std::string_view text1256, std::string& storage) {
  for (const char c : text1256) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      AssignUtf8(storage, text1256);
      return storage;
    }
  }
  return text1256;
}

// A number the run showed, without its trailing blanks.
void PutShownNumber(CsvRecordOut& out, const ShownText& number) {
  static_assert(sizeof number.chars == kShortNumberBytes);
  PutCsvShortNumber(out, number.chars, WithoutTrailingBlanks(number.text()).size());
}

// A result as written: a value not available (all asterisks) as `notAvailable`.
void PutResult(CsvRecordOut& out, const ShownText& result, std::string_view notAvailable) {
  const std::string_view text = result.text();
  if (!text.empty() && text.front() == '*' &&
      WithoutTrailingBlanks(text).find_first_not_of('*') == std::string_view::npos) {
    PutCsvField(out, notAvailable);
  } else {
    PutShownNumber(out, result);
  }
}

// The input columns of the output: each a text, or a number the run showed (in its
// display layout, which holds no character that needs quotes).
struct InputTexts {
  std::array<std::string_view, kInputColumnCount> texts{};
  std::array<const ShownText*, kInputColumnCount> numbers{};
  bool asGiven = false;  // the texts are the cells' bytes as the file has them
};

// The fields of the output record before the message: the input columns, then the
// results and the humidity columns of `shown` (an accepted row's), or empty ones.
void WriteHead(const RowSetup& setup, const InputTexts& inputs, const ObservationResult* shown,
               RowResult& result, RowsOutput& output) {
  // A number takes its separator and the short number's whole block, or the text of
  // a value not available; every other field its text at most doubled and quoted.
  constexpr std::size_t kNumbers = kOutputColumnCount + kHumidityColumnCount + kInputColumnCount;
  const std::size_t mostNumber =
      std::max(1U + kShortNumberBytes, MostCsvFieldBytes(setup.notAvailable.size()));
  std::size_t most = output.headsUsed + kNumbers * mostNumber;
  for (const std::string_view input : inputs.texts) most += MostCsvFieldBytes(input.size());
  if (output.heads.size() < most) output.heads.resize(std::max(most, 2 * output.heads.size()));
  CsvRecordOut out = CsvFieldsAt(output.heads.data() + output.headsUsed, setup.separator,
                                 setup.decimalMark);
  for (std::size_t index = 0; index < kInputColumnCount; ++index) {
    if (inputs.numbers[index] != nullptr) {
      PutShownNumber(out, *inputs.numbers[index]);
    } else if (IsNumberColumn(index) && !inputs.asGiven) {
      PutCsvNumber(out, inputs.texts[index]);
    } else {
      PutCsvField(out, inputs.texts[index]);
    }
  }
  const std::span<const OutputColumnInfo, kOutputColumnCount> outputs = OutputColumns();
  const std::span<const HumidityColumnInfo, kHumidityColumnCount> humidities = HumidityColumns();
  for (std::size_t index = 0; index < kOutputColumnCount; ++index) {
    const ShownField field = outputs[index].field;
    if (shown != nullptr && (*shown)[field].shown) {
      PutResult(out, (*shown)[field], setup.notAvailable);
    } else {
      PutCsvField(out, {});
    }
    if (field != kHumidityColumnsAfter) continue;
    // The same texts again, by the quantity they hold rather than by field.
    for (const HumidityColumnInfo& humidity : humidities) {
      const ShownText* text =
          shown != nullptr ? &(*shown)[HoldingText(*shown, humidity.quantity)] : nullptr;
      if (text != nullptr && text->shown) {
        PutResult(out, *text, setup.notAvailable);
      } else {
        PutCsvField(out, {});
      }
    }
  }
  result.headStart = output.headsUsed;
  result.headSize = static_cast<std::size_t>(out.p - out.start);
  output.headsUsed += result.headSize;
}

// Whether the report file already held `report` (a whole report of the same
// station and time) when the run started with --resume.
bool IsReportPresent(const RowSetup& setup, std::string_view report) {
  if (setup.reportsPresent == nullptr || setup.reportsPresent->empty()) return false;
  std::string_view lines[31];
  std::size_t count = 0;
  for (std::size_t start = 0; start < report.size() && count < 31; ++count) {
    const std::size_t end = report.find("\r\n", start);
    if (end == std::string_view::npos) return false;
    lines[count] = report.substr(start, end - start);
    start = end + 2;
  }
  if (count != 31) return false;
  const std::optional<ReportKey> key = KeyOfReport(lines);
  return key && setup.reportsPresent->contains(*key);
}

}  // namespace

void ProcessRow(const RowSetup& setup, const BatchRow& row, RowWorkspace& work,
                RowResult& result, RowsOutput& output) {
  const bool report = setup.Report();
  const std::array<InputColumnInfo, kInputColumnCount>& inputs = InputColumns();
  ObservationRequest& request = work.request;
  ObservationOutcome& outcome = work.outcome;
  for (std::size_t column = 0; column < kInputColumnCount; ++column) {
    const InputColumnInfo& info = inputs[column];
    if (!info.typed) continue;
    const std::string_view cell = row.text[column];
    const bool typed = !cell.empty() && TakesTyping(info.field, row.mode);
    request.typed[static_cast<std::size_t>(info.field)] =
        typed ? cell : StationText(setup, info.field);
  }
  request.modes.humidity = row.element;
  request.modes.barometer = row.mode;
  request.modes.ventilation =
      row.ventilated ? ScreenVentilation::Ventilated : ScreenVentilation::NotVentilated;
  request.modes.saveReport = report;
  if (!work.stationSet) {
    request.records.station = setup.station.value_or(StationRecord());
    work.stationSet = true;
  }
  request.records.captions = CaptionsOf(row, report);
  request.clock = report ? RowInstant(row, work.clock) : ClockInstant{};

  ApplyObservation(request, outcome);

  result.accepted = outcome.Accepted();
  if (result.accepted) {
    result.message.clear();  // the message line of an accepted row is blank
  } else {
    result.message.assign(WithoutTrailingBlanks(outcome.message.view()));
  }
  result.reportFailed = false;
  result.reportWanted = outcome.reportWanted;
  result.reportPresent = outcome.reportWanted && IsReportPresent(setup, outcome.report);
  if (result.reportPresent) result.reportWanted = false;
  if (result.reportWanted) output.reports.append(outcome.report);

  // Each field shows the last text the run gave it, without its trailing blanks: they
  // never reach the screen. A field the run leaves alone keeps what was typed.
  const ObservationResult& shown = outcome.result;
  InputTexts inputTexts;
  for (std::size_t column = 0; column < kInputColumnCount; ++column) {
    std::string_view& text = inputTexts.texts[column];
    switch (static_cast<InputColumn>(column)) {
      case InputColumn::HumidityElement: text = ElementName(row.element); continue;
      case InputColumn::BarometerMode: text = ModeName(row.mode); continue;
      case InputColumn::Ventilated: text = row.ventilated ? "yes" : "no"; continue;
      case InputColumn::ObservedAt: text = row.given[column]; continue;
      default: break;
    }
    const TypedField field = inputs[column].field;
    const ShownText& written = shown[ShownOf(field)];
    if (written.shown && IsNumberColumn(column)) {
      inputTexts.numbers[column] = &written;
      text = WithoutTrailingBlanks(written.text());
      continue;
    }
    const std::string_view typed = request.typed[static_cast<std::size_t>(field)];
    text = Utf8Text(WithoutTrailingBlanks(written.shown ? written.text() : typed),
                    work.utf8[column]);
  }
  if (!setup.pressuresOnly) {
    WriteHead(setup, inputTexts, result.accepted ? &shown : nullptr, result, output);
  }

  result.coded = setup.codes && result.accepted;
  if (setup.t12History != nullptr) {
    std::string_view dryBulb = inputTexts.texts[static_cast<std::size_t>(InputColumn::DryBulb)];
    while (!dryBulb.empty() && dryBulb.front() == ' ') dryBulb.remove_prefix(1);
    result.dryBulbText.assign(dryBulb);
  }
  if (result.coded) {
    if (!setup.pressuresOnly) {
      result.codes = MakeCodedGroups(shown, CodedValuesOf(outcome.records), setup.stationCodes,
                                     std::nullopt);
      // The synop column begins with section 0 when the station has an index.
      const std::string header = MessageHeader(
          setup.stationCodes,
          row.observedAtGiven ? std::optional<ClockReading>(row.observedAt.utc) : std::nullopt);
      if (!header.empty()) result.codes.synop.insert(0, header + " ");
    }
    // Without a barometer the QFE is computed, no measured pressure for a tendency.
    result.qfeTenths.reset();
    if (row.mode != BarometerMode::None) result.qfeTenths = ShownQfeTenths(shown);
  }
  if (result.coded || (setup.t12History != nullptr && result.accepted)) {
    result.utcMinute.reset();
    if (row.observedAtGiven) result.utcMinute = UtcMinuteOf(row.observedAt.utc);
    // The station as its name and place are written.
    result.stationKey.clear();
    for (std::size_t column = 0; column <= static_cast<std::size_t>(InputColumn::LongitudeMinutes);
         ++column) {
      result.stationKey += inputTexts.texts[column];
      result.stationKey += '\x1f';
    }
  }
}

void FillMalformed(const RowSetup& setup, const BatchRow& row, std::string message,
                   RowResult& result, RowsOutput& output) {
  InputTexts given;
  given.texts = row.given;
  given.asGiven = true;
  WriteHead(setup, given, nullptr, result, output);
  result.message = std::move(message);
  result.accepted = false;
  result.reportFailed = false;
  result.reportWanted = false;
  result.coded = false;
}

void MarkReportFailed(const RowSetup& setup, RowResult& result) {
  // The results stay; the message is the window's.
  result.accepted = false;
  result.reportFailed = true;
  result.message.assign(WithoutTrailingBlanks(
      ObservationMessage(ReportWriteFailureMessage(setup.reportPath)).view()));
}

}  // namespace zl::batch
