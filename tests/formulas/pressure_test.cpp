// Pressure quantities: worked values, inverses, and one whole observation as the window
// shows it.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "formulas/humidity.h"
#include "formulas/pressure.h"

namespace zl {
namespace {

// A value as the window writes it: rounded to the given decimals.
std::string Shown(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

struct GravityCase {
  std::int32_t degrees, minutes;
  double height;
  double expected, tolerance;
};

TEST(Pressure, LocalGravityWorkedValues) {
  const std::vector<GravityCase> cases = {
      {45, 0, 0.0, 980.616, 0.0005},
      {0, 0, 0.0, 978.0356, 0.00005},
      {30, 0, 1000.0, 979.016, 0.0005},
      {30, 0, 1000.0, 979.02, 0.005},
      {90, 0, 0.0, 983.208, 0.0005},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LocalGravity(c.degrees, c.minutes, c.height), c.expected, c.tolerance)
        << c.degrees << "°" << c.minutes << "' " << c.height << " m";
  }
  // Minutes count as sixtieths of a degree, not truncated.
  EXPECT_GT(LocalGravity(35, 41, 0.0), LocalGravity(35, 0, 0.0) + 0.05);
}

TEST(Pressure, GeopotentialAndGeometricHeight) {
  EXPECT_NEAR(GeopotentialHeight(30, 0, 1000.0), 998.48, 0.005);
  for (double z : {-99.9, 0.0, 1000.0, 5999.9}) {
    EXPECT_NEAR(GeometricHeight(30, 0, GeopotentialHeight(30, 0, z)), z, 1e-9) << z;
    EXPECT_NEAR(GeometricHeight(37, 15, GeopotentialHeight(37, 15, z)), z, 1e-9) << z;
  }
  EXPECT_EQ(GeopotentialHeight(30, 0, 0.0), 0.0);
}

struct BarometerCase {
  std::int32_t degrees, minutes;
  float elevation, temperature, reading;
  float correction, correctionTol, qfe, qfeTol;
};

TEST(Pressure, BarometerCorrectionWorkedValues) {
  const std::vector<BarometerCase> cases = {
      {30, 0, 1000.0F, 20.0F, 900.0F, -4.53F, 0.005F, 895.47F, 0.005F},
      {30, 0, 1000.0F, 0.0F, 900.0F, -1.46F, 0.005F, 898.54F, 0.005F},
      {45, 0, 0.0F, 0.0F, 1000.0F, -0.05F, 0.005F, 999.95F, 0.005F},
  };
  for (const auto& c : cases) {
    const BarometerCorrectionResult r =
        BarometerCorrection(c.degrees, c.minutes, c.elevation, c.temperature, c.reading);
    EXPECT_NEAR(r.correction, c.correction, c.correctionTol) << c.reading << " at " << c.temperature;
    EXPECT_NEAR(r.qfe, c.qfe, c.qfeTol);
    EXPECT_EQ(r.qfe, c.reading + r.correction);
  }
}

TEST(Pressure, ExpectedStationPressure) {
  for (float t : {-59.9F, 0.0F, 20.0F, 59.9F}) {
    EXPECT_EQ(ExpectedStationPressure(30, 0, 0.0F, t), 1013.25F) << t;
  }
  EXPECT_NEAR(ExpectedStationPressure(30, 0, 1000.0F, 20.0F), 903.0F, 0.05F);
}

struct LevelCase {
  const char* name;
  std::int32_t degrees, minutes;
  float elevation, qfe, dryBulb, previous, e;
  float qnh, qnhTol, inches, inchesTol, qff, qffTol, height, heightTol, metres, metresTol;
};

TEST(Pressure, QnhQffAndHeight850WorkedValues) {
  const std::vector<LevelCase> cases = {
      {"1000 m", 30, 0, 1000.0F, 900.0F, 20.0F, 10.0F, 10.0F, 1014.35F, 0.005F, 29.95F, 0.005F,
       1011.30F, 0.005F, 1482.6F, 0.05F, 1485.0F, 0.05F},
      {"at 850 hPa", 30, 0, 1500.0F, 850.0F, 25.0F, 15.0F, 12.0F, 1018.12F, 0.005F, 30.065F,
       0.001F, 1008.33F, 0.005F, 1497.6F, 0.05F, 1500.0F, 0.05F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float qnh = AltimeterSettingQnh(c.qfe, c.elevation);
    EXPECT_NEAR(qnh, c.qnh, c.qnhTol);
    EXPECT_NEAR(qnh / kHectopascalsPerInchOfMercury, c.inches, c.inchesTol);
    EXPECT_NEAR(SeaLevelPressureQff(c.qfe, c.elevation, c.dryBulb, c.previous, c.e, c.degrees,
                                    c.minutes),
                c.qff, c.qffTol);
    const float height = Height850(c.degrees, c.minutes, c.elevation, c.dryBulb, c.qfe, 850.0F,
                                   c.previous, c.e);
    EXPECT_NEAR(height, c.height, c.heightTol);
    EXPECT_NEAR(GeometricHeight(c.degrees, c.minutes, static_cast<double>(height)), c.metres,
                c.metresTol);
  }
}

// The height of the other standard levels a high station reports (4a3hhh) by the same
// formula, each level's pressure in place of 850 hPa: the worked values of the formula's
// comment, and the standard atmosphere. No published SYNOP with its station pressure,
// temperatures and T12 of a station at 1898 m or 2504 m was found, so the formula is
// checked against the published heights of the standard isobaric surfaces instead:
//  [US76] U.S. Standard Atmosphere, 1976 (NOAA-S/T 76-1562), eq. 33a for the pressure
//         at geopotential height H (288.15 K, -6.5 K/km, 1013.25 hPa, exponent
//         g0 M0 / (R* Lb) = 5.25588) and eq. 18 for H from the geometric height
//         (r0 = 6356766 m).
//  [PA]   the pressure altitudes of the standard surfaces, 850 mb 4,780 ft (1457 m) and
//         700 mb 9,882 ft (3012 m) (Weather Forecasting On-Line, "Standard Atmosphere",
//         http://wxonline.info/useful/stndatmo.html); 925 hPa, not listed there, at
//         762 m by [US76] eq. 33a solved for H (761.97 m).
// The station's QFE is the standard pressure at its height; T and T12 both the standard
// temperature halfway between station and level (the layer's mean for a constant lapse
// rate), dry air; at 45°32' normal gravity is standard gravity, so the geometric and
// geopotential heights differ by the earth's curvature alone.
TEST(Pressure, StandardLevelHeights) {
  EXPECT_NEAR(Height850(30, 0, 1000.0F, 20.0F, 900.0F, 925.0F, 10.0F, 10.0F), 766.4F, 0.05F);
  EXPECT_NEAR(Height850(30, 0, 1000.0F, 20.0F, 900.0F, 700.0F, 10.0F, 10.0F), 3127.1F, 0.05F);
  struct Case {
    const char* name;
    float elevation;  // m
    float qfe;        // hPa, [US76] at 1897.43 and 2503.01 gpm
    float level;      // hPa
    float meanTemperature;  // deg C, [US76] at the layer's middle
    float height;     // gpm, published
  };
  const std::vector<Case> cases = {
      {"1898 m, 925 hPa", 1898.0F, 805.13F, 925.0F, 6.36F, 762.0F},
      {"1898 m, 850 hPa", 1898.0F, 805.13F, 850.0F, 4.10F, 1457.0F},
      {"1898 m, 700 hPa", 1898.0F, 805.13F, 700.0F, -0.96F, 3012.0F},
      {"2504 m, 925 hPa", 2504.0F, 746.54F, 925.0F, 4.39F, 762.0F},
      {"2504 m, 850 hPa", 2504.0F, 746.54F, 850.0F, 2.13F, 1457.0F},
      {"2504 m, 700 hPa", 2504.0F, 746.54F, 700.0F, -2.92F, 3012.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Published to the whole metre; the inputs to 0.01.
    EXPECT_NEAR(Height850(45, 32, c.elevation, c.meanTemperature, c.qfe, c.level,
                          c.meanTemperature, 0.0F),
                c.height, 0.5F);
  }
}

TEST(Pressure, InchesOfMercuryFactorIsTheFourByteValue) {
  EXPECT_EQ(static_cast<double>(kHectopascalsPerInchOfMercury), 33.8638916015625);
  EXPECT_EQ(kHectopascalsPerInchOfMercury, static_cast<float>(33.86389));
}

TEST(Pressure, SeaLevelValues) {
  // QNH at sea level is QFE - 0.3; QFF at sea level is QFE.
  const float qnh = AltimeterSettingQnh(1000.0F, 0.0F);
  EXPECT_EQ(qnh, 1000.0F - 0.3F);
  EXPECT_EQ(Shown(static_cast<double>(qnh), 1), "999.7");
  EXPECT_EQ(Shown(static_cast<double>(qnh / kHectopascalsPerInchOfMercury), 2), "29.52");
  EXPECT_EQ(SeaLevelPressureQff(1000.0F, 0.0F, 20.0F, 10.0F, 10.0F, 30, 0), 1000.0F);
  // A station above the 850 hPa surface: the level lies below the station's height.
  EXPECT_LT(Height850(30, 0, 2000.0F, 10.0F, 800.0F, 850.0F, 5.0F, 5.0F),
            static_cast<float>(GeopotentialHeight(30, 0, 2000.0)));
}

// The observation the window is checked with: 35°41', sea level, QFE 1005.0 hPa, dry 20.0,
// wet 15.0, T12 12.0 °C, screen not ventilated.
TEST(Pressure, WholeObservationAsShown) {
  const std::int32_t deg = 35, min = 41;
  const float h = 0.0F, qfe = 1005.0F, t = 20.0F, t12 = 12.0F;
  const HumidityResult hum = HumidityFromWetBulb(qfe, t, 15.0F, ScreenVentilation::NotVentilated);
  ASSERT_EQ(hum.status, 1);
  const float qnh = AltimeterSettingQnh(qfe, h);
  const float qff = SeaLevelPressureQff(qfe, h, t, t12, hum.vapourPressure, deg, min);
  const float h850 = Height850(deg, min, h, t, qfe, 850.0F, t12, hum.vapourPressure);
  const float metres = static_cast<float>(GeometricHeight(deg, min, static_cast<double>(h850)));
  const float gravity = static_cast<float>(LocalGravity(deg, min, static_cast<double>(h)));

  struct Shown_ {
    const char* name;
    float value;
    int decimals;
    const char* expected;
  };
  const std::vector<Shown_> shown = {
      {"QNH", qnh, 1, "1004.7"},
      {"QNH inHg", qnh / kHectopascalsPerInchOfMercury, 2, "29.67"},
      {"QFF", qff, 1, "1005.0"},
      {"H850 sgpm", h850, 1, "1424.7"},
      {"H850 m", metres, 1, "1426.3"},
      {"dew point", hum.dewPoint, 1, "10.9"},
      {"RH", hum.relativeHumidity, 1, "55.7"},
      {"e", hum.vapourPressure, 2, "13.02"},
      {"q", hum.specificHumidity, 1, "8.1"},
      {"a", hum.absoluteHumidity, 1, "9.6"},
      {"r", hum.mixingRatio, 2, "8.16"},
      {"Tv", VirtualTemperature(t, hum.mixingRatio), 2, "21.44"},
      {"density", AirDensity(qfe, t, hum.mixingRatio), 4, "1.1885"},
      {"depression", hum.dewPointDepression, 1, "9.1"},
      {"deficit", hum.saturationDeficit, 2, "10.34"},
      {"gravity", gravity, 2, "979.79"},
  };
  for (const auto& s : shown) {
    EXPECT_EQ(Shown(static_cast<double>(s.value), s.decimals), s.expected) << s.name;
  }
  EXPECT_EQ(hum.frostPoint, NotAvailable);
}


// The results show a barometer correction only when it is available. Over every corner
// of what the checks accept (latitude 25°03' to 39°47', elevation above -100 and below
// 6000 m, barometer temperature -5 to 45 °C, reading 500 to 1060 hPa) it is a few hPa,
// so it is never taken for the not-available marker.
TEST(Pressure, BarometerCorrectionIsAvailableOverTheAcceptedReadings) {
  for (const auto& [degrees, minutes] : {std::pair{25, 3}, std::pair{39, 47}}) {
    for (const float elevation : {-99.9F, 0.0F, 5999.9F}) {
      for (const float temperature : {-5.0F, 45.0F}) {
        for (const float reading : {500.0F, 1060.0F}) {
          const BarometerCorrectionResult result =
              BarometerCorrection(degrees, minutes, elevation, temperature, reading);
          EXPECT_FALSE(IsNotAvailable(result.correction));
          EXPECT_LT(std::fabs(result.correction), 20.0F)
              << degrees << " " << elevation << " " << temperature << " " << reading;
        }
      }
    }
  }
}

// The formulas taking a latitude's terms give the very bits of their degrees-and-minutes
// forms. Latitudes: every minute of the accepted range (above 25°03' and below 39°47'),
// and the corners of what two-digit fields hold, which a failed check leaves in the
// station for the expected station pressure.
TEST(Pressure, LatitudeTermsGiveTheSameBits) {
  struct Latitude {
    std::int32_t degrees, minutes;
  };
  std::vector<Latitude> latitudes;
  for (std::int32_t degrees = 25; degrees <= 39; ++degrees) {
    for (std::int32_t minutes = 0; minutes < 60; ++minutes) {
      const std::int32_t ddmm = degrees * 100 + minutes;
      if (ddmm > 2503 && ddmm < 3947) latitudes.push_back({degrees, minutes});
    }
  }
  ASSERT_EQ(latitudes.size(), 14U * 60U + 43U);
  for (const std::int32_t degrees : {-9, 0, 25, 39, 45, 90, 99}) {
    for (const std::int32_t minutes : {-9, 0, 3, 47, 59, 99}) {
      latitudes.push_back({degrees, minutes});
    }
  }

  struct Case {
    float elevation, dryBulb, previous, vapourPressure, barometerTemperature, reading;
    double geopotentialHeight;  // for GeometricHeight
  };
  const std::vector<Case> cases = {
      {-99.9F, -59.9F, -59.9F, 0.01F, -5.0F, 1060.0F, -99.9},
      {0.0F, 20.0F, 12.0F, 13.02F, 20.0F, 1005.0F, 0.0},
      {1000.0F, 20.0F, 10.0F, 10.0F, 20.0F, 900.0F, 1482.6},
      {3000.0F, -30.0F, 0.0F, 0.5F, 0.0F, 700.0F, 3100.0},
      {5999.9F, 59.9F, 59.9F, 150.0F, 45.0F, 500.0F, static_cast<double>(NotAvailable)},
  };

  const auto bits = [](auto value) {
    if constexpr (sizeof value == 8) {
      return std::bit_cast<std::uint64_t>(value);
    } else {
      return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value));
    }
  };
  for (const Latitude& lat : latitudes) {
    const LatitudeTerms terms = MakeLatitudeTerms(lat.degrees, lat.minutes);
    const std::int32_t d = lat.degrees, m = lat.minutes;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << d << "°" << m << "' " << c.elevation << " m "
                                      << c.dryBulb << " °C " << c.reading << " hPa");
      const double z = static_cast<double>(c.elevation);
      const BarometerCorrectionResult b1 =
          BarometerCorrection(terms, c.elevation, c.barometerTemperature, c.reading);
      const BarometerCorrectionResult b2 =
          BarometerCorrection(d, m, c.elevation, c.barometerTemperature, c.reading);
      ASSERT_EQ(bits(b1.correction), bits(b2.correction));
      ASSERT_EQ(bits(b1.qfe), bits(b2.qfe));
      ASSERT_EQ(bits(ExpectedStationPressure(terms, c.elevation, c.dryBulb)),
                bits(ExpectedStationPressure(d, m, c.elevation, c.dryBulb)));
      ASSERT_EQ(bits(LocalGravity(terms, z)), bits(LocalGravity(d, m, z)));
      ASSERT_EQ(bits(GeopotentialHeight(terms, z)), bits(GeopotentialHeight(d, m, z)));
      ASSERT_EQ(bits(GeometricHeight(terms, c.geopotentialHeight)),
                bits(GeometricHeight(d, m, c.geopotentialHeight)));
      ASSERT_EQ(bits(SeaLevelPressureQff(c.reading, c.elevation, c.dryBulb, c.previous,
                                         c.vapourPressure, terms)),
                bits(SeaLevelPressureQff(c.reading, c.elevation, c.dryBulb, c.previous,
                                         c.vapourPressure, d, m)));
      ASSERT_EQ(bits(Height850(terms, c.elevation, c.dryBulb, c.reading, 850.0F, c.previous,
                               c.vapourPressure)),
                bits(Height850(d, m, c.elevation, c.dryBulb, c.reading, 850.0F, c.previous,
                               c.vapourPressure)));
    }
  }
}

}  // namespace
}  // namespace zl
