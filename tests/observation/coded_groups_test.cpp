// The coded groups from the texts an Apply shows. Sources of the expected codes:
//  [3845]  WMO-No. 306, Manual on Codes, Vol. I.1, code table 3845 (sn: 0 positive or
//          zero, 1 negative) and FM 12 regulation 12.2.3.3 (temperatures in tenths).
//  [12.4]  FM 12 regulation 12.2.3.4 (3P0P0P0P0 and 4PPPP in tenths of a hectopascal,
//          thousands digit omitted) and code table 0264 (a3 = 8: 850 hPa, hhh in
//          whole geopotential metres, thousands digit omitted).
//  [0200]  code table 0200 (a: 2 increasing, 4 steady, 7 decreasing) and FM 12
//          regulation 12.2.3.5 (ppp: the amount of the 3-hour tendency in tenths).
//  [15.11] FM 15 regulation 15.11: whole degrees, 0.5 rounded up to the next higher
//          degree; M for below zero, the regulation's own example -0.5 -> M00.
//  [15.12] FM 15 regulation 15.12: QNH rounded down to the whole hectopascal, four
//          digits; the published METAR example of WMO-No. 306 ("M04/M07 Q1020").
//  [9.1]   WMO-No. 306 general regulations: solidi for an element not available.
//  [QNH]   the QNH in hPa rounded down to the hectopascal below, with the examples 1013,5 -> Q1013,
//          1027,8 -> Q1027, 995,3 -> Q0995 (ENM Toulouse, aerodidact, "QPhPhPhPh",
//          https://aerodidact.enm-toulouse.fr/pluginfile.php/11025/mod_resource/content/7/
//          undefined/co/g_QNH_METAR.html), after FM 15 regulation 15.12.
//  [UU]    the relative humidity is coded in whole per cent (WMO-No. 306
//          Vol. II national practice, http://www.observatore.cz/key/3UU.html); a half up
//          as every whole-unit group of FM 12.
//  [hhh]   hhh: the geopotential of the standard isobaric surface in whole standard
//          geopotential metres, thousands digit omitted (code table 0264;
//          http://orap.met.no/Kodeforklaring/Kodebok/koder/a3hhh.html).
//  [YYGG]  section 0 YYGGiw: GG the actual time of observation to the nearest whole hour
//          UTC (WMO-No. 306, Vol. I.1, the meaning of the symbolic letter GG; the
//          actual time being the barometer's reading, regulation 12.2.8 and its 9GGgg
//          for an observation more than 10 minutes from GG; quoted in
//          http://www.observatore.cz/key/9GGgg.html), YY the day of that hour in UTC, a
//          new day beginning at 00 UTC (http://www.observatore.cz/key/YYGGiw.html); iw
//          of code table 1855 (0 1 m/s, 3 4 knots).
//  [3P0]   3P0P0P0P0 and 4PPPP are sent when the station has a barometer
//          (http://orap.met.no/Kodeforklaring/Kodebok/koder/P0P0P0.html); an element
//          not observed is sent in solidi [9.1].

