// The wet-bulb halving that decides steps from bounds of the saturation curve against
// the plain halving that evaluates the curve at every step: the same 4-byte result, bit
// for bit, and the same number of evaluations, over a fixed-seed sample of the domain and
// the cases at its edges.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "formulas/humidity.h"

namespace zl {
namespace {

constexpr ScreenVentilation kScreens[] = {ScreenVentilation::NotVentilated,
                                          ScreenVentilation::Ventilated};

struct Halving {
  float wetBulb = 0.0F;
  int evaluations = 0;
};

// The plain halving: the psychrometer equation at every step.
Halving PlainHalving(float dryBulb, float stationPressure, float vapourPressure,
                     ScreenVentilation ventilation) {
  const double t = static_cast<double>(dryBulb);
  const double p = static_cast<double>(stationPressure);
  const double e = static_cast<double>(vapourPressure);
  const double es = SaturationPressureWater(t + kKelvinOffset);
  double wet = t + 1.0;
  double step = 100.0;
  double ec = 0.0;
  int count = 0;
  for (;;) {
    ec = PsychrometricVapourPressure(t, wet, p, ventilation);
    ++count;
    if (std::fabs(ec - e) <= 0.001) break;
    if (step <= 1e-5) {
      wet = 1.0e10;
      break;
    }
    step = step / 2.0;
    if (ec > e) wet = wet - step;
    if (ec < e) wet = wet + step;
  }
  if (ec - 0.001 > es) wet = 1.0e10;
  return Halving{static_cast<float>(wet), count};
}

std::uint32_t Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct Case {
  float dryBulb, stationPressure, vapourPressure;
};

// Compares every case in both screens, through both entry points; returns how many
// differ (the first few are reported).
int CountDifferences(const std::vector<Case>& cases) {
  int differences = 0;
  for (const Case& c : cases) {
    for (ScreenVentilation v : kScreens) {
      const Halving plain = PlainHalving(c.dryBulb, c.stationPressure, c.vapourPressure, v);
      int evaluations = -1;
      const float wet =
          WetBulbFromVapourPressure(c.dryBulb, c.stationPressure, c.vapourPressure, v,
                                    &evaluations);
      int givenEvaluations = -1;
      const float givenWet = WetBulbFromVapourPressure(
          c.dryBulb, c.stationPressure, c.vapourPressure, v,
          DryBulbSaturationPressure(c.dryBulb), &givenEvaluations);
      if (Bits(wet) != Bits(plain.wetBulb) || evaluations != plain.evaluations ||
          Bits(givenWet) != Bits(plain.wetBulb) || givenEvaluations != plain.evaluations) {
        if (++differences <= 5) {
          ADD_FAILURE() << "T " << c.dryBulb << " P " << c.stationPressure << " e "
                        << c.vapourPressure << " ventilated "
                        << (v == ScreenVentilation::Ventilated) << ": " << wet << " in "
                        << evaluations << " against " << plain.wetBulb << " in "
                        << plain.evaluations;
        }
      }
    }
  }
  return differences;
}

float SaturationAt(float dryBulb) {
  return static_cast<float>(DryBulbSaturationPressure(dryBulb));
}

TEST(WetBulbHalving, SameAsPlainHalvingOverARandomSample) {
  std::mt19937 random(20261214);
  std::uniform_real_distribution<float> dryBulbs(-90.0F, 60.0F);
  std::uniform_real_distribution<float> pressures(100.0F, 1100.0F);
  // Vapour pressure as a fraction of es(T), spread evenly in its logarithm from a
  // millionth to 5 % above saturation.
  std::uniform_real_distribution<double> logFractions(std::log(1e-6), std::log(1.05));
  std::vector<Case> cases;
  constexpr int kCases = 150000;
  cases.reserve(kCases);
  for (int i = 0; i < kCases; ++i) {
    float t = dryBulbs(random);
    // Every other dry bulb as typed, to a tenth.
    if (i % 2 == 0) t = std::round(t * 10.0F) / 10.0F;
    const float p = pressures(random);
    const double fraction = std::exp(logFractions(random));
    const float e = static_cast<float>(fraction * DryBulbSaturationPressure(t));
    cases.push_back({t, p, e});
  }
  EXPECT_EQ(CountDifferences(cases), 0);
}

TEST(WetBulbHalving, SameAsPlainHalvingAtTheEdges) {
  std::vector<Case> cases;
  // Wet bulbs just above, at and below 0 °C: dry bulbs of a few degrees with vapour
  // pressures around the psychrometer's e at a wet bulb of 0 °C.
  for (float t : {0.0F, 0.5F, 1.0F, 2.0F, 3.0F, 5.0F, 8.0F}) {
    for (float p : {500.0F, 1013.25F}) {
      for (ScreenVentilation v : kScreens) {
        const double atZero = PsychrometricVapourPressure(static_cast<double>(t), 0.0,
                                                          static_cast<double>(p), v);
        for (int k = -40; k <= 40; ++k) {
          const float e = static_cast<float>(atZero + k * 0.0005);
          if (e > 0.0F) cases.push_back({t, p, e});
        }
      }
    }
  }
  // Saturated air, the float just above es(T) (no wet bulb) and a vapour pressure far
  // above anything the psychrometer gives (the step limit).
  for (float t : {-90.0F, -40.0F, -0.1F, 0.0F, 0.1F, 20.0F, 59.9F}) {
    const float es = SaturationAt(t);
    for (float e : {es, std::nextafter(es, 0.0F), std::nextafter(es, 1e9F), es * 1.01F,
                    5000.0F}) {
      cases.push_back({t, 1013.25F, e});
    }
  }
  // Dry bulbs whose halving runs to the ends of the grid (-200 .. 160 °C) and beyond,
  // where the curve is evaluated at every step, down to kelvins below 0.
  for (float t : {-480.0F, -300.0F, -260.0F, -201.5F, -201.0F, -200.5F, -150.0F, -99.0F,
                  100.0F, 158.0F, 159.0F, 160.0F, 200.0F}) {
    for (float fraction : {1e-6F, 0.3F, 1.0F}) {
      cases.push_back({t, 1013.25F, fraction * SaturationAt(t)});
      cases.push_back({t, 1013.25F, fraction * SaturationAt(t + 1.0F)});
    }
  }
  // No number, none above 0, and an infinite pressure.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  for (float e : {nan, 0.0F, -1.0F, infinity}) cases.push_back({10.0F, 1013.25F, e});
  cases.push_back({10.0F, infinity, 5.0F});
  cases.push_back({10.0F, nan, 5.0F});
  cases.push_back({nan, 1013.25F, 5.0F});
  EXPECT_EQ(CountDifferences(cases), 0);
}

}  // namespace
}  // namespace zl
