#include "command_line.h"

#include <string_view>

#include "columns.h"
#include "observation/field_rules.h"
#include "observation/station_record.h"

namespace zl::batch {

namespace {

// "--name VALUE" or "--name=VALUE"; advances `index` over a separate value.
bool TakeValue(std::span<const char* const> arguments, std::size_t& index,
               std::string_view name, std::optional<std::string>& value, std::string& error,
               bool& matched, std::string_view what = "a FILE") {
  const std::string_view argument = arguments[index];
  matched = false;
  if (argument == name) {
    matched = true;
    if (index + 1 >= arguments.size()) {
      error = Concat({name, " needs ", what});
      return false;
    }
    value = arguments[++index];
  } else if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
             argument[name.size()] == '=') {
    matched = true;
    value = std::string(argument.substr(name.size() + 1));
  } else {
    return true;
  }
  if (value->empty()) {
    error = Concat({name, " needs ", what});
    return false;
  }
  return true;
}

// A whole number from `least` to `most` (at most five digits).
bool ReadWhole(std::string_view text, unsigned least, unsigned most, unsigned& number) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < least || value > most) return false;
  number = value;
  return true;
}

// "field (at most 6 characters, 500 to 1060)", from the pressure field's rule.
std::string PressureLimitsLine() {
  const FieldRule& rule = RuleOf(TypedField::Pressure);
  return Concat({"                  field (at most ",
                 std::to_string(LayoutWidth(rule.readLayout)), " characters, ",
                 std::to_string(static_cast<int>(rule.low)), " to ",
                 std::to_string(static_cast<int>(rule.high)), ")\n"});
}

}  // namespace

bool ParseCommandLine(std::span<const char* const> arguments, BatchOptions& options,
                      std::string& error) {
  bool fileGiven = false;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-' && argument != "-") {
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      if (argument == "-h" || argument == "--help") {
        options.help = true;
        continue;
      }
      if (argument == "--codes") {
        options.codes = true;
        continue;
      }
      bool matched = false;
      if (!TakeValue(arguments, index, "--station", options.stationPath, error, matched)) {
        return false;
      }
      if (matched) continue;
      if (!TakeValue(arguments, index, "--report", options.reportPath, error, matched)) {
        return false;
      }
      if (matched) continue;
      std::optional<std::string> jobs;
      if (!TakeValue(arguments, index, "--jobs", jobs, error, matched) ||
          (matched && !ReadWhole(*jobs, 1, 256, options.jobs))) {
        error = "--jobs needs a number of threads from 1 to 256";
        return false;
      }
      if (matched) continue;
      std::optional<std::string> level;
      if (!TakeValue(arguments, index, "--standard-level", level, error, matched, "a level")) {
        return false;
      }
      if (matched) {
        unsigned hectopascals = 0;
        if (!ReadWhole(*level, 0, 99999, hectopascals) ||
            StandardLevelOf(static_cast<std::int32_t>(hectopascals)) == nullptr) {
          error = "--standard-level needs 925, 850 or 700 (hPa)";
          return false;
        }
        options.standardLevel = static_cast<std::int32_t>(hectopascals);
        continue;
      }
      std::optional<std::string> wait;
      if (!TakeValue(arguments, index, "--wait", wait, error, matched) ||
          (matched && !ReadWhole(*wait, 0, 86400, options.waitSeconds))) {
        error = "--wait needs a number of seconds from 0 to 86400";
        return false;
      }
      if (matched) continue;
      // The text may be empty: --na '' leaves such cells empty.
      if (argument == "--na") {
        if (index + 1 >= arguments.size()) {
          error = "--na needs a TEXT (may be empty: --na '')";
          return false;
        }
        options.notAvailable = arguments[++index];
        continue;
      }
      if (argument.substr(0, 5) == "--na=") {
        options.notAvailable = std::string(argument.substr(5));
        continue;
      }
      if (!TakeValue(arguments, index, "--check-report", options.checkReportPath, error,
                     matched)) {
        return false;
      }
      if (matched) continue;
      if (argument == "--resume" || argument == "--t12-from-rows") {
        (argument == "--resume" ? options.resume : options.t12FromRows) = true;
        continue;
      }
      if (argument == "--tables" || argument == "--csv" || argument == "--detail") {
        (argument == "--tables" ? options.tables
         : argument == "--csv"  ? options.csv
                                : options.detail) = true;
        continue;
      }
      if (!TakeValue(arguments, index, "--pressure", options.pressure, error, matched,
                     "a pressure in hPa")) {
        return false;
      }
      if (matched) continue;
      if (!TakeValue(arguments, index, "--ventilated", options.ventilated, error, matched,
                     "yes or no")) {
        return false;
      }
      if (matched) continue;
      error = Concat({"unknown option ", argument});
      return false;
    }
    if (fileGiven) {
      error = Concat({"more than one FILE (", options.inputPath, " and ", argument, ")"});
      return false;
    }
    fileGiven = true;
    options.inputPath = std::string(argument);
  }
  if (options.checkReportPath && (fileGiven || options.stationPath || options.reportPath ||
                                  options.tables || options.codes)) {
    error = "--check-report runs no rows: give it alone";
    return false;
  }
  if (options.resume && !options.reportPath) {
    error = "--resume needs --report FILE: it skips the reports FILE already holds";
    return false;
  }
  if (options.standardLevel && !options.codes) {
    error = "--standard-level belongs to --codes";
    return false;
  }
  if (!options.tables && (options.pressure || options.ventilated || options.csv || options.detail)) {
    error = "--pressure, --ventilated, --csv and --detail belong to --tables";
    return false;
  }
  if (options.tables && (fileGiven || options.reportPath || options.jobs != 0 ||
                         options.t12FromRows)) {
    error = "--tables reads no rows: give it --station, --pressure, --ventilated, --csv, "
            "--detail only";
    return false;
  }
  if (options.tables && (!options.stationPath || !options.pressure)) {
    error = "--tables needs --station FILE and --pressure P";
    return false;
  }
  return true;
}