#include "observation/coded_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zl {
namespace {

struct ShownCase {
  const char* source;
  const char* dryBulb;
  const char* dewPoint;  // the derived dew point text (mode T_w)
  const char* qfe;
  const char* qff;
  const char* height850;
  const char* qnh;
  const char* synop;  // with 4PPPP
  const char* metar;
};

ObservationResult Shown(const ShownCase& c) {
  ObservationResult result;
  result[ShownField::DryBulb].Set(c.dryBulb);
  result[ShownField::Humidity].Set(" 15.0");  // a wet bulb, mode T_w
  result[ShownField::OtherHumidity1].Set(c.dewPoint);
  result[ShownField::OtherHumidity2].Set("  55.7");
  result[ShownField::StationPressure].Set(c.qfe);
  result[ShownField::Qff].Set(c.qff);
  result[ShownField::Height850Sgpm].Set(c.height850);
  result[ShownField::QnhHpa].Set(c.qnh);
  return result;
}

// The computed values behind the case's texts, as an Apply in mode B_t gives them with
// a temperature 12 hours earlier: QNH and the 850 hPa height as their texts say (or
// not available for asterisks), the relative humidity 55.7 %.
float ValueOf(const char* text) {
  const std::optional<std::int64_t> value = TenThousandths(text);
  return value ? static_cast<float>(static_cast<double>(*value) / 10000.0) : NotAvailable;
}
CodedValues Values(const ShownCase& c) {
  CodedValues values;
  values.relativeHumidity = 55.7F;
  values.qnh = ValueOf(c.qnh);
  values.height850 = ValueOf(c.height850);
  values.previousTemperature = std::string_view(c.qff) != "******";
  return values;
}

CodedGroups Groups(const ObservationResult& result, const ShownCase& c, const StationCodes& codes,
                   std::optional<std::int32_t> earlierTenths) {
  return MakeCodedGroups(result, Values(c), codes, earlierTenths);
}

TEST(CodedGroups, SignsRoundingAndPressuresFromTheShownTexts) {
  const std::vector<ShownCase> cases = {
      {"[3845] [12.4] [15.11] [15.12] 2.6 / -1.5; 1015.4; 1005.5; 1013.9", "  2.6", "  -1.5",
       "1015.4", "1005.5", "1445.5", "1013.9", "10026 21015 30154 40055 5////", "03/M01 Q1013"},
      {"[12.4] [15.12] a pressure under 1000 hPa: 875.9, QNH 995.6", " 20.0", "  10.9", " 875.9",
       " 995.6", "1414.0", " 995.6", "10200 20109 38759 49956 5////", "20/11 Q0995"},
      {"[3845] [15.11] zero is positive; -0.5 -> M00", "  0.0", "  -0.5", "1003.7", "1003.7",
       "1414.0", "1003.4", "10000 21005 30037 40037 5////", "00/M00 Q1003"},
      {"[15.11] x.5 rounds up: 12.5 -> 13, -2.5 -> M02", " 12.5", "  -2.5", "1003.7", "1003.7",
       "1414.0", "1003.4", "10125 21025 30037 40037 5////", "13/M02 Q1003"},
      {"[15.12] a QNH of 1013.0 is sent as Q1013", " 20.0", "  10.9",
       "1013.3", "1013.3", "1414.0", "1013.0", "10200 20109 30133 40133 5////", "20/11 Q1013"},
      {"[9.1] QFF not available (no temperature 12 h earlier)", " 20.0", "  10.9", "1003.7",
       "******", "******", "1003.4", "10200 20109 30037 4//// 5////", "20/11 Q1003"},
      {"[15.12] published example M04/M07 Q1020", " -4.0", "  -7.0", "1020.0", "1020.4",
       "1414.0", "1020.4", "11040 21070 30200 40204 5////", "M04/M07 Q1020"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.source);
    const CodedGroups groups = Groups(Shown(c), c, StationCodes{}, std::nullopt);
    EXPECT_EQ(groups.synop, c.synop);
    EXPECT_EQ(groups.synop555, "");
    EXPECT_EQ(groups.metar, c.metar);
  }
}

TEST(CodedGroups, UpperAirGroupAndIndexAsTheStationAsks) {
  // [12.4] 1445.5 gpm -> 446 (a half up, thousands digit dropped), 850 hPa: a3 = 8.
  ShownCase c{"", " 20.0", "  10.9", " 875.9", "******", "1445.5", " 995.6", "", ""};
  StationCodes codes;
  codes.index = "40754";
  codes.upperAirGroup = true;
  EXPECT_EQ(Groups(Shown(c), c, codes, std::nullopt).synop,
            "40754 10200 20109 38759 48446 5////");
  c.height850 = "******";
  EXPECT_EQ(Groups(Shown(c), c, codes, std::nullopt).synop,
            "40754 10200 20109 38759 48/// 5////");
}

TEST(CodedGroups, TendencyCharacteristicFromTheEarlierStationPressure) {
  // [0200] for a station without a barograph trace.
  struct Tendency {
    std::int32_t earlierTenths;
    const char* group;
  };
  const ShownCase c{"", " 20.0", "  10.9", "1003.7", "1003.7", "1414.0", "1003.4", "", ""};
  for (const Tendency& t : std::vector<Tendency>{
           {10021, "52016"}, {10037, "54000"}, {10049, "57012"}, {9000, "5////"}}) {
    SCOPED_TRACE(t.group);
    const std::string synop = Groups(Shown(c), c, StationCodes{}, t.earlierTenths).synop;
    EXPECT_EQ(synop.substr(synop.size() - 5), t.group);
  }
}

TEST(CodedGroups, NationalSectionWithWetBulbAndRelativeHumidityInEveryMode) {
  StationCodes codes;
  codes.nationalSection = true;
  const ShownCase c{"", " 20.0", "  10.9", "1003.7", "1003.7", "1414.0", "1003.4", "", ""};
  ObservationResult typedWetBulb = Shown(c);  // T_w: wet bulb typed, RH derived 55.7
  EXPECT_EQ(Groups(typedWetBulb, c, codes, std::nullopt).synop555, "555 10150 29056");

  // RH typed, the derived wet bulb rounded from its four decimals: -0.05 -> -0.1 [3845].
  ObservationResult typedHumidity = Shown(c);
  typedHumidity[ShownField::Humidity].Set(" 99.5");
  typedHumidity[ShownField::OtherHumidity2].Set(" -0.0500");
  typedHumidity.otherHumidity2 = HumidityQuantity::WetBulb;
  CodedValues typedValues = Values(c);
  typedValues.relativeHumidity = 99.5F;
  EXPECT_EQ(MakeCodedGroups(typedHumidity, typedValues, codes, std::nullopt).synop555,
            "555 11001 29100");

  // Dew point typed (2snTdTdTd from it), the derived wet bulb 14.9950 -> 15.0.
  ObservationResult typedDewPoint = Shown(c);
  typedDewPoint[ShownField::Humidity].Set(" -0.4");
  typedDewPoint[ShownField::OtherHumidity1].Set(" 14.9950");
  typedDewPoint.otherHumidity1 = HumidityQuantity::WetBulb;
  const CodedGroups groups = Groups(typedDewPoint, c, codes, std::nullopt);
  EXPECT_EQ(groups.synop, "10200 21004 30037 40037 5////");
  EXPECT_EQ(groups.synop555, "555 10150 29056");
  EXPECT_EQ(groups.metar, "20/M00 Q1003");
  EXPECT_EQ(CodedGroupLines(groups),
            "10200 21004 30037 40037 5////\n555 10150 29056\n20/M00 Q1003\n");
}

TEST(CodedGroups, ModeQfeTakesTheTypedPressure) {
  ShownCase c{"", " 20.0", "  10.9", "", "1005.3", "1414.0", "1004.7", "", ""};
  ObservationResult result = Shown(c);
  result[ShownField::StationPressure] = ShownText{};  // not shown in mode QFE
  result[ShownField::Pressure].Set("1005.0");
  EXPECT_EQ(ShownQfeTenths(result), 10050);
  EXPECT_EQ(Groups(result, c, StationCodes{}, 10050).synop, "10200 20109 30050 40053 54000");
}

// A group coarser than its shown text is rounded once, from the computed value: at
// the edges where rounding the text (one decimal) again would give another group.
TEST(CodedGroups, CoarserGroupsAreRoundedOnceFromTheComputedValue) {
  enum class Quantity { Qnh, RelativeHumidity, Height850 };
  struct Edge {
    const char* source;
    Quantity quantity;
    float value;
    const char* shown;  // the text the window shows for it (F6.1)
    const char* group;
  };
  const std::vector<Edge> edges = {
      {"[QNH] 1004.954 (QFE 871.0 at 1190.8 m) shows 1005.0", Quantity::Qnh, 1004.954F,
       "1005.0", "Q1004"},
      {"[QNH] 1004.95 shows 1005.0", Quantity::Qnh, 1004.95F, "1005.0", "Q1004"},
      {"[QNH] 1004.97", Quantity::Qnh, 1004.97F, "1005.0", "Q1004"},
      {"[QNH] 1004.99", Quantity::Qnh, 1004.99F, "1005.0", "Q1004"},
      {"[QNH] 999.96 shows 1000.0", Quantity::Qnh, 999.96F, "1000.0", "Q0999"},
      {"[QNH] 1000.0", Quantity::Qnh, 1000.0F, "1000.0", "Q1000"},
      {"[QNH] 1000.04", Quantity::Qnh, 1000.04F, "1000.0", "Q1000"},
      {"[QNH] 1013.5 (published)", Quantity::Qnh, 1013.5F, "1013.5", "Q1013"},
      {"[QNH] 1027.8 (published)", Quantity::Qnh, 1027.8F, "1027.8", "Q1027"},
      {"[QNH] 995.3 (published)", Quantity::Qnh, 995.3F, " 995.3", "Q0995"},
      {"[UU] 79.463 shows 79.5", Quantity::RelativeHumidity, 79.463F, "  79.5", "29079"},
      {"[UU] 54.45 shows 54.5", Quantity::RelativeHumidity, 54.45F, "  54.5", "29054"},
      {"[UU] 54.4999 shows 54.5", Quantity::RelativeHumidity, 54.4999F, "  54.5", "29054"},
      {"[UU] 54.5 exactly, a half up", Quantity::RelativeHumidity, 54.5F, "  54.5", "29055"},
      {"[UU] 54.55 shows 54.6", Quantity::RelativeHumidity, 54.55F, "  54.6", "29055"},
      {"[UU] 99.5 exactly", Quantity::RelativeHumidity, 99.5F, "  99.5", "29100"},
      {"[UU] 100.0", Quantity::RelativeHumidity, 100.0F, " 100.0", "29100"},
      {"[hhh] 1445.46 shows 1445.5", Quantity::Height850, 1445.46F, "1445.5", "48445"},
      {"[hhh] 1445.5 exactly, a half up", Quantity::Height850, 1445.5F, "1445.5", "48446"},
      {"[hhh] 1444.5 exactly", Quantity::Height850, 1444.5F, "1444.5", "48445"},
      {"[hhh] 1999.5: 2000, thousands dropped", Quantity::Height850, 1999.5F, "1999.5", "48000"},
      {"[hhh] 1999.46 shows 1999.5", Quantity::Height850, 1999.46F, "1999.5", "48999"},
  };
  StationCodes codes;
  codes.nationalSection = true;
  codes.upperAirGroup = true;
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.source);
    ShownCase c{"", " 20.0", "  10.9", " 875.9", "******", "1414.0", "1013.0", "", ""};
    switch (e.quantity) {
      case Quantity::Qnh: c.qnh = e.shown; break;
      case Quantity::Height850: c.height850 = e.shown; break;
      case Quantity::RelativeHumidity: break;
    }
    ObservationResult result = Shown(c);
    if (e.quantity == Quantity::RelativeHumidity) result[ShownField::OtherHumidity2].Set(e.shown);
    CodedValues values = Values(c);
    values.previousTemperature = true;
    switch (e.quantity) {
      case Quantity::Qnh: values.qnh = e.value; break;
      case Quantity::Height850: values.height850 = e.value; break;
      case Quantity::RelativeHumidity: values.relativeHumidity = e.value; break;
    }
    const CodedGroups groups = MakeCodedGroups(result, values, codes, std::nullopt);
    const std::string sent = groups.synop + " " + groups.synop555 + " " + groups.metar;
    EXPECT_NE(sent.find(e.group), std::string::npos) << sent;
  }
}

