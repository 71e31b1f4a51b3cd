// Humidity quantities: worked values, iteration counts, rejections, the water/ice
// switch, ventilation, and the saturated relative-humidity observation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formulas/humidity.h"

namespace zl {
namespace {

constexpr ScreenVentilation kOff = ScreenVentilation::NotVentilated;
constexpr ScreenVentilation kOn = ScreenVentilation::Ventilated;

// The float the window gets from a typed text such as "-59.9".
float Typed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return std::strtof(text, nullptr);
}

void ExpectAllNotAvailable(const HumidityResult& r) {
  EXPECT_EQ(r.status, 2);
  for (float v : {r.dewPoint, r.dewPointDepression, r.frostPoint, r.mixingRatio,
                  r.vapourPressure, r.saturationDeficit, r.relativeHumidity,
                  r.specificHumidity, r.absoluteHumidity}) {
    EXPECT_EQ(v, NotAvailable);
  }
}

TEST(Humidity, NotAvailableIsTheFourByteValue) {
  EXPECT_EQ(static_cast<double>(NotAvailable), 1.0000000200408773e20);
  EXPECT_EQ(sizeof NotAvailable, 4U);
}

struct SaturationCase {
  const char* curve;
  double kelvin;
  double expected;
  double tolerance;
};

TEST(Humidity, SaturationPressureWorkedValues) {
  const std::vector<SaturationCase> cases = {
      {"water", 293.15, 23.36, 0.005},
      {"water", 273.15, 6.103, 0.0005},
      {"ice", 253.15, 1.031, 0.0005},
  };
  for (const auto& c : cases) {
    const double value = std::string(c.curve) == "water" ? SaturationPressureWater(c.kelvin)
                                                         : SaturationPressureIce(c.kelvin);
    EXPECT_NEAR(value, c.expected, c.tolerance) << c.curve << " " << c.kelvin;
  }
  // Both curves meet near the triple point (within a hundredth of a hectopascal).
  EXPECT_NEAR(SaturationPressureWater(273.16), SaturationPressureIce(273.16), 0.01);
}

struct WetBulbCase {
  const char* name;
  ScreenVentilation ventilation;
  float pressure, dryBulb, wetBulb;
  // Expected value and tolerance; NAN means "not checked".
  float e, eTol, rh, rhTol, td, tdTol;
};

TEST(Humidity, FromWetBulbWorkedValues) {
  const std::vector<WetBulbCase> cases = {
      {"not ventilated", kOff, 1013.25F, 20.0F, 15.0F, 12.985F, 0.0005F, 55.59F, 0.005F,
       10.855F, 0.0005F},
      {"ventilated", kOn, 1013.25F, 20.0F, 15.0F, 13.656F, 0.0005F, 58.46F, 0.005F, 11.614F,
       0.0005F},
      {"saturated", kOff, 1013.25F, 20.0F, 20.0F, 23.36F, 0.005F, 100.0F, 0.0F, 20.0F,
       0.05F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HumidityResult r = HumidityFromWetBulb(c.pressure, c.dryBulb, c.wetBulb, c.ventilation);
    ASSERT_EQ(r.status, 1);
    EXPECT_NEAR(r.vapourPressure, c.e, c.eTol);
    EXPECT_NEAR(r.relativeHumidity, c.rh, c.rhTol);
    EXPECT_NEAR(r.dewPoint, c.td, c.tdTol);
    EXPECT_EQ(r.dewPointDepression, c.dryBulb - r.dewPoint);
    EXPECT_EQ(r.frostPoint, NotAvailable);  // dry bulb above 0 °C
  }
}

TEST(Humidity, FromWetBulbCommonOutputs) {
  const HumidityResult r = HumidityFromWetBulb(1013.25F, 20.0F, 15.0F, kOff);
  ASSERT_EQ(r.status, 1);
  EXPECT_NEAR(r.dewPointDepression, 9.145F, 0.0005F);
  EXPECT_NEAR(r.mixingRatio, 8.074F, 0.0005F);
  EXPECT_NEAR(r.specificHumidity, 8.010F, 0.0005F);
  EXPECT_NEAR(r.absoluteHumidity, 9.612F, 0.0005F);
  EXPECT_NEAR(r.saturationDeficit, 10.374F, 0.0005F);

  const HumidityResult saturated = HumidityFromWetBulb(1013.25F, 20.0F, 20.0F, kOff);
  ASSERT_EQ(saturated.status, 1);
  EXPECT_EQ(saturated.saturationDeficit, 0.0F);
  EXPECT_EQ(saturated.relativeHumidity, 100.0F);
}

TEST(Humidity, FromRelativeHumidityBelowFreezing) {
  const HumidityResult r = HumidityFromRelativeHumidity(1013.25F, -10.0F, 50.0F);
  ASSERT_EQ(r.status, 1);
  EXPECT_NEAR(r.vapourPressure, 1.430F, 0.0005F);
  EXPECT_NEAR(r.dewPoint, -18.454F, 0.0005F);
  EXPECT_NEAR(r.frostPoint, -16.541F, 0.0005F);
  EXPECT_NEAR(r.relativeHumidity, 50.0F, 1e-4F);
  EXPECT_NEAR(WetBulbFromVapourPressure(-10.0F, 1013.25F, r.vapourPressure, kOff), -11.228F,
              0.0005F);
  EXPECT_NEAR(WetBulbFromVapourPressure(-10.0F, 1013.25F, r.vapourPressure, kOn), -11.460F,
              0.0005F);
}

TEST(Humidity, FrostPointOnlyAtOrBelowZero) {
  const HumidityResult atZero = HumidityFromRelativeHumidity(1013.25F, 0.0F, 80.0F);
  ASSERT_EQ(atZero.status, 1);
  EXPECT_NE(atZero.frostPoint, NotAvailable);
  EXPECT_LT(atZero.frostPoint, 0.0F);
  EXPECT_GT(atZero.frostPoint, atZero.dewPoint);  // ice curve lies below the water curve
  const HumidityResult above = HumidityFromRelativeHumidity(1013.25F, 0.1F, 80.0F);
  ASSERT_EQ(above.status, 1);
  EXPECT_EQ(above.frostPoint, NotAvailable);
}

TEST(Humidity, IterationCounts) {
  int steps = 0;
  EXPECT_NEAR(DewPointFromVapourPressure(20.0, 12.985, &steps), 10.855, 0.0005);
  EXPECT_EQ(steps, 4);
  int evaluations = 0;
  EXPECT_NEAR(WetBulbFromVapourPressure(20.0F, 1013.25F, 12.985F, kOff, &evaluations), 15.000F,
              0.0005F);
  EXPECT_EQ(evaluations, 15);
}

TEST(Humidity, WetBulbOfTheRelativeHumidityPath) {
  // The vapour pressure of a 15 °C wet bulb found again by interval halving: the 0.001 hPa
  // tolerance leaves it a quarter of a thousandth above 15.
  const HumidityResult r = HumidityFromWetBulb(1005.0F, 20.0F, 15.0F, kOff);
  ASSERT_EQ(r.status, 1);
  const float wet = WetBulbFromVapourPressure(20.0F, 1005.0F, r.vapourPressure, kOff);
  EXPECT_NEAR(wet, 15.000244F, 1e-6F);
  char text[16];
  std::snprintf(text, sizeof text, "%8.4f", static_cast<double>(wet));
  EXPECT_STREQ(text, " 15.0002");
}

TEST(Humidity, IterationFailureValues) {
  // A start that drives Newton off the curve: the step never falls to 1e-8.
  int steps = 0;
  EXPECT_EQ(DewPointFromVapourPressure(1.0e6, 12.985, &steps), 1.0e10 - 273.15);
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(FrostPointFromVapourPressure(-273.15, 1.0, &steps), 1.0e10 - 273.15);
  EXPECT_EQ(steps, 100);
  // A vapour pressure above anything the psychrometer gives within T - 99 .. T + 101.
  int evaluations = 0;
  EXPECT_EQ(WetBulbFromVapourPressure(20.0F, 1013.25F, 5000.0F, kOff, &evaluations), 1.0e10F);
  EXPECT_EQ(evaluations, 25);
  // Converged, but to an e above the saturation pressure at the dry bulb.
  EXPECT_EQ(WetBulbFromVapourPressure(20.0F, 1013.25F, 30.0F, kOff), 1.0e10F);
}

TEST(Humidity, WaterIceSwitchAtZero) {
  const double p = 1013.25;
  // Exactly 0 °C: water curve and water coefficient.
  EXPECT_EQ(PsychrometricVapourPressure(2.0, 0.0, p, kOff),
            SaturationPressureWater(273.15) - 2.0 * 0.000799 * p);
  EXPECT_EQ(PsychrometricVapourPressure(2.0, 0.0, p, kOn),
            SaturationPressureWater(273.15) - 2.0 * 0.000666612 * p);
  // Half a degree below: ice curve and ice coefficient.
  EXPECT_EQ(PsychrometricVapourPressure(2.0, -0.5, p, kOff),
            SaturationPressureIce(272.65) - 2.5 * 0.00072 * p);
  EXPECT_EQ(PsychrometricVapourPressure(2.0, -0.5, p, kOn),
            SaturationPressureIce(272.65) - 2.5 * 0.000573286 * p);
  // The humidity operation takes the same path.
  const HumidityResult water = HumidityFromWetBulb(1013.25F, 2.0F, 0.0F, kOff);
  EXPECT_EQ(water.vapourPressure,
            static_cast<float>(SaturationPressureWater(273.15) - 2.0 * 0.000799 * p));
  const HumidityResult ice = HumidityFromWetBulb(1013.25F, 2.0F, -0.5F, kOff);
  EXPECT_EQ(ice.vapourPressure,
            static_cast<float>(SaturationPressureIce(272.65) - 2.5 * 0.00072 * p));
}

TEST(Humidity, VentilationLowersTheCoefficient) {
  for (double wet : {5.0, 0.0, -5.0}) {
    EXPECT_LT(PsychrometerCoefficient(kOn, wet), PsychrometerCoefficient(kOff, wet)) << wet;
    // Same depression: the ventilated screen gives the larger vapour pressure.
    EXPECT_GT(PsychrometricVapourPressure(wet + 3.0, wet, 1000.0, kOn),
              PsychrometricVapourPressure(wet + 3.0, wet, 1000.0, kOff));
  }
  EXPECT_EQ(PsychrometerCoefficient(kOff, 0.0), 0.000799);
  EXPECT_EQ(PsychrometerCoefficient(kOff, -1e-9), 0.00072);
  EXPECT_EQ(PsychrometerCoefficient(kOn, 0.0), 0.000666612);
  EXPECT_EQ(PsychrometerCoefficient(kOn, -1e-9), 0.000573286);
}

struct RejectCase {
  const char* name;
  bool wetBulbInput;  // otherwise relative humidity
  float pressure, dryBulb, third;
};

TEST(Humidity, RejectedInputs) {
  const std::vector<RejectCase> cases = {
      {"e <= 0", true, 1013.25F, 20.0F, 6.0F},
      {"wet above dry", true, 1013.25F, 20.0F, 20.1F},
      {"wet bulb not available", true, 1013.25F, 20.0F, NotAvailable},
      {"dry bulb not available", true, 1013.25F, NotAvailable, 15.0F},
      {"both temperatures not available", true, 1013.25F, NotAvailable, NotAvailable},
      {"pressure not available", true, NotAvailable, 20.0F, 20.0F},
      {"RH 0", false, 1013.25F, 20.0F, 0.0F},
      {"RH above 100", false, 1013.25F, 20.0F, 100.1F},
      {"RH 1000", false, 1013.25F, 20.0F, 1000.0F},
      {"RH not available", false, 1013.25F, 20.0F, NotAvailable},
      {"dry bulb 1000", false, 1013.25F, 1000.0F, 50.0F},
      {"dry bulb not available (RH)", false, 1013.25F, NotAvailable, 50.0F},
      {"pressure not available (RH)", false, NotAvailable, 20.0F, 50.0F},
      {"NaN relative humidity", false, 1013.25F, 20.0F, std::nanf("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAllNotAvailable(c.wetBulbInput
                              ? HumidityFromWetBulb(c.pressure, c.dryBulb, c.third, kOff)
                              : HumidityFromRelativeHumidity(c.pressure, c.dryBulb, c.third));
  }
  // Just inside: RH 999 is not caught by the 999 test, only by e > es.
  ExpectAllNotAvailable(HumidityFromRelativeHumidity(1013.25F, 20.0F, 999.0F));
}

TEST(Humidity, RelativeHumidityFromDewPoint) {
  EXPECT_NEAR(RelativeHumidityFromDewPoint(20.0F, 10.0F), 52.50F, 0.005F);
  for (int i = -599; i <= 599; ++i) {
    const float t = Typed(i / 10.0);
    ASSERT_EQ(RelativeHumidityFromDewPoint(t, t), 100.0F) << t;
  }
}

// U = 100 must be accepted at every dry bulb the window admits, and give e = es exactly.
TEST(Humidity, SaturatedRelativeHumidityAcceptedAtEveryDryBulb) {
  int lifted = 0;  // dry bulbs where U · es / 100 comes out above es
  for (int i = -599; i <= 599; ++i) {
    const float t = Typed(i / 10.0);
    const double es = SaturationPressureWater(static_cast<double>(t) + 273.15);
    if (100.0 * es / 100.0 > es) ++lifted;
    const HumidityResult r = HumidityFromRelativeHumidity(1013.25F, t, 100.0F);
    ASSERT_EQ(r.status, 1) << "dry bulb " << t;
    EXPECT_EQ(r.vapourPressure, static_cast<float>(es)) << t;
    EXPECT_EQ(r.relativeHumidity, 100.0F) << t;
    // U · es / 100 may also come out one unit below es: a deficit of that size, shown as 0.
    EXPECT_GE(r.saturationDeficit, 0.0F) << t;
    EXPECT_LT(r.saturationDeficit, 1e-12F) << t;
  }
  // The rounding this guards against does occur (0.0, 9.0, 18.0, 22.0, 30.0 °C among them).
  EXPECT_GT(lifted, 0);
  for (float t : {0.0F, 9.0F, 18.0F, 22.0F, 30.0F}) {
    const double es = SaturationPressureWater(static_cast<double>(t) + 273.15);
    EXPECT_GT(100.0 * es / 100.0, es) << t;
  }
}

// The dew point started from the dry bulb's water curve takes its first step's terms
// from the curve: the same bits and step count as computing them, over a seeded sample
// of dry bulbs and vapour pressures; a curve at another temperature is not taken.
TEST(Humidity, DewPointFromTheWaterCurveHasTheSameBits) {
  std::srand(20041122);
  const auto uniform = [] { return static_cast<double>(std::rand()) / RAND_MAX; };
  for (int i = 0; i < 20000; ++i) {
    const float t = static_cast<float>(-60.0 + 120.0 * uniform());
    const WaterSaturation dry = DryBulbWaterSaturation(t);
    ASSERT_EQ(dry.pressure, DryBulbSaturationPressure(t));
    const double e = dry.pressure * (0.001 + 1.1 * uniform());
    int plainSteps = 0;
    int curveSteps = 0;
    const double plain = DewPointFromVapourPressure(static_cast<double>(t), e, &plainSteps);
    const double fromCurve =
        DewPointFromVapourPressure(dry, static_cast<double>(t), e, &curveSteps);
    ASSERT_EQ(std::memcmp(&plain, &fromCurve, sizeof plain), 0) << t << " " << e;
    ASSERT_EQ(plainSteps, curveSteps);
    const WaterSaturation other = DryBulbWaterSaturation(t + 1.0F);
    const double fromOther = DewPointFromVapourPressure(other, static_cast<double>(t), e);
    ASSERT_EQ(std::memcmp(&plain, &fromOther, sizeof plain), 0) << t << " " << e;
    const float u = static_cast<float>(100.0 * uniform());
    const HumidityResult a = HumidityFromRelativeHumidity(1013.25F, t, u);
    const HumidityResult b = HumidityFromRelativeHumidity(1013.25F, t, u, dry);
    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t << " " << u;
  }
}

TEST(Humidity, VirtualTemperatureAndDensity) {
  EXPECT_NEAR(VirtualTemperature(20.0F, 8.074F), 21.43F, 0.005F);
  EXPECT_NEAR(AirDensity(1013.25F, 20.0F, 8.074F), 1.198F, 0.0005F);
  // Dry air: virtual temperature is the temperature itself.
  EXPECT_NEAR(VirtualTemperature(20.0F, 0.0F), 20.0F, 1e-5F);
}


TEST(Humidity, NotAvailableIsTheMarkerOrNoNumber) {
  for (const float value : {NotAvailable, -NotAvailable, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(IsNotAvailable(value)) << value;
  }
  for (const float value : {0.0F, -0.0F, 99.0F, -99.9F, 1060.0F, 9.9e19F, -9.9e19F}) {
    EXPECT_FALSE(IsNotAvailable(value)) << value;
  }
}

}  // namespace
}  // namespace zl