std::string UsageLine() {
  return "Usage: zephra_lund_batch [OPTIONS] [FILE]\n"
         "       zephra_lund_batch --check-report FILE\n"
         "       zephra_lund_batch --tables --station FILE --pressure P [--ventilated yes|no]\n"
         "                         [--csv] [--detail]\n";
}

std::string HelpText() {
  std::string text = UsageLine();
  text +=
      "\n"
      "Runs each observation of a CSV file through the main window's own \"Apply\", as if\n"
      "typed into a freshly opened window, and writes what the window shows as CSV.\n"
      "Reads FILE, or standard input when FILE is absent or -.\n"
      "\n"
      "Options:\n"
      "  --station FILE  station file in the window's format; the station columns may\n"
      "                  then be left out (an empty station cell keeps its value)\n"
      "  --report FILE   append each accepted row's 31-line report to FILE (a file,\n"
      "                  or a pipe, FIFO or terminal such as /dev/tty); not the input\n"
      "                  file, nor standard output, where the CSV goes\n"
      "  --wait SECONDS  how long to wait for another program that holds the report\n"
      "                  file, or for a process to read a FIFO (default 60)\n"
      "  --jobs N        run rows on N threads (default: one per core); the output\n"
      "                  rows and the reports keep the input order\n"
      "  --codes         add the columns synop, synop_555 and metar: the coded groups\n"
      "                  of each accepted row (see Coded groups below)\n"
      "  --standard-level HPA\n"
      "                  with --codes: 4a3hhh for the standard level HPA (925, 850\n"
      "                  or 700 hPa) in place of 4PPPP or the station file's GROUP 4\n"
      "  --t12-from-rows fill an accepted row's empty t12 cell with the dry bulb of\n"
      "                  the same station's accepted row whose observed_at lies 12\n"
      "                  hours +- 10 minutes before (nearest to 12 hours; of two as\n"
      "                  near, the later row in the input), wherever it stands in\n"
      "                  the input, as the tendency finds its row\n"
      "  --na TEXT       write TEXT for a value not available (default: ******, as\n"
      "                  the window shows it; --na '' leaves the cell empty)\n"
      "  --resume        with --report: append no report that FILE already holds (a\n"
      "                  whole report of the row's station, date and time), so a run\n"
      "                  stopped part way can be made again from its first row; the\n"
      "                  output lists every row\n"
      "  --check-report FILE\n"
      "                  run nothing; list every report in FILE that is not 31 whole\n"
      "                  lines, stray line ends after a report and reports written\n"
      "                  twice, then the line ends found (status 0 all whole, 1 some\n"
      "                  not, 2 unreadable)\n"
      "  --tables        run nothing; write the station's psychrometric tables for\n"
      "                  the pressure P to standard output (with --station FILE and\n"
      "                  --pressure P)\n"
      "  --pressure P    station pressure in hPa, typed as into the window's pressure\n";
  text += PressureLimitsLine();
  text +=
      "  --ventilated yes|no\n"
      "                  the screen's ventilation for the tables (default: no)\n"
      "  --csv           the tables as CSV instead of printable pages\n"
      "  --detail        the pages end with the detail table (vapour pressure, relative\n"
      "                  humidity, dew point and saturation deficit by tenths of wet\n"
      "                  bulb); the CSV has its cells in any case\n"
      "  -h, --help      this text\n"
      "  --version       print the program's version and stop\n"
      "\n"
      "Input: a header row, then one observation a row (RFC 4180 quoting, any column\n"
      "order, names in any letter case). Each text is what an observer would type into\n"
      "the field, read exactly as the window reads it: a number, the blanks around it\n"
      "dropped, whole or refused as malformed with what to write (\"-12.39 has more\n"
      "digits than the field takes: write -12.4\") when it is longer than the width\n"
      "column below gives or has a comma or a blank inside; the location cut to its\n"
      "width.\n"
      "\n"
      "Files as spreadsheets save them are read too: the separator is told from the\n"
      "header (a comma, a semicolon or a tab), the encoding from a byte-order mark\n"
      "(UTF-8, UTF-16 LE or BE) or, without one, from the header: UTF-16 when every\n"
      "character of its start has a zero byte beside it, else UTF-8. In a semicolon-\n"
      "or tab-separated file a decimal comma is a decimal point; in a comma-separated\n"
      "file a number with a decimal comma (\"20,5\") is refused as malformed. The\n"
      "output's decimal mark is that of the first number cell with one, however far\n"
      "down (read through a pipe: within the first 4096 rows); a file with decimal\n"
      "points and decimal commas in its number cells is refused, naming the first line\n"
      "of each. A row whose cells are all empty is skipped and counted on standard\n"
      "error.\n"
      "\n"
      "The window's texts are Windows-1256, one byte a character (Persian and Arabic\n"
      "letters included): a cell is brought into it, the Farsi yeh as the Arabic one,\n"
      "and a cell holding a character that code page lacks is refused as malformed.\n"
      "Widths count characters. The output is UTF-8 (or the input's UTF-16, with a\n"
      "byte-order mark only when the input had one); the report file is Windows-1256,\n"
      "as the window writes it.\n"
      "\n"
      "  column                 unit     width meaning\n";
  for (const InputColumnInfo& info : InputColumns()) {
    std::string line = Concat({"  ", info.name});
    line.resize(25, ' ');
    line += std::string(info.unit);
    line.resize(34, ' ');
    line += info.width > 0 ? std::to_string(info.width) : std::string("-");
    line.resize(40, ' ');
    line += std::string(info.meaning);
    if (info.rangeInHelp) line += Concat({", ", RangeText(info.field)});
    text += line;
    text += "\n";
  }
  text +=
      "\n"
      "Required: every column but observed_at; the first six (station) are optional\n"
      "with --station. In mode QFE or None the window takes no barometer_temperature\n"
      "(nor pressure in mode None): such cells are not typed and show empty.\n"
      "\n"
      "Output on standard output (LF line ends; the input's separator, decimal mark\n"
      "and encoding): the fifteen input columns as the window shows them after the\n"
      "run, then the nineteen outputs exactly as the window shows them (asterisks for\n"
      "a value not available, or the --na text; empty when the run leaves the field\n"
      "unwritten), with dew_point, wet_bulb and relative_humidity after\n"
      "other_humidity_2, then the message column:\n"
      "\n"
      "  column                 unit     meaning\n";
  // An output column's line: name, unit and meaning.
  const auto outputLine = [&text](const ShownFieldInfo& info) {
    std::string line = Concat({"  ", info.name});
    line.resize(25, ' ');
    line += std::string(info.unit);
    line.resize(34, ' ');
    line += std::string(info.meaning);
    text += line;
    text += "\n";
  };
  for (const OutputColumnInfo& info : OutputColumns()) {
    outputLine(info);
    if (info.field != kHumidityColumnsAfter) continue;
    for (const HumidityColumnInfo& humidity : HumidityColumns()) {
      outputLine({info.field, 0, humidity.name, humidity.unit, {}, humidity.meaning});
    }
  }
  outputLine(InfoOf(ShownField::MessageLine));
  text +=
      "\n"
      "A rejected row gets the window's message and empty outputs, and the run goes on.\n"
      "A malformed row (wrong number of fields, broken quote, unknown mode, bad\n"
      "observed_at or a UTC offset beyond 14:00, control character, a number refused\n"
      "as above) is reported on standard error with its line and column and still gets\n"
      "an output row, its cells as given, with the problem as its message. A header\n"
      "with an unknown, doubled or missing column stops the run before any row.\n"
      "\n"
      "Coded groups:\n"
      "With --codes three columns follow `message`, empty for a rejected row, each a set\n"
      "of groups separated by blanks. A group in tenths is made from the text the row\n"
      "shows; 29UUU, 4a3hhh and QPPPP, coarser than their texts, are rounded once from\n"
      "the computed value. In barometer mode None every pressure group (3P0P0P0P0, 4PPPP\n"
      "or 4a3hhh, 5appp, QPPPP) is in solidi:\n"
      "\n"
      "  column                 unit     meaning\n";
  for (const CodeColumnInfo& info : kCodeColumns) {
    std::string line = Concat({"  ", info.name});
    line.resize(25, ' ');
    line += "-";
    line.resize(34, ' ');
    line += std::string(info.meaning);
    text += line;
    text += "\n";
  }
  text +=
      "\n"
      "1snTTT dry bulb and 2snTdTdTd dew point in tenths (sn 0 zero or above, 1 below);\n"
      "3P0P0P0P0 QFE and 4PPPP QFF in tenths of a hectopascal without the thousands\n"
      "digit; 4a3hhh in place of 4PPPP: a3 2, 8 or 7 (925, 850 or 700 hPa, code table\n"
      "0264, as GROUP 4 or --standard-level chooses) and the level's height in whole\n"
      "geopotential metres without the thousands digit, by the formula of the 850 hPa\n"
      "height (the h850 columns stay 850 hPa); 5appp the change of QFE over 3\n"
      "hours in tenths from the accepted row of the same station (location, elevation,\n"
      "latitude and longitude as shown), anywhere in the input, whose observed_at lies\n"
      "3 hours +- 10 minutes before and nearest to 3 hours (of two as near, the later\n"
      "row in the input), else 5////; a row in mode None neither gets nor gives one.\n"
      "a follows code table 0200 from the curve through the four pressures when such\n"
      "rows of 2 hours and 1 hour before are there too, else 2 higher, 4 the same, 7\n"
      "lower. The input is read twice for it (through a pipe, it is first kept in a\n"
      "temporary file), so that rows in any time order get the tendency they get in\n"
      "time order. 555 1snTwTwTw wet bulb in tenths, 29UUU\n"
      "relative humidity in whole per cent (a half up, as the station tables round it).\n"
      "METAR T'T'/T'dT'd in whole degrees (a half up, M below zero) and QPPPP QNH\n"
      "rounded down (1004.954, shown 1005.0, gives Q1004). Solidi\n"
      "stand for a value not available. The station file's optional lines 12-15 set\n"
      "the index IIiii (before the groups), 4a3hhh, section 555 and the wind\n"
      "indicator iw (code table 1855; line 15 may be left out):\n"
      "  WMO INDEX      40754\n"
      "  GROUP 4        48hhh    (or 42hhh, 47hhh, or 4PPPP, the default)\n"
      "  SECT. 555        YES    (or NO, the default)\n"
      "  WIND IND.          4    (or 0, 1, 3; without the line /)\n"
      "With an index, synop begins with section 0, AAXX YYGGiw: YY the day and GG the\n"
      "hour of observed_at in UTC, to the nearest whole hour (11:50 gives 12, 23:50 of\n"
      "a month's last day 00 of the next day's date), //// without observed_at.\n"
      "Example, at a station at sea level with lines 12-14: dry bulb 20.0, wet bulb\n"
      "15.0, t12 12.0 and QFE 1005.0 at 2026-03-21T14:00Z, with QFE 1003.7 three hours\n"
      "before, give synop \"AAXX 2114/ 40754 10200 20109 30050 48425 52013\", synop_555\n"
      "\"555 10150 29056\", metar \"20/11 Q1004\" (see WORKED EXAMPLE in the manual\n"
      "page).\n"
      "\n"
      "Tables (--tables): the station's psychrometric tables for its own screen and\n"
      "pressure. Every cell is what the window shows for that dry bulb and wet bulb\n"
      "(T_w) at the station pressure P (QFE), at the table's precision: a station card\n"
      "first (one page: relative humidity in whole per cent by whole degrees of dry\n"
      "bulb and depression), relative humidity in whole per cent (rows of dry bulb\n"
      "from -10 to 45 C in steps of 0.5 C, columns of wet-bulb depression in steps of\n"
      "0.2 C), dew point in tenths (the same grid), and, with --detail, a detail table\n"
      "(for each whole degree of dry bulb, rows of wet bulb in tenths: vapour pressure,\n"
      "relative humidity, dew point and saturation deficit as the window shows them). A\n"
      "cell without a value (vapour pressure zero or below, no convergence) is empty. A\n"
      "value whose wet bulb is below 0 C (ice curve and coefficient) is marked i;\n"
      "relative humidity and dew point are over water; a row of the card and the grids\n"
      "ends with its dry bulb again. Pages of at most 80 columns, CR LF line ends, a\n"
      "form feed between pages; each page's header names the station, elevation,\n"
      "pressure, screen, psychrometer coefficients and page number. With --csv, one\n"
      "line per cell with a value: dry_bulb_c, wet_bulb_c, vapour_pressure_hpa,\n"
      "relative_humidity_percent, dew_point_c, saturation_deficit_hpa, pressure_hpa,\n"
      "screen. Status 0 when written, 2 for a usage or I/O error.\n"
      "\n"
      "Exit status: 0 every row accepted, 1 some row rejected or malformed, 2 usage or\n"
      "I/O error (a report pipe or FIFO whose reader went away included). A run that\n"
      "rejected or skipped a row, or ends with a status other than 0, ends with one\n"
      "line on standard error, terminal or not:\n"
      "  zephra_lund_batch: rows.csv: 5 rows read, 3 accepted, 1 rejected, 1 skipped,\n"
      "  3 reports appended\n"
      "\n"
      "Example input:\n"
      "  location,elevation,lat_deg,lat_min,lon_deg,lon_min,t12,dry_bulb,"
      "humidity_element,humidity,barometer_mode,barometer_temperature,pressure,"
      "ventilated,observed_at\n"
      "  Tehran,1190.8,35,41,51,19,12.0,20.0,T_w,15.0,QFE,,880.0,no,"
      "2004-11-22T14:05:33+03:30\n";
  return text;
}

}  // namespace zl::batch