// Without a barometer the pressure is an estimate: 3P0P0P0P0, 4PPPP (or 4a3hhh),
// 5appp and the METAR Q group are in solidi [3P0] [9.1], even with a station pressure
// of 3 hours before at hand, and the dialog's line says why.
TEST(CodedGroups, WithoutABarometerEveryPressureGroupIsInSolidi) {
  const ShownCase c{"", " 20.0", "  10.9", " 883.5", " 998.1", "1424.7", "1019.3", "", ""};
  CodedValues values = Values(c);
  values.barometer = false;
  StationCodes codes{"40754", false, true};  // 4PPPP and section 555
  CodedGroups groups = MakeCodedGroups(Shown(c), values, codes, 8830);
  EXPECT_EQ(groups.synop, "40754 10200 20109 3//// 4//// 5////");
  EXPECT_EQ(groups.synop555, "555 10150 29056");
  EXPECT_EQ(groups.metar, "20/11 Q////");
  SetTendency(groups, 8835, 8830);  // as the batch tool would from its own rows
  EXPECT_EQ(groups.synop, "40754 10200 20109 3//// 4//// 5////");
  EXPECT_EQ(SolidusReasonLines(groups), "3//// 4//// 5//// Q////: no barometer\n");
  codes.upperAirGroup = true;
  groups = MakeCodedGroups(Shown(c), values, codes, std::nullopt);
  EXPECT_EQ(groups.synop, "40754 10200 20109 3//// 48/// 5////");
  EXPECT_EQ(SolidusReasonLines(groups), "3//// 48/// 5//// Q////: no barometer\n");
}

