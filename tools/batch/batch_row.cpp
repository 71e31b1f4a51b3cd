#include "batch_row.h"

#include "fields/fixed_text.h"
#include "observation/observation_texts.h"
#include "shell/system_clock.h"

namespace zl::batch {

namespace {

// The typed field of each input column; kTypedFieldCount for the modes and observed_at.
std::array<std::size_t, kInputColumnCount> MakeTypedFieldOfColumn() {
  std::array<std::size_t, kInputColumnCount> fieldOf{};
  for (std::size_t column = 0; column < kInputColumnCount; ++column) {
    fieldOf[column] = kTypedFieldCount;
    for (std::size_t field = 0; field < kTypedFieldCount; ++field) {
      if (InputColumns()[column].controlId != 0 &&
          InputColumns()[column].controlId == kTypedFieldControls[field]) {
        fieldOf[column] = field;
      }
    }
  }
  return fieldOf;
}

const std::array<std::size_t, kInputColumnCount>& TypedFieldOfColumn() {
  static const std::array<std::size_t, kInputColumnCount> fieldOf = MakeTypedFieldOfColumn();
  return fieldOf;
}

// The input and output fields the batch reads back have ids from IDC_LOCATION to
// IDC_MESSAGE_LINE; a slot per id in that span.
constexpr int kFirstWrittenId = IDC_LOCATION;
constexpr std::size_t kWrittenIdSpan = IDC_MESSAGE_LINE - IDC_LOCATION + 1;

std::size_t WrittenSlot(int controlId) {
  return controlId >= kFirstWrittenId ? static_cast<std::size_t>(controlId - kFirstWrittenId)
                                      : kWrittenIdSpan;
}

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

// The captions of a fresh window after the observer's mode clicks.
SavedCaptions CaptionsOf(const BatchRow& row, bool report) {
  SavedCaptions captions;
  captions.ventilationCaption = row.ventilated ? kVentilatedCaption : kNotVentilatedCaption;
  captions.tablesCaption = kDiscardTablesCaption;
  captions.reportCaption = report ? kSaveReportCaption : kDiscardReportCaption;
  switch (row.element) {
    case HumidityElement::T_w: captions.humidityLabel = kWetBulbLabel; break;
    case HumidityElement::RH: captions.humidityLabel = kRelativeHumidityLabel; break;
    case HumidityElement::T_dew: captions.humidityLabel = kDewPointLabel; break;
  }
  switch (row.mode) {
    case BarometerMode::B_t: captions.barometerLabel = kBarometerLabel; break;
    case BarometerMode::QFE: captions.barometerLabel = kQfeLabel; break;
    case BarometerMode::None: captions.barometerLabel = kNoBarometerLabel; break;
  }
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
  const std::array<std::size_t, kInputColumnCount>& fieldOfColumn = TypedFieldOfColumn();
  ObservationRequest request;
  request.showDateTime = false;
  for (std::size_t column = 0; column < kInputColumnCount; ++column) {
    const std::size_t field = fieldOfColumn[column];
    if (field == kTypedFieldCount) continue;
    const std::string_view cell = row.text[column];
    const bool typed = !cell.empty() && TakesTyping(static_cast<TypedField>(field), row.mode);
    request.typed[field] = typed ? cell : StationText(setup, static_cast<TypedField>(field));
  }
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

  // Each field shows the last text written to it, found in one pass over the writes,
  // without its trailing blanks: they never reach the screen.
  std::array<const FieldWrite*, kWrittenIdSpan> lastWrite{};
  for (const FieldWrite& write : outcome.Writes()) {
    const std::size_t slot = WrittenSlot(write.controlId);
    if (slot < kWrittenIdSpan) lastWrite[slot] = &write;
  }

  for (std::size_t column = 0; column < kInputColumnCount; ++column) {
    std::string& shown = result.inputs[column];
    switch (static_cast<InputColumn>(column)) {
      case InputColumn::HumidityElement: shown.assign(ElementName(row.element)); continue;
      case InputColumn::BarometerMode: shown.assign(ModeName(row.mode)); continue;
      case InputColumn::Ventilated: shown.assign(row.ventilated ? "yes" : "no"); continue;
      case InputColumn::ObservedAt: shown.assign(row.text[column]); continue;
      default: break;
    }
    const std::size_t field = fieldOfColumn[column];
    const FieldWrite* written = lastWrite[WrittenSlot(kTypedFieldControls[field])];
    shown.assign(WithoutTrailingBlanks(written != nullptr ? written->text() : request.typed[field]));
  }
  for (std::size_t index = 0; index < kOutputColumnCount; ++index) {
    std::string& shown = result.outputs[index];
    const FieldWrite* written =
        result.accepted ? lastWrite[WrittenSlot(OutputColumns()[index].controlId)] : nullptr;
    if (written == nullptr) {
      shown.clear();
    } else {
      shown.assign(WithoutTrailingBlanks(written->text()));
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
