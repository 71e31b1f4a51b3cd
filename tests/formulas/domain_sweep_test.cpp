// Every operation over the whole domain the observation checks admit (with strides):
// a finite number or the operation's sentinel, never NaN or infinity, and the iterations
// within their stated number of steps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <vector>

#include "formulas/humidity.h"
#include "formulas/pressure.h"

namespace zl {
namespace {

constexpr double kNewtonFailure = 1.0e10 - 273.15;
constexpr float kWetBulbFailure = 1.0e10F;

float Typed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return std::strtof(text, nullptr);
}

// Dry bulbs -59.9 .. 59.9 °C every 0.3 °C, with both ends and 0.
std::vector<float> DryBulbs() {
  std::vector<float> values;
  for (int i = -599; i <= 599; i += 3) values.push_back(Typed(i / 10.0));
  values.push_back(59.9F);
  values.push_back(0.0F);
  return values;
}

const std::vector<float> kPressures = {500.0F, 600.0F, 750.0F, 900.0F, 1013.25F, 1060.0F};
const std::vector<float> kRelativeHumidities = {0.1F, 0.5F, 1.0F,  3.0F,  10.0F, 25.0F,
                                                50.0F, 75.0F, 90.0F, 99.0F, 99.9F, 100.0F};
const std::vector<ScreenVentilation> kScreens = {ScreenVentilation::NotVentilated,
                                                 ScreenVentilation::Ventilated};

bool Finite(float v) { return std::isfinite(v); }

// A computed humidity set: every quantity finite, the frost point given exactly for T <= 0.
void ExpectSound(const HumidityResult& r, float t) {
  for (float v : {r.dewPoint, r.dewPointDepression, r.frostPoint, r.mixingRatio,
                  r.vapourPressure, r.saturationDeficit, r.relativeHumidity,
                  r.specificHumidity, r.absoluteHumidity}) {
    ASSERT_TRUE(Finite(v)) << "dry bulb " << t;
  }
  ASSERT_GT(r.vapourPressure, 0.0F);
  ASSERT_GE(r.saturationDeficit, 0.0F);
  ASSERT_LE(r.relativeHumidity, 100.0F);
  // The dew point is a plain value or the Newton failure value; never below absolute zero.
  ASSERT_TRUE(r.dewPoint == static_cast<float>(kNewtonFailure) ||
              (r.dewPoint > -273.15F && r.dewPoint <= t + 1e-3F))
      << r.dewPoint << " at " << t;
  if (t > 0.0F) {
    ASSERT_EQ(r.frostPoint, NotAvailable);
  } else {
    // Over ice the frost point lies at or above the dew point, and can pass the dry bulb
    // (air saturated over water is supersaturated over ice), but not 0 °C.
    ASSERT_TRUE(r.frostPoint == static_cast<float>(kNewtonFailure) ||
                (r.frostPoint >= r.dewPoint - 1e-3F && r.frostPoint <= 0.1F))
        << r.frostPoint << " dew point " << r.dewPoint << " at " << t;
  }
}

void ExpectWetBulbSound(float wet, float t) {
  ASSERT_TRUE(wet == kWetBulbFailure || (wet >= t - 99.0F - 1e-3F && wet <= t + 101.0F))
      << wet << " at " << t;
}

TEST(DomainSweep, HumidityFromRelativeHumidityAndWetBulbInversion) {
  for (float t : DryBulbs()) {
    for (float p : kPressures) {
      for (float u : kRelativeHumidities) {
        const HumidityResult r = HumidityFromRelativeHumidity(p, t, u);
        ASSERT_EQ(r.status, 1) << t << " " << p << " " << u;
        ExpectSound(r, t);
        ASSERT_TRUE(Finite(VirtualTemperature(t, r.mixingRatio)));
        ASSERT_TRUE(Finite(AirDensity(p, t, r.mixingRatio)));
        for (ScreenVentilation v : kScreens) {
          int evaluations = 0;
          const float wet = WetBulbFromVapourPressure(t, p, r.vapourPressure, v, &evaluations);
          ExpectWetBulbSound(wet, t);
          ASSERT_LE(evaluations, 25);
        }
      }
    }
  }
}

TEST(DomainSweep, HumidityFromWetBulb) {
  const std::vector<float> depressions = {0.0F, 0.1F, 0.5F, 1.0F, 2.5F, 5.0F, 10.0F, 20.0F, 40.0F};
  for (float t : DryBulbs()) {
    for (float p : kPressures) {
      for (ScreenVentilation v : kScreens) {
        for (float d : depressions) {
          const float wet = t - d;
          const HumidityResult r = HumidityFromWetBulb(p, t, wet, v);
          if (r.status == 2) continue;  // all NotAvailable, checked elsewhere
          ASSERT_EQ(r.status, 1);
          ExpectSound(r, t);
        }
      }
    }
  }
}

TEST(DomainSweep, RelativeHumidityFromDewPoint) {
  for (float t : DryBulbs()) {
    for (int i = -799; Typed(i / 10.0) <= t; i += 11) {
      const float u = RelativeHumidityFromDewPoint(t, Typed(i / 10.0));
      ASSERT_TRUE(Finite(u));
      ASSERT_GE(u, 0.0F);
      ASSERT_LE(u, 100.0F) << t << " " << i;
    }
    ASSERT_EQ(RelativeHumidityFromDewPoint(t, t), 100.0F);
  }
}

// Dry bulbs -50 .. 55 °C, relative humidity 0.1 .. 100 %: Newton converges in at most
// seven steps from the dry bulb.
TEST(DomainSweep, DewPointNewtonSteps) {
  int most = 0;
  for (int i = -500; i <= 550; i += 5) {
    const float t = Typed(i / 10.0);
    const double es = SaturationPressureWater(static_cast<double>(t) + 273.15);
    for (float u : kRelativeHumidities) {
      int steps = 0;
      const double e = static_cast<double>(u) * es / 100.0;
      DewPointFromVapourPressure(static_cast<double>(t), e, &steps);
      most = std::max(most, steps);
      ASSERT_LE(steps, 7) << t << " " << u;
      FrostPointFromVapourPressure(static_cast<double>(t), e, &steps);
      ASSERT_LT(steps, 100) << t << " " << u;
    }
  }
  EXPECT_GE(most, 4);
}

// Dry bulbs -50 .. 55 °C, relative humidity 0.5 .. 100 %, 500 .. 1060 hPa: the halving
// converges within 20 evaluations in both screens.
TEST(DomainSweep, WetBulbEvaluations) {
  for (int i = -500; i <= 550; i += 9) {
    const float t = Typed(i / 10.0);
    for (float p : kPressures) {
      for (float u : kRelativeHumidities) {
        if (u < 0.5F) continue;
        const HumidityResult r = HumidityFromRelativeHumidity(p, t, u);
        ASSERT_EQ(r.status, 1);
        for (ScreenVentilation v : kScreens) {
          int evaluations = 0;
          const float wet = WetBulbFromVapourPressure(t, p, r.vapourPressure, v, &evaluations);
          ASSERT_NE(wet, kWetBulbFailure) << t << " " << p << " " << u;
          ASSERT_LE(evaluations, 20) << t << " " << p << " " << u;
        }
      }
    }
  }
}

TEST(DomainSweep, PressureQuantities) {
  struct Latitude {
    std::int32_t degrees, minutes;
  };
  const std::vector<Latitude> latitudes = {{25, 4}, {27, 30}, {30, 0}, {33, 15},
                                           {35, 41}, {37, 59}, {39, 46}};
  const std::vector<float> elevations = {-99.9F, 0.0F, 100.0F, 500.0F, 1500.0F, 3000.0F, 5999.9F};
  const std::vector<float> temperatures = {-59.9F, -30.0F, -0.1F, 0.0F, 15.0F, 35.0F, 59.9F};
  for (const Latitude& lat : latitudes) {
    for (float h : elevations) {
      const double z = static_cast<double>(h);
      const double g = LocalGravity(lat.degrees, lat.minutes, z);
      ASSERT_TRUE(std::isfinite(g));
      ASSERT_GT(g, 977.0);
      ASSERT_LT(g, 984.0);
      const double hg = GeopotentialHeight(lat.degrees, lat.minutes, z);
      ASSERT_NEAR(GeometricHeight(lat.degrees, lat.minutes, hg), z, 1e-6);
      for (float t : temperatures) {
        const float expected = ExpectedStationPressure(lat.degrees, lat.minutes, h, t);
        ASSERT_TRUE(Finite(expected));
        ASSERT_GT(expected, 400.0F);
        ASSERT_LT(expected, 1030.0F);
        for (float p : kPressures) {
          const BarometerCorrectionResult b = BarometerCorrection(lat.degrees, lat.minutes, h, t, p);
          ASSERT_TRUE(Finite(b.correction) && Finite(b.qfe));
          ASSERT_LT(std::fabs(b.correction), 30.0F);
          const float qnh = AltimeterSettingQnh(p, h);
          ASSERT_TRUE(Finite(qnh) && qnh > 0.0F);
          const double es = SaturationPressureWater(static_cast<double>(t) + 273.15);
          for (float t12 : temperatures) {
            for (double fraction : {0.001, 0.5, 1.0}) {
              const float e = static_cast<float>(fraction * es);
              const float qff = SeaLevelPressureQff(p, h, t, t12, e, lat.degrees, lat.minutes);
              ASSERT_TRUE(Finite(qff) && qff > 0.0F);
              const float level = Height850(lat.degrees, lat.minutes, h, t, p, 850.0F, t12, e);
              ASSERT_TRUE(Finite(level));
              const double metres =
                  GeometricHeight(lat.degrees, lat.minutes, static_cast<double>(level));
              ASSERT_TRUE(std::isfinite(metres));
            }
          }
        }
      }
    }
  }
}

TEST(DomainSweep, HeightOfNotAvailableIsFiniteAndWide) {
  // The marker handed on as a height gives a finite number far beyond any 6-character field.
  const double metres = GeometricHeight(35, 41, static_cast<double>(NotAvailable));
  EXPECT_TRUE(std::isfinite(metres));
  EXPECT_LT(metres, -999999.0);
}

}  // namespace
}  // namespace zl