// A high station's standard level: a3 of code table 0264 (2 925 hPa, 8 850 hPa, 7 700
// hPa) [hhh], hhh from that level's own height. The heights are those of the standard
// atmosphere at a station 1898 m and one 2504 m high (checked against the published
// standard surfaces, 762, 1457 and 3012 gpm, in the formulas' tests: no published
// report with all its inputs was found); the main window's 850 hPa text stays as it is.
TEST(CodedGroups, TheStandardLevelOfAHighStation) {
  struct Level {
    const char* what;
    std::int32_t level;
    float height925, height850, height700;  // gpm
    const char* group;
    const char* solidi;
  };
  const std::vector<Level> levels = {
      {"1898 m, 925 hPa", 925, 761.918F, 1457.314F, 3012.238F, "42762", "42///"},
      {"1898 m, 850 hPa", 850, 761.918F, 1457.314F, 3012.238F, "48457", "48///"},
      {"1898 m, 700 hPa", 700, 761.918F, 1457.314F, 3012.238F, "47012", "47///"},
      {"2504 m, 925 hPa", 925, 761.706F, 1457.225F, 3012.162F, "42762", "42///"},
      {"2504 m, 850 hPa", 850, 761.706F, 1457.225F, 3012.162F, "48457", "48///"},
      {"2504 m, 700 hPa", 700, 761.706F, 1457.225F, 3012.162F, "47012", "47///"},
  };
  const ShownCase c{"", "  3.0", "  -4.1", " 805.1", "******", "1457.3", "1014.2", "", ""};
  for (const Level& l : levels) {
    SCOPED_TRACE(l.what);
    StationCodes codes{"40754", true, false, l.level};
    CodedValues values = Values(c);
    values.previousTemperature = true;
    values.height925 = l.height925;
    values.height850 = l.height850;
    values.height700 = l.height700;
    const std::string synop = MakeCodedGroups(Shown(c), values, codes, std::nullopt).synop;
    EXPECT_EQ(synop, std::string("40754 10030 21041 38051 ") + l.group + " 5////");
    // Without the temperature 12 hours earlier, and without a barometer.
    values.previousTemperature = false;
    values.height925 = values.height850 = values.height700 = NotAvailable;
    CodedGroups groups = MakeCodedGroups(Shown(c), values, codes, 8040);
    EXPECT_EQ(SolidusReasonLines(groups),
              std::string(l.solidi) + ": no temperature 12 hours earlier\n");
    values.barometer = false;
    values.height925 = l.height925;
    values.height850 = l.height850;
    values.height700 = l.height700;
    groups = MakeCodedGroups(Shown(c), values, codes, std::nullopt);
    EXPECT_EQ(groups.synop, std::string("40754 10030 21041 3//// ") + l.solidi + " 5////");
    EXPECT_EQ(SolidusReasonLines(groups),
              std::string("3//// ") + l.solidi + " 5//// Q////: no barometer\n");
  }
}

