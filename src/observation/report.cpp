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

}  // namespace

bool ComposeReport(const StationRecord& station, const SavedCaptions& captions,
                   const ObservationInput& input, const ResultTexts& texts,
                   const DateTimeLines& lines, std::string& bytes) {
  const BarometerMode mode = input.barometerMode;
  const HumidityElement element = input.humidityElement;

  FieldFileWriter report;
  report.written = std::move(bytes);
  report.written.clear();
  bool composed = true;
  // Each line's layout stands beside the items it writes; it is parsed the first
  // time the line is written.
  auto write = [&](const Layout& layout, std::initializer_list<WriteItem> items) {
    composed = WriteFields(report, layout, items) == kFieldsOk && composed;
  };

  static const Layout blankStart = ParseLayout("1X, /");
  write(blankStart, {});
  static const Layout title = ParseLayout("8X, 'Kestavon ( KESTA )'");
  write(title, {});
  static const Layout department =
      ParseLayout(WithCredit("/, 8X, 16X, '", kDepartmentCredit22, "'"));
  write(department, {});
  static const Layout columnHeads =
      ParseLayout("8X, 'Input Data :                              Output Information :', /");
  write(columnHeads, {});
  static const Layout ventilation = ParseLayout("A26");
  write(ventilation, {captions.ventilationCaption.view()});
  if (mode == BarometerMode::B_t) {
    static const Layout locationAndCorrection =
        ParseLayout("'Location ', A24, T43, 'Correction  ( QFE )     ', A6, ' hpa'");
    write(locationAndCorrection, {station.nameText.view(), texts.correctionText.view()});
  } else {
    static const Layout location = ParseLayout("'Location ', A24");
    write(location, {station.nameText.view()});
  }
  static const Layout elevation = ParseLayout("'Elevation                ', A6, ' m', $");
  write(elevation, {station.elevationText.view()});
  if (mode == BarometerMode::B_t) {
    static const Layout stationPressure = ParseLayout("9X, 'Pressure    ( QFE )     ', A6, ' hpa'");
    write(stationPressure, {texts.qfeText.view()});
  } else if (mode == BarometerMode::QFE) {
    static const Layout noStationPressure = ParseLayout("1X");
    write(noStationPressure, {});
  } else {
    static const Layout computedStationPressure =
        ParseLayout("9X, 'Computed      QFE       ', A6, ' hpa'");
    write(computedStationPressure, {texts.qfeText.view()});
  }
  static const Layout latitude =
      ParseLayout("'Latitude  Degree,Minute   ', A2, ',', A2, ' d&m', $");
  write(latitude, {station.latitudeDegreesText.view(), station.latitudeMinutesText.view()});
  static const Layout qnh = ParseLayout("7X, 'Pressure    ( QNH )     ', A6, ' hpa'");
  write(qnh, {texts.qnhText.view()});
  static const Layout longitude =
      ParseLayout("'Longitude Degree,Minute   ', A2, ',', A2, ' d&m', $");
  write(longitude, {station.longitudeDegreesText.view(), station.longitudeMinutesText.view()});
  static const Layout qnhInches = ParseLayout("7X, 'Pressure    ( QNH )     ', A6, ' in_hg'");
  write(qnhInches, {texts.qnhInchesText.view()});
  static const Layout previousTemperature =
      ParseLayout("'T At 12 Hours Previous    ', A5, ' c', $");
  write(previousTemperature, {input.previousTemperatureText.view()});
  static const Layout qff = ParseLayout("9X, 'Pressure    ( QFF )     ', A6, ' hpa'");
  write(qff, {texts.qffText.view()});
  static const Layout dryBulb = ParseLayout("'Dry Bulb Temperature      ', A5, ' c', $");
  write(dryBulb, {input.dryBulbText.view()});
  static const Layout height850 = ParseLayout("9X, 'Height OF 850 hpa       ', A6, ' sgpm'");
  write(height850, {texts.height850Text.view()});
  const std::string_view unit = element == HumidityElement::RH ? "%" : "c";
  static const Layout humidityElement = ParseLayout("A22, 4X, A5, 1X, A1, $");
  write(humidityElement, {captions.humidityLabel.view(), input.humidityText.view(), unit});
  if (element == HumidityElement::T_dew) {
    static const Layout wetBulbFromDewPoint = ParseLayout("9X, 'Wet Bulb Temperature  ', A8, ' c'");
    write(wetBulbFromDewPoint, {texts.wetBulbText.view()});
  } else {
    static const Layout dewPoint = ParseLayout("9X, 'Dew Point Temperature   ', A6, ' c'");
    write(dewPoint, {texts.dewPointText.view()});
  }
  if (mode == BarometerMode::B_t) {
    static const Layout barometerTemperatureAndVapourPressure =
        ParseLayout("'T At The Barometer         ', A4, ' c', "
                    "T43, 'Actual Vapour Pressure  ', A6, ' hpa'");
    write(barometerTemperatureAndVapourPressure,
          {input.barometerTemperatureText.view(), texts.vapourPressureText.view()});
  } else {
    static const Layout vapourPressure = ParseLayout("T43, 'Actual Vapour Pressure  ', A6, ' hpa'");
    write(vapourPressure, {texts.vapourPressureText.view()});
  }
  if (mode == BarometerMode::None) {
    static const Layout noPressureTyped = ParseLayout("34X, ' ', $");
    write(noPressureTyped, {});
  } else {
    static const Layout pressureTyped = ParseLayout("A23, 2X, A6, ' hpa', $");
    write(pressureTyped, {captions.barometerLabel.view(), input.pressureText.view()});
  }
  if (element == HumidityElement::RH) {
    static const Layout wetBulbFromRh = ParseLayout("7X, 'Wet Bulb Temperature  ', A8, ' c'");
    write(wetBulbFromRh, {texts.wetBulbText.view()});
  } else {
    static const Layout relativeHumidity = ParseLayout("7X, 'Relative Humidity       ', A6, ' %'");
    write(relativeHumidity, {texts.relativeHumidityText.view()});
  }
  const auto weekday = lines.weekLine.Slice<7, 16>();
  const auto solarDate = lines.solarLine.Slice<13, 31>();
  const auto gregorianDate = lines.gregorianLine.Slice<13, 31>();
  const auto localTime = lines.timeLine.Slice<1, 18>();
  const auto utcTime = lines.timeLine.Slice<21, 43>();
  static const Layout week = ParseLayout("/, T43, 36('='), /, 'Week   :   ', A10");
  write(week, {weekday.view()});
  static const Layout datePrefix = ParseLayout("'Date   : ', $");
  write(datePrefix, {});
  static const Layout height850Metres =
      ParseLayout("33X, 'Height OF 850 hpa       ', A6, ' m    '");
  write(height850Metres, {texts.height850MetresText.view()});
  static const Layout solarDateLine = ParseLayout("A19, $");
  write(solarDateLine, {solarDate.view()});
  static const Layout specificHumidity =
      ParseLayout("23X, 'Specific  Humidity      ', A6, ' gr/kg'");
  write(specificHumidity, {texts.specificHumidityText.view()});
  static const Layout gregorianDateLine = ParseLayout("A19, $");
  write(gregorianDateLine, {gregorianDate.view()});
  static const Layout absoluteHumidity =
      ParseLayout("23X, 'Absolute  Humidity      ', A6, ' gr/m^3'");
  write(absoluteHumidity, {texts.absoluteHumidityText.view()});
  static const Layout times = ParseLayout("A18, A23, $");
  write(times, {localTime.view(), utcTime.view()});
  static const Layout mixingRatio = ParseLayout("1X, 'Mixing Ratio            ', A6, ' gr/kg'");
  write(mixingRatio, {texts.mixingRatioText.view()});
  static const Layout virtualTemperature =
      ParseLayout("T43, 'Virtual Temperature     ', A6, ' c    '");
  write(virtualTemperature, {texts.virtualTemperatureText.view()});
  static const Layout centreCredit = ParseLayout(OpenCreditLiteral(kCentreCredit32));
  write(centreCredit, {});
  static const Layout airDensity = ParseLayout("T11, 'Density Of Air          ', A6, ' kg/m^3'");
  write(airDensity, {texts.airDensityText.view()});
  static const Layout placeDateCredit = ParseLayout(OpenCreditLiteral(kReportCreditPlaceDate40));
  write(placeDateCredit, {});
  static const Layout dewPointDepression =
      ParseLayout("2X, 'Dew point Depression    ', A6, ' c    '");
  write(dewPointDepression, {texts.depressionText.view()});
  static const Layout authorsCredit = ParseLayout(OpenCreditLiteral(kReportCreditAuthors36));
  write(authorsCredit, {});
  static const Layout frostPoint = ParseLayout("6X, 'Frost Point Temperature ', A6, ' c   '");
  write(frostPoint, {texts.frostPointText.view()});
  static const Layout authorsCreditContinued =
      ParseLayout(OpenCreditLiteral(kReportCreditAuthors36b));
  write(authorsCreditContinued, {});
  static const Layout saturationDeficit =
      ParseLayout("6X, 'Saturation Deficit      ', A6, ' hpa  '");
  write(saturationDeficit, {texts.saturationDeficitText.view()});
  static const Layout contactCredit = ParseLayout(OpenCreditLiteral(kReportCreditContact40));
  write(contactCredit, {});
  static const Layout gravity = ParseLayout("2X, 'Acceleration Of Gravity ', A6, ' cm/sec2'");
  write(gravity, {texts.gravityText.view()});
  static const Layout closingRule = ParseLayout("80('-')");
  write(closingRule, {});

  bytes = std::move(report.written);
  return composed && !report.lineOpen;
}

bool AppendReport(ProgramState& state) {
  std::string bytes;
  // A report that could not be composed whole is not written at all.
  return ComposeReport(state.station, state.captions, state.input, state.computed.texts,
                       state.dateTime, bytes) &&
         AppendToFile(state.seams.reportPath, bytes, nullptr, state.seams.reportWait);
}

}  // namespace zl
