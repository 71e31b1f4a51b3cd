// The report file: one 31-line report appended per Apply made with the report
// toggle on. The report is composed in memory first and reaches the file in one
// write, so the file holds whole reports only.
//
// The report's lines have fixed layouts: every text in it has the fixed width of its
// field, so each piece of a line starts at the same column whatever is typed. Each
// line is made of a left piece (columns 1 to 42) and a right piece starting at
// column 43, the columns between them blank. The lines are written straight into the
// report's bytes, piece after piece, with no layout read at run time: the window and
// the batch tool both compose a report here, so a report is made one way only.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "fields/fixed_text.h"
#include "observation/observation.h"
#include "observation/report_file.h"
#include "resources/credits.h"

namespace zl {

namespace {

// The widest line of a report (its closing rule and the right pieces with the longest
// unit end at column 80), and so the most a report can hold with its CR LF line ends.
constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kReportLines = 31;
constexpr std::size_t kMostReportBytes = kReportLines * (kLineWidth + 2);
// Where every right piece of a line starts (1-based).
constexpr std::size_t kRightColumn = 43;

// Writes a report's lines into storage that holds kMostReportBytes.
struct ReportWriter {
  char* at;         // the next character
  char* lineStart;  // the first character of the current line

  void Put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  // A text in a field of width Width: the texts have the width of their fields.
  template <std::size_t Width, std::size_t N>
  void Field(const FixedText<N>& text) {
    static_assert(Width == N, "a report field is as wide as the text it shows");
    std::memcpy(at, text.chars.data(), N);
    at += N;
  }
  // Characters First..Last (counted from 1) of a text, in a field of their width.
  template <std::size_t First, std::size_t Last, std::size_t N>
  void Part(const FixedText<N>& text) {
    static_assert(First >= 1 && First <= Last && Last <= N);
    std::memcpy(at, text.chars.data() + (First - 1), Last - First + 1);
    at += Last - First + 1;
  }
  void Blanks(std::size_t count) {
    std::memset(at, ' ', count);
    at += count;
  }
  void Repeat(char c, std::size_t count) {
    std::memset(at, c, count);
    at += count;
  }
  // Blanks up to the right piece of the line, then its label, value and unit.
  template <std::size_t N>
  void Right(std::string_view label, const FixedText<N>& value, std::string_view unit) {
    Blanks(kRightColumn - 1 - static_cast<std::size_t>(at - lineStart));
    Put(label);
    Field<N>(value);
    Put(unit);
  }
  // Degrees and minutes after their label: "dd,mm d&m".
  void Angle(std::string_view label, const FixedText<2>& degrees, const FixedText<2>& minutes) {
    Put(label);
    Field<2>(degrees);
    Put(",");
    Field<2>(minutes);
    Put(" d&m");
  }
  void EndLine() {
    at[0] = '\r';
    at[1] = '\n';
    at += 2;
    lineStart = at;
  }
};

}  // namespace

void ComposeReport(const StationRecord& station, const SavedCaptions& captions,
                   const ObservationInput& input, const ResultTexts& texts,
                   const DateTimeLines& lines, std::string& bytes) {
  const BarometerMode mode = input.barometerMode;
  const HumidityElement element = input.humidityElement;
  // Room for the longest report; cut to what was written at the end. The storage is
  // kept from call to call, so a run of reports allocates nothing after the first.
  if (bytes.size() < kMostReportBytes) bytes.resize(kMostReportBytes);
  ReportWriter out{bytes.data(), bytes.data()};

  // Lines 1 to 7: the heading.
  out.EndLine();
  out.EndLine();
  out.Blanks(8);
  out.Put("Kestavon ( KESTA )");
  out.EndLine();
  out.EndLine();
  out.Blanks(24);
  out.Put(kDepartmentCredit22);
  out.EndLine();
  out.Blanks(8);
  out.Put("Input Data :                              Output Information :");
  out.EndLine();
  out.EndLine();
  // Lines 8 to 17: what was typed on the left, what was computed on the right.
  out.Field<26>(captions.ventilationCaption);
  out.EndLine();
  out.Put("Location ");
  out.Field<24>(station.nameText);
  if (mode == BarometerMode::B_t) {
    out.Right("Correction  ( QFE )     ", texts.correctionText, " hpa");
  }
  out.EndLine();
  out.Put("Elevation                ");
  out.Field<6>(station.elevationText);
  out.Put(" m");
  if (mode == BarometerMode::B_t) {
    out.Right("Pressure    ( QFE )     ", texts.qfeText, " hpa");
  } else if (mode == BarometerMode::None) {
    out.Right("Computed      QFE       ", texts.qfeText, " hpa");
  }
  out.EndLine();
  out.Angle("Latitude  Degree,Minute   ", station.latitudeDegreesText,
            station.latitudeMinutesText);
  out.Right("Pressure    ( QNH )     ", texts.qnhText, " hpa");
  out.EndLine();
  out.Angle("Longitude Degree,Minute   ", station.longitudeDegreesText,
            station.longitudeMinutesText);
  out.Right("Pressure    ( QNH )     ", texts.qnhInchesText, " in_hg");
  out.EndLine();
  out.Put("T At 12 Hours Previous    ");
  out.Field<5>(input.previousTemperatureText);
  out.Put(" c");
  out.Right("Pressure    ( QFF )     ", texts.qffText, " hpa");
  out.EndLine();
  out.Put("Dry Bulb Temperature      ");
  out.Field<5>(input.dryBulbText);
  out.Put(" c");
  out.Right("Height OF 850 hpa       ", texts.height850Text, " sgpm");
  out.EndLine();
  out.Field<22>(captions.humidityLabel);
  out.Blanks(4);
  out.Field<5>(input.humidityText);
  out.Blanks(1);
  out.Put(element == HumidityElement::RH ? "%" : "c");
  if (element == HumidityElement::T_dew) {
    out.Right("Wet Bulb Temperature  ", texts.wetBulbText, " c");
  } else {
    out.Right("Dew Point Temperature   ", texts.dewPointText, " c");
  }
  out.EndLine();
  if (mode == BarometerMode::B_t) {
    out.Put("T At The Barometer         ");
    out.Field<4>(input.barometerTemperatureText);
    out.Put(" c");
  }
  out.Right("Actual Vapour Pressure  ", texts.vapourPressureText, " hpa");
  out.EndLine();
  if (mode == BarometerMode::None) {
    out.Blanks(35);
  } else {
    out.Field<23>(captions.barometerLabel);
    out.Blanks(2);
    out.Field<6>(input.pressureText);
    out.Put(" hpa");
  }
  if (element == HumidityElement::RH) {
    out.Right("Wet Bulb Temperature  ", texts.wetBulbText, " c");
  } else {
    out.Right("Relative Humidity       ", texts.relativeHumidityText, " %");
  }
  out.EndLine();
  // Lines 18 to 31: a rule, the date and time and the credits on the left, the rest
  // of the results on the right, and the closing rule.
  out.EndLine();
  out.Blanks(kRightColumn - 1);
  out.Repeat('=', 36);
  out.EndLine();
  out.Put("Week   :   ");
  out.Part<7, 16>(lines.weekLine);
  out.EndLine();
  out.Put("Date   : ");
  out.Right("Height OF 850 hpa       ", texts.height850MetresText, " m    ");
  out.EndLine();
  out.Part<13, 31>(lines.solarLine);
  out.Right("Specific  Humidity      ", texts.specificHumidityText, " gr/kg");
  out.EndLine();
  out.Part<13, 31>(lines.gregorianLine);
  out.Right("Absolute  Humidity      ", texts.absoluteHumidityText, " gr/m^3");
  out.EndLine();
  out.Part<1, 18>(lines.timeLine);
  out.Part<21, 43>(lines.timeLine);
  out.Right("Mixing Ratio            ", texts.mixingRatioText, " gr/kg");
  out.EndLine();
  out.Right("Virtual Temperature     ", texts.virtualTemperatureText, " c    ");
  out.EndLine();
  out.Put(kCentreCredit32);
  out.Right("Density Of Air          ", texts.airDensityText, " kg/m^3");
  out.EndLine();
  out.Put(kReportCreditPlaceDate40);
  out.Right("Dew point Depression    ", texts.depressionText, " c    ");
  out.EndLine();
  out.Put(kReportCreditAuthors36);
  out.Right("Frost Point Temperature ", texts.frostPointText, " c   ");
  out.EndLine();
  out.Put(kReportCreditAuthors36b);
  out.Right("Saturation Deficit      ", texts.saturationDeficitText, " hpa  ");
  out.EndLine();
  out.Put(kReportCreditContact40);
  out.Right("Acceleration Of Gravity ", texts.gravityText, " cm/sec2");
  out.EndLine();
  out.Repeat('-', kLineWidth);
  out.EndLine();

  bytes.resize(static_cast<std::size_t>(out.at - bytes.data()));
}

bool AppendReport(ProgramState& state) {
  std::string bytes;
  ComposeReport(state.station, state.captions, state.input, state.computed.texts,
                state.dateTime, bytes);
  return AppendToFile(state.seams.reportPath, bytes, nullptr, state.seams.reportWait);
}

}  // namespace zl