// Section 0, "AAXX YYGGiw" [YYGG]: the observation's UTC time to the nearest whole
// hour, the day that hour's, rolling over at a month's and a year's end.
TEST(CodedGroups, TheMessageHeader) {
  struct Header {
    const char* what;
    ClockReading utc;
    char windIndicator;
    const char* header;
  };
  const std::vector<Header> headers = {
      {"23:50 of 31 December: 00 of 1 January", {2026, 12, 31, 23, 50, 0}, '/', "AAXX 0100/"},
      {"00:00 of 31 December", {2026, 12, 31, 0, 0, 0}, '/', "AAXX 3100/"},
      {"00:10 of 31 December", {2026, 12, 31, 0, 10, 0}, '/', "AAXX 3100/"},
      {"23:50 of 28 February 2026: 1 March", {2026, 2, 28, 23, 50, 0}, '4', "AAXX 01004"},
      {"00:00 of 28 February 2026", {2026, 2, 28, 0, 0, 0}, '4', "AAXX 28004"},
      {"00:10 of 28 February 2026", {2026, 2, 28, 0, 10, 59}, '4', "AAXX 28004"},
      {"23:50 of 28 February 2028: the leap day", {2028, 2, 28, 23, 50, 0}, '1', "AAXX 29001"},
      {"23:50 of 29 February 2028", {2028, 2, 29, 23, 50, 0}, '1', "AAXX 01001"},
      {"00:00 of 29 February 2028", {2028, 2, 29, 0, 0, 0}, '1', "AAXX 29001"},
      {"00:10 of 29 February 2028", {2028, 2, 29, 0, 10, 0}, '1', "AAXX 29001"},
      {"23:50 of 30 April", {2026, 4, 30, 23, 50, 0}, '0', "AAXX 01000"},
      {"11:50 belongs to 12", {2026, 3, 21, 11, 50, 0}, '3', "AAXX 21123"},
      {"11:30 a half hour up", {2026, 3, 21, 11, 30, 0}, '3', "AAXX 21123"},
      {"11:29 stays 11", {2026, 3, 21, 11, 29, 59}, '3', "AAXX 21113"},
  };
  StationCodes codes;
  codes.index = "40754";
  for (const Header& h : headers) {
    SCOPED_TRACE(h.what);
    codes.windIndicator = h.windIndicator;
    EXPECT_EQ(MessageHeader(codes, h.utc), h.header);
  }
  EXPECT_EQ(MessageHeader(codes, std::nullopt), "AAXX ////3");  // no time: solidi [9.1]
  codes.index.clear();
  EXPECT_EQ(MessageHeader(codes, ClockReading{2026, 3, 21, 11, 50, 0}), "");
  // The header goes on its own line before the groups.
  CodedGroups groups;
  groups.header = "AAXX 21121";
  groups.synop = "40754 10200 20109 30050 48425 52013";
  groups.metar = "20/11 Q1004";
  EXPECT_EQ(CodedGroupLines(groups),
            "AAXX 21121\n40754 10200 20109 30050 48425 52013\n20/11 Q1004\n");
}

