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
SavedCaptions CaptionsOf(const BatchRow& row, bool report) {
  SavedCaptions captions;
  captions.ventilationCaption = row.ventilated ? kVentilatedCaption : kNotVentilatedCaption;
  captions.tablesCaption = kDiscardTablesCaption;
  captions.reportCaption = report ? kSaveReportCaption : kDiscardReportCaption;
  captions.humidityLabel = HumidityLabelOf(row.element);
  captions.barometerLabel = BarometerLabelOf(row.mode);
  return captions;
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

void ProcessRow(const RowSetup& setup, const BatchRow& row, RowClock& clock,
                ObservationOutcome& outcome, RowResult& result) {
  const bool report = setup.Report();
  const std::array<InputColumnInfo, kInputColumnCount>& inputs = InputColumns();
  const std::span<const OutputColumnInfo, kOutputColumnCount> outputs = OutputColumns();
  ObservationRequest request;
  request.showDateTime = false;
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
  if (setup.station) request.records.station = *setup.station;
  request.records.captions = CaptionsOf(row, report);
  if (report) request.clock = RowInstant(row, clock);

  ApplyObservation(request, outcome);

  result.accepted = outcome.Accepted();
  if (result.accepted) {
    result.message.clear();  // the message line of an accepted row is blank
  } else {
    result.message.assign(WithoutTrailingBlanks(outcome.message.view()));
  }
  result.reportFailed = false;
  result.reportWanted = outcome.reportWanted;
  result.reportComposed = outcome.reportComposed;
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
  for (std::size_t index = 0; index < kOutputColumnCount; ++index) {
    const ShownText& written = shown[outputs[index].field];
    std::string& text = result.outputs[index];
    if (result.accepted && written.shown) {
      text.assign(WithoutTrailingBlanks(written.text()));
    } else {
      text.clear();
    }
  }
  // The same texts again, by the quantity they hold rather than by field.
  const std::span<const HumidityColumnInfo, kHumidityColumnCount> humidities = HumidityColumns();
  for (std::size_t index = 0; index < kHumidityColumnCount; ++index) {
    const ShownText& written = shown[HoldingText(shown, humidities[index].quantity)];
    std::string& text = result.humidities[index];
    if (result.accepted && written.shown) {
      text.assign(WithoutTrailingBlanks(written.text()));
    } else {
      text.clear();
    }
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
