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
      {"[15.12] a QNH of 1012.96 is shown as 1013.0 and sent as Q1013", " 20.0", "  10.9",
       "1013.3", "1013.3", "1414.0", "1013.0", "10200 20109 30133 40133 5////", "20/11 Q1013"},
      {"[9.1] QFF not available (no temperature 12 h earlier)", " 20.0", "  10.9", "1003.7",
       "******", "******", "1003.4", "10200 20109 30037 4//// 5////", "20/11 Q1003"},
      {"[15.12] published example M04/M07 Q1020", " -4.0", "  -7.0", "1020.0", "1020.4",
       "1414.0", "1020.4", "11040 21070 30200 40204 5////", "M04/M07 Q1020"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.source);
    const CodedGroups groups = MakeCodedGroups(Shown(c), StationCodes{}, std::nullopt);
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
  EXPECT_EQ(MakeCodedGroups(Shown(c), codes, std::nullopt).synop,
            "40754 10200 20109 38759 48446 5////");
  c.height850 = "******";
  EXPECT_EQ(MakeCodedGroups(Shown(c), codes, std::nullopt).synop,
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
    const std::string synop = MakeCodedGroups(Shown(c), StationCodes{}, t.earlierTenths).synop;
    EXPECT_EQ(synop.substr(synop.size() - 5), t.group);
  }
}

TEST(CodedGroups, NationalSectionWithWetBulbAndRelativeHumidityInEveryMode) {
  StationCodes codes;
  codes.nationalSection = true;
  const ShownCase c{"", " 20.0", "  10.9", "1003.7", "1003.7", "1414.0", "1003.4", "", ""};
  ObservationResult typedWetBulb = Shown(c);  // T_w: wet bulb typed, RH derived 55.7
  EXPECT_EQ(MakeCodedGroups(typedWetBulb, codes, std::nullopt).synop555, "555 10150 29056");

  // RH typed, the derived wet bulb rounded from its four decimals: -0.05 -> -0.1 [3845].
  ObservationResult typedHumidity = Shown(c);
  typedHumidity[ShownField::Humidity].Set(" 99.5");
  typedHumidity[ShownField::OtherHumidity2].Set(" -0.0500");
  typedHumidity.otherHumidity2 = HumidityQuantity::WetBulb;
  EXPECT_EQ(MakeCodedGroups(typedHumidity, codes, std::nullopt).synop555, "555 11001 29100");

  // Dew point typed (2snTdTdTd from it), the derived wet bulb 14.9950 -> 15.0.
  ObservationResult typedDewPoint = Shown(c);
  typedDewPoint[ShownField::Humidity].Set(" -0.4");
  typedDewPoint[ShownField::OtherHumidity1].Set(" 14.9950");
  typedDewPoint.otherHumidity1 = HumidityQuantity::WetBulb;
  const CodedGroups groups = MakeCodedGroups(typedDewPoint, codes, std::nullopt);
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
  EXPECT_EQ(MakeCodedGroups(result, StationCodes{}, 10050).synop, "10200 20109 30050 40053 54000");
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