// One short line for each cause of solidi, none for groups that were sent.
TEST(CodedGroups, EachCauseOfSolidiHasItsLine) {
  const std::string_view noEarlier =
      "5////: no report of this station 3 hours \xB1 10 minutes earlier\n";
  struct Cause {
    const char* what;
    bool previousTemperature;
    bool upperAir;
    std::optional<std::int32_t> earlierTenths;
    std::string reasons;
  };
  const std::vector<Cause> causes = {
      {"all sent", true, false, 10037, ""},
      {"no earlier report", true, false, std::nullopt, std::string(noEarlier)},
      {"no temperature 12 hours earlier", false, false, 10037,
       "4////: no temperature 12 hours earlier\n"},
      {"both, upper-air group", false, true, std::nullopt,
       "48///: no temperature 12 hours earlier\n" + std::string(noEarlier)},
  };
  for (const Cause& cause : causes) {
    SCOPED_TRACE(cause.what);
    ShownCase c{"", " 20.0", "  10.9", "1003.7", "1003.7", "1414.0", "1003.4", "", ""};
    if (!cause.previousTemperature) c.qff = c.height850 = "******";
    StationCodes codes;
    codes.upperAirGroup = cause.upperAir;
    CodedGroups groups = Groups(Shown(c), c, codes, cause.earlierTenths);
    EXPECT_EQ(SolidusReasonLines(groups), cause.reasons);
    // A tendency found later (the batch tool's rows) takes the 5//// line away.
    SetTendency(groups, 10037, 10021);
    EXPECT_EQ(SolidusReasonLines(groups).find("5////"), std::string::npos);
  }
}

TEST(CodedGroups, DecimalTextsAreReadExactly) {
  EXPECT_EQ(TenThousandths("  -1.5"), -15000);
  EXPECT_EQ(TenThousandths(" 14.9934"), 149934);
  EXPECT_EQ(TenThousandths("1015.4"), 10154000);
  EXPECT_EQ(TenThousandths("  12"), 120000);
  for (const char* bad : {"", "     ", "******", "1.2.3", "-", "1.23456", "12a"}) {
    EXPECT_EQ(TenThousandths(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace zl
