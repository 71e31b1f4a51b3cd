// The report file: one 31-line report appended per Apply made with the report
// toggle on. The report is composed in memory first and reaches the file in one
// write, so the file holds whole reports only.

#include <string>
#include <string_view>
#include <utility>

#include "fields/fields.h"
#include "observation/observation.h"
#include "observation/report_file.h"
#include "resources/credits.h"

namespace zl {

namespace {

constexpr bool HasNoQuote(std::string_view text) {
  return text.find('\'') == std::string_view::npos;
}
static_assert(HasNoQuote(kDepartmentCredit22) && HasNoQuote(kCentreCredit32) &&
              HasNoQuote(kReportCreditPlaceDate40) && HasNoQuote(kReportCreditAuthors36) &&
              HasNoQuote(kReportCreditAuthors36b) && HasNoQuote(kReportCreditContact40));

// A layout notation made of `before`, the credit text and `after`.
std::string WithCredit(std::string_view before, std::string_view credit,
                       std::string_view after) {
  std::string notation;
  notation.reserve(before.size() + credit.size() + after.size());
  notation.append(before);
  notation.append(credit);
  notation.append(after);
  return notation;
}

// A credit text as a quoted literal of the layout notation, the line left open.
std::string OpenCreditLiteral(std::string_view credit) { return WithCredit("'", credit, "', $"); }

// The layouts of the 49 report calls, parsed once; call n is `call[n]`.
struct ReportLayouts {
  Layout call[50];
  ReportLayouts() {
    call[1] = ParseLayout("1X, /");
    call[2] = ParseLayout("8X, 'Kestavon ( KESTA )'");
    call[3] = ParseLayout(WithCredit("/, 8X, 16X, '", kDepartmentCredit22, "'"));
    call[4] = ParseLayout("8X, 'Input Data :                              Output Information :', /");
    call[5] = ParseLayout("A26");
    call[6] = ParseLayout("'Location ', A24, T43, 'Correction  ( QFE )     ', A6, ' hpa'");
    call[7] = ParseLayout("'Location ', A24");
    call[8] = ParseLayout("'Elevation                ', A6, ' m', $");
    call[9] = ParseLayout("9X, 'Pressure    ( QFE )     ', A6, ' hpa'");
    call[10] = ParseLayout("1X");
    call[11] = ParseLayout("9X, 'Computed      QFE       ', A6, ' hpa'");
    call[12] = ParseLayout("'Latitude  Degree,Minute   ', A2, ',', A2, ' d&m', $");
    call[13] = ParseLayout("7X, 'Pressure    ( QNH )     ', A6, ' hpa'");
    call[14] = ParseLayout("'Longitude Degree,Minute   ', A2, ',', A2, ' d&m', $");
    call[15] = ParseLayout("7X, 'Pressure    ( QNH )     ', A6, ' in_hg'");
    call[16] = ParseLayout("'T At 12 Hours Previous    ', A5, ' c', $");
    call[17] = ParseLayout("9X, 'Pressure    ( QFF )     ', A6, ' hpa'");
    call[18] = ParseLayout("'Dry Bulb Temperature      ', A5, ' c', $");
    call[19] = ParseLayout("9X, 'Height OF 850 hpa       ', A6, ' sgpm'");
    call[20] = ParseLayout("A22, 4X, A5, 1X, A1, $");
    call[21] = ParseLayout("9X, 'Dew Point Temperature   ', A6, ' c'");
    call[22] = ParseLayout("9X, 'Wet Bulb Temperature  ', A8, ' c'");
    call[23] = ParseLayout(
        "'T At The Barometer         ', A4, ' c', T43, 'Actual Vapour Pressure  ', A6, ' hpa'");
    call[24] = ParseLayout("T43, 'Actual Vapour Pressure  ', A6, ' hpa'");
    call[25] = ParseLayout("A23, 2X, A6, ' hpa', $");
    call[26] = ParseLayout("34X, ' ', $");
    call[27] = ParseLayout("7X, 'Wet Bulb Temperature  ', A8, ' c'");
    call[28] = ParseLayout("7X, 'Relative Humidity       ', A6, ' %'");
    call[29] = ParseLayout("/, T43, 36('='), /, 'Week   :   ', A10");
    call[30] = ParseLayout("'Date   : ', $");
    call[31] = ParseLayout("33X, 'Height OF 850 hpa       ', A6, ' m    '");
    call[32] = ParseLayout("A19, $");
    call[33] = ParseLayout("23X, 'Specific  Humidity      ', A6, ' gr/kg'");
    call[34] = ParseLayout("A19, $");
    call[35] = ParseLayout("23X, 'Absolute  Humidity      ', A6, ' gr/m^3'");
    call[36] = ParseLayout("A18, A23, $");
    call[37] = ParseLayout("1X, 'Mixing Ratio            ', A6, ' gr/kg'");
    call[38] = ParseLayout("T43, 'Virtual Temperature     ', A6, ' c    '");
    call[39] = ParseLayout(OpenCreditLiteral(kCentreCredit32));
    call[40] = ParseLayout("T11, 'Density Of Air          ', A6, ' kg/m^3'");
    call[41] = ParseLayout(OpenCreditLiteral(kReportCreditPlaceDate40));
    call[42] = ParseLayout("2X, 'Dew point Depression    ', A6, ' c    '");
    call[43] = ParseLayout(OpenCreditLiteral(kReportCreditAuthors36));
    call[44] = ParseLayout("6X, 'Frost Point Temperature ', A6, ' c   '");
    call[45] = ParseLayout(OpenCreditLiteral(kReportCreditAuthors36b));
    call[46] = ParseLayout("6X, 'Saturation Deficit      ', A6, ' hpa  '");
    call[47] = ParseLayout(OpenCreditLiteral(kReportCreditContact40));
    call[48] = ParseLayout("2X, 'Acceleration Of Gravity ', A6, ' cm/sec2'");
    call[49] = ParseLayout("80('-')");
  }
};

const ReportLayouts& Layouts() {
  static const ReportLayouts layouts;
  return layouts;
}

}  // namespace

bool ComposeReport(const StationRecord& station, const SavedCaptions& captions,
                   const ObservationInput& input, const ResultTexts& texts,
                   const DateTimeLines& lines, std::string& bytes) {
  const ReportLayouts& layouts = Layouts();
  const BarometerMode mode = input.barometerMode;
  const HumidityElement element = input.humidityElement;

  FieldFileWriter report;
  report.written = std::move(bytes);
  report.written.clear();
  bool composed = true;
  auto write = [&](int call, std::initializer_list<WriteItem> items) {
    composed = WriteFields(report, layouts.call[call], items) == kFieldsOk && composed;
  };

  write(1, {});
  write(2, {});
  write(3, {});
  write(4, {});
  write(5, {captions.ventilationCaption.view()});
  if (mode == BarometerMode::B_t) {
    write(6, {station.nameText.view(), texts.correctionText.view()});
  } else {
    write(7, {station.nameText.view()});
  }
  write(8, {station.elevationText.view()});
  if (mode == BarometerMode::B_t) {
    write(9, {texts.qfeText.view()});
  } else if (mode == BarometerMode::QFE) {
    write(10, {});
  } else {
    write(11, {texts.qfeText.view()});
  }
  write(12, {station.latitudeDegreesText.view(), station.latitudeMinutesText.view()});
  write(13, {texts.qnhText.view()});
  write(14, {station.longitudeDegreesText.view(), station.longitudeMinutesText.view()});
  write(15, {texts.qnhInchesText.view()});
  write(16, {input.previousTemperatureText.view()});
  write(17, {texts.qffText.view()});
  write(18, {input.dryBulbText.view()});
  write(19, {texts.height850Text.view()});
  const std::string_view unit = element == HumidityElement::RH ? "%" : "c";
  write(20, {captions.humidityLabel.view(), input.humidityText.view(), unit});
  if (element == HumidityElement::T_dew) {
    write(22, {texts.wetBulbText.view()});
  } else {
    write(21, {texts.dewPointText.view()});
  }
  if (mode == BarometerMode::B_t) {
    write(23, {input.barometerTemperatureText.view(), texts.vapourPressureText.view()});
  } else {
    write(24, {texts.vapourPressureText.view()});
  }
  if (mode == BarometerMode::None) {
    write(26, {});
  } else {
    write(25, {captions.barometerLabel.view(), input.pressureText.view()});
  }
  if (element == HumidityElement::RH) {
    write(27, {texts.wetBulbText.view()});
  } else {
    write(28, {texts.relativeHumidityText.view()});
  }
  const auto weekday = lines.weekLine.Slice<7, 16>();
  const auto solarDate = lines.solarLine.Slice<13, 31>();
  const auto gregorianDate = lines.gregorianLine.Slice<13, 31>();
  const auto localTime = lines.timeLine.Slice<1, 18>();
  const auto utcTime = lines.timeLine.Slice<21, 43>();
  write(29, {weekday.view()});
  write(30, {});
  write(31, {texts.height850MetresText.view()});
  write(32, {solarDate.view()});
  write(33, {texts.specificHumidityText.view()});
  write(34, {gregorianDate.view()});
  write(35, {texts.absoluteHumidityText.view()});
  write(36, {localTime.view(), utcTime.view()});
  write(37, {texts.mixingRatioText.view()});
  write(38, {texts.virtualTemperatureText.view()});
  write(39, {});
  write(40, {texts.airDensityText.view()});
  write(41, {});
  write(42, {texts.depressionText.view()});
  write(43, {});
  write(44, {texts.frostPointText.view()});
  write(45, {});
  write(46, {texts.saturationDeficitText.view()});
  write(47, {});
  write(48, {texts.gravityText.view()});
  write(49, {});

  bytes = std::move(report.written);
  return composed && !report.lineOpen;
}

bool AppendReport(ProgramState& state) {
  std::string bytes;
  // A report that could not be composed whole is not written at all.
  return ComposeReport(state.station, state.captions, state.input, state.computed.texts,
                       state.dateTime, bytes) &&
         AppendToFile(state.seams.reportPath, bytes);
}

}  // namespace zl
