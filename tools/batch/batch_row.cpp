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

}  // namespace

void ProcessRow(const RowSetup& setup, const BatchRow& row, RowWorkspace& work,
                RowResult& result) {
  const bool report = setup.Report();
  const std::array<InputColumnInfo, kInputColumnCount>& inputs = InputColumns();
  const std::span<const OutputColumnInfo, kOutputColumnCount> outputs = OutputColumns();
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
  if (setup.station) {
    request.records.station = *setup.station;
  } else {
    request.records.station = StationRecord();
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
  result.report.swap(outcome.report);

  // Each field shows the last text the run gave it, without its trailing blanks: they
  // never reach the screen. A field the run leaves alone keeps what was typed.
  const ObservationResult& shown = outcome.result;
  for (std::size_t column = 0; column < kInputColumnCount; ++column) {
    std::string& text = result.inputs[column];
    switch (static_cast<InputColumn>(column)) {
      case InputColumn::HumidityElement: text.assign(ElementName(row.element)); continue;
      case InputColumn::BarometerMode: text.assign(ModeName(row.mode)); continue;
      case InputColumn::Ventilated: text.assign(row.ventilated ? "yes" : "no"); continue;
      case InputColumn::ObservedAt: text.assign(row.given[column]); continue;
      default: break;
    }
    const TypedField field = inputs[column].field;
    const ShownText& written = shown[ShownOf(field)];
    const std::string_view typed = request.typed[static_cast<std::size_t>(field)];
    AssignUtf8(text, WithoutTrailingBlanks(written.shown ? written.text() : typed));
  }
  result.coded = setup.codes && result.accepted;
  if (result.coded) {
    result.codes = MakeCodedGroups(shown, setup.station ? setup.station->codes : StationCodes{},
                                   std::nullopt);
    result.qfeTenths = ShownQfeTenths(shown);
    result.utcMinute.reset();
    if (row.observedAtGiven) result.utcMinute = UtcMinuteOf(row.observedAt.utc);
  }
  // An accepted row's results, without trailing blanks; nothing for a rejected row.
  const auto take = [&result](const ShownText& written, ShownText& text) {
    if (result.accepted && written.shown) {
      text = written;
      text.length = static_cast<std::uint8_t>(WithoutTrailingBlanks(written.text()).size());
    } else {
      text = ShownText();
    }
  };
  for (std::size_t index = 0; index < kOutputColumnCount; ++index) {
    take(shown[outputs[index].field], result.outputs[index]);
  }
  // The same texts again, by the quantity they hold rather than by field.
  const std::span<const HumidityColumnInfo, kHumidityColumnCount> humidities = HumidityColumns();
  for (std::size_t index = 0; index < kHumidityColumnCount; ++index) {
    take(shown[HoldingText(shown, humidities[index].quantity)], result.humidities[index]);
  }
}

void MarkReportFailed(const RowSetup& setup, RowResult& result) {
  // The results stay; the message is the window's.
  result.accepted = false;
  result.reportFailed = true;
  result.message.assign(WithoutTrailingBlanks(
      ObservationMessage(ReportWriteFailureMessage(setup.reportPath)).view()));
}

}  // namespace zl::batch
