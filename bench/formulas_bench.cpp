// Time of one observation's full set of formulas: humidity from the wet bulb, and from the
// relative humidity with the wet-bulb inversion; virtual temperature, density, QFF, QNH,
// the 850 hPa height in both units, gravity, expected pressure, barometer correction.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "formulas/humidity.h"
#include "formulas/pressure.h"

namespace {

struct Observation {
  std::int32_t degrees = 35;
  std::int32_t minutes = 41;
  float elevation = 1190.8F;
  float dryBulb = 20.0F;
  float wetBulb = 15.0F;
  float relativeHumidity = 55.7F;
  float previousTemperature = 12.0F;
  float barometerTemperature = 21.0F;
  float reading = 885.0F;
  zl::ScreenVentilation ventilation = zl::ScreenVentilation::NotVentilated;
};

void FullObservation(benchmark::State& state) {
  Observation o;
  for (auto _ : state) {
    benchmark::DoNotOptimize(o);
    // The latitude's terms once, as an Apply makes them.
    const zl::LatitudeTerms latitude = zl::MakeLatitudeTerms(o.degrees, o.minutes);
    const zl::BarometerCorrectionResult bar =
        zl::BarometerCorrection(latitude, o.elevation, o.barometerTemperature, o.reading);
    const float expected = zl::ExpectedStationPressure(latitude, o.elevation, o.dryBulb);
    const float qfe = bar.qfe;

    const zl::HumidityResult fromWet =
        zl::HumidityFromWetBulb(qfe, o.dryBulb, o.wetBulb, o.ventilation);
    const zl::HumidityResult fromRh =
        zl::HumidityFromRelativeHumidity(qfe, o.dryBulb, o.relativeHumidity);
    const float wet =
        zl::WetBulbFromVapourPressure(o.dryBulb, qfe, fromRh.vapourPressure, o.ventilation);

    const float e = fromWet.vapourPressure;
    const float tv = zl::VirtualTemperature(o.dryBulb, fromWet.mixingRatio);
    const float density = zl::AirDensity(qfe, o.dryBulb, fromWet.mixingRatio);
    const float qff = zl::SeaLevelPressureQff(qfe, o.elevation, o.dryBulb, o.previousTemperature,
                                              e, latitude);
    const float qnh = zl::AltimeterSettingQnh(qfe, o.elevation);
    const float inches = qnh / zl::kHectopascalsPerInchOfMercury;
    const float height =
        zl::Height850(latitude, o.elevation, o.dryBulb, qfe, 850.0F, o.previousTemperature, e);
    const double metres = zl::GeometricHeight(latitude, static_cast<double>(height));
    const double gravity = zl::LocalGravity(latitude, static_cast<double>(o.elevation));

    benchmark::DoNotOptimize(expected);
    benchmark::DoNotOptimize(fromWet);
    benchmark::DoNotOptimize(fromRh);
    benchmark::DoNotOptimize(wet);
    benchmark::DoNotOptimize(tv);
    benchmark::DoNotOptimize(density);
    benchmark::DoNotOptimize(qff);
    benchmark::DoNotOptimize(inches);
    benchmark::DoNotOptimize(metres);
    benchmark::DoNotOptimize(gravity);
  }
  state.SetLabel("one observation");
}
BENCHMARK(FullObservation);

// The parts that dominate: the two Newton inversions and the interval halving.
void DewAndFrostPoint(benchmark::State& state) {
  double t = -5.0;
  double e = 2.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(zl::DewPointFromVapourPressure(t, e));
    benchmark::DoNotOptimize(zl::FrostPointFromVapourPressure(t, e));
  }
}
BENCHMARK(DewAndFrostPoint);

void WetBulbInversion(benchmark::State& state) {
  float t = 20.0F;
  float p = 1013.25F;
  float e = 12.985F;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(
        zl::WetBulbFromVapourPressure(t, p, e, zl::ScreenVentilation::NotVentilated));
  }
}
BENCHMARK(WetBulbInversion);

}  // namespace
