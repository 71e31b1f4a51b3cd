// One "Apply" of the observation core over arbitrary texts in the eleven input
// fields, in every humidity element, barometer mode, ventilation and report mode,
// at any clock reading. Besides crashes and undefined behaviour it checks what an
// Apply promises: an accepted one names no failed field and a composed report is
// 31 CR LF lines; a rejected one names its field and its message; the same request
// gives the same outcome.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "observation/observation_core.h"
#include "observation/observation_texts.h"
#include "shell/system_clock.h"

namespace {

constexpr std::string_view kHumidityLabels[] = {zl::kWetBulbLabel, zl::kRelativeHumidityLabel,
                                                zl::kDewPointLabel};
constexpr std::string_view kBarometerLabels[] = {zl::kBarometerLabel, zl::kQfeLabel,
                                                 zl::kNoBarometerLabel};

std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  zl::ObservationRequest request;
  zl::SavedCaptions& captions = request.records.captions;
  captions.humidityLabel = kHumidityLabels[data.ConsumeIntegralInRange<int>(0, 2)];
  captions.barometerLabel = kBarometerLabels[data.ConsumeIntegralInRange<int>(0, 2)];
  captions.ventilationCaption =
      data.ConsumeBool() ? zl::kVentilatedCaption : zl::kNotVentilatedCaption;
  captions.reportCaption = data.ConsumeBool() ? zl::kSaveReportCaption : zl::kDiscardReportCaption;
  captions.tablesCaption =
      data.ConsumeBool() ? zl::kCreateTablesCaption : zl::kDiscardTablesCaption;
  request.modes = zl::ModesFrom(captions);
  request.showDateTime = data.ConsumeBool();
  // Any instant from 1970 to 2100, as the computer's clock may give it.
  request.clock = zl::ClockInstantFromTime(
      static_cast<std::time_t>(data.ConsumeIntegralInRange<std::int64_t>(0, 4102444800LL)));
  std::string texts[zl::kTypedFieldCount];
  for (std::size_t field = 0; field < zl::kTypedFieldCount; ++field) {
    texts[field] = data.ConsumeRandomLengthString(32);
    request.typed[field] = texts[field];
  }

  static zl::ObservationOutcome outcome;
  zl::ApplyObservation(request, outcome);
  const bool messageLineShown = outcome.result[zl::ShownField::MessageLine].shown;
  if (outcome.Accepted()) {
    if (!messageLineShown) std::abort();
    if (outcome.reportWanted != (captions.reportCaption == zl::kSaveReportCaption)) std::abort();
    if (outcome.reportWanted &&
        (CountLines(outcome.report) != 31 || outcome.report.size() < 2 ||
         outcome.report.substr(outcome.report.size() - 2) != "\r\n")) {
      std::abort();
    }
  } else if (messageLineShown || outcome.reportWanted) {
    std::abort();
  }

  static zl::ObservationOutcome again;
  zl::ApplyObservation(request, again);
  if (!(again.message == outcome.message) || again.report != outcome.report ||
      again.failedField != outcome.failedField) {
    std::abort();
  }
  for (std::size_t field = 0; field < zl::kShownFieldCount; ++field) {
    const zl::ShownText& first = outcome.result.texts[field];
    const zl::ShownText& second = again.result.texts[field];
    if (first.shown != second.shown || (first.shown && first.text() != second.text())) {
      std::abort();
    }
  }
  return 0;
}
