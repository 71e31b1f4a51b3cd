// Humidity quantities. Saturation pressures and the inversions work in 8-byte
// floating point; results leave the humidity operations rounded to 4 bytes.
// Kelvin = °C + 273.15, formed in 8-byte arithmetic from the 4-byte Celsius value.

#include "formulas/humidity.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace zl {

namespace {

// Natural logarithm of 10.
constexpr double kLn10 = 2.302585092994046;

// Decimal logarithm of e to 8 digits, as the saturation curves carry it. The Newton
// inversions divide by the full-precision ln 10 instead; the two differ from the ninth
// digit on, and each curve's last bits depend on its own value, so both stay.
constexpr double kLog10OfE8Digits = 0.43429448;

// Decimal logarithms of the curves' reference pressures: the steam point's 1013.246 hPa
// and the triple point's 6.1071 hPa. The saturation curves carry each as ln p times
// kLog10OfE8Digits; the Newton inversions as log10 p (the steam point's one bit below the
// nearest 8-byte value). Each curve's last bits depend on its own form, so both stay.
constexpr double kLog10SteamPointCurve = 3.0057148847767885;
constexpr double kLog10SteamPointInversion = 3.005714897949031;
constexpr double kLog10TriplePointCurve = 0.7858350279148233;
constexpr double kLog10TriplePointInversion = 0.7858350313586662;

// The Newton inversions of the saturation curves: converged when the kelvin step is at
// most kNewtonTolerance; after kNewtonStepLimit steps they give kNoConvergenceKelvin
// (as °C: kNoConvergenceKelvin - kKelvinOffset).
constexpr int kNewtonStepLimit = 100;
constexpr double kNewtonTolerance = 1e-8;
constexpr double kNoConvergenceKelvin = 1.0e10;

// The wet bulb, °C, of an interval halving that found none.
constexpr double kNoWetBulb = 1.0e10;

constexpr double ToKelvin(float celsius) { return static_cast<double>(celsius) + kKelvinOffset; }

HumidityResult Rejected() { return HumidityResult{}; }

// The outputs shared by both humidity operations, in their fixed order, from the dry bulb
// T (°C), pressure P (hPa), saturation pressure es and vapour pressure e (hPa, 8-byte).
// `dry`, when given, is the water curve at T, whose es is `es`.
HumidityResult CommonOutputs(float dryBulb, float stationPressure, double es, double e,
                             const WaterSaturation* dry = nullptr) {
  const double t = static_cast<double>(dryBulb);
  const double p = static_cast<double>(stationPressure);
  HumidityResult result;
  result.dewPoint = static_cast<float>(dry != nullptr ? DewPointFromVapourPressure(*dry, t, e)
                                                      : DewPointFromVapourPressure(t, e));
  result.dewPointDepression = dryBulb - result.dewPoint;
  // Frost point only for dry bulbs at or below 0 °C.
  result.frostPoint =
      dryBulb > 0.0F ? NotAvailable : static_cast<float>(FrostPointFromVapourPressure(t, e));
  // Mixing ratio, g/kg: ε e / (P - e) · 1000; 12.985 hPa at 1013.25 hPa -> 8.074.
  result.mixingRatio = static_cast<float>(kEpsilon * e / (p - e) * 1000.0);
  result.vapourPressure = static_cast<float>(e);
  result.saturationDeficit = static_cast<float>(es - e);
  // Relative humidity over water, %.
  result.relativeHumidity = static_cast<float>(e * 100.0 / es);
  // Specific humidity, g/kg: ε e / (P - (1 - ε) e) · 1000; 12.985/1013.25 -> 8.010.
  result.specificHumidity =
      static_cast<float>(kEpsilon * e / (p - (1.0 - kEpsilon) * e) * 1000.0);
  // Absolute humidity, g/m³: 217 e / TK; 12.985 hPa at 20 °C -> 9.612.
  result.absoluteHumidity = static_cast<float>(217.0 * e / ToKelvin(dryBulb));
  result.status = 1;
  return result;
}

}  // namespace

// Goff-Gratch saturation vapour pressure over plane water, hPa, TK in kelvin (steam point
// 373.16 K, 1013.246 hPa). 293.15 K -> 23.36 hPa; 273.15 K -> 6.103 hPa.
WaterSaturation WaterSaturationAt(double kelvin) {
  WaterSaturation curve;
  curve.kelvin = kelvin;
  const double x = 373.16 / kelvin;
  curve.logRatio = std::log(x);
  curve.powerAbove = std::pow(10.0, 11.344 * (1.0 - kelvin / 373.16));
  curve.powerBelow = std::pow(10.0, -3.49149 * (x - 1.0));
  double l = -7.90298 * (x - 1.0);
  l = l + 5.02808 * kLog10OfE8Digits * curve.logRatio;
  l = l - 1.3816e-7 * (curve.powerAbove - 1.0);
  l = l + 0.0081328 * (curve.powerBelow - 1.0) + kLog10SteamPointCurve;
  curve.pressure = std::pow(10.0, l);
  return curve;
}

double SaturationPressureWater(double kelvin) { return WaterSaturationAt(kelvin).pressure; }

WaterSaturation DryBulbWaterSaturation(float dryBulb) {
  return WaterSaturationAt(ToKelvin(dryBulb));
}

double DryBulbSaturationPressure(float dryBulb) {
  return SaturationPressureWater(ToKelvin(dryBulb));
}

// Goff-Gratch saturation vapour pressure over ice, hPa, TK in kelvin (triple point
// 273.16 K, 6.1071 hPa). 253.15 K -> 1.031 hPa.
double SaturationPressureIce(double kelvin) {
  const double x = 273.16 / kelvin;
  double l = -9.09718 * (x - 1.0);
  l = l - 3.56654 * kLog10OfE8Digits * std::log(x);
  l = l + 0.876793 * (1.0 - kelvin / 273.16) + kLog10TriplePointCurve;
  return std::pow(10.0, l);
}

// WMO psychrometer coefficients, per °C: not ventilated 0.000799 (water) / 0.00072 (ice),
// ventilated 0.000666612 / 0.000573286. A wet bulb of exactly 0 °C counts as water.
double PsychrometerCoefficient(ScreenVentilation ventilation, double wetBulb) {
  const bool water = wetBulb >= 0.0;
  if (ventilation == ScreenVentilation::Ventilated) {
    return water ? 0.000666612 : 0.000573286;
  }
  return water ? 0.000799 : 0.00072;
}

// Psychrometer equation, hPa: e = es(Tw) - (T - Tw) · A · P, es over water for Tw >= 0 °C,
// over ice below. T 20, Tw 15 °C, P 1013.25 hPa, not ventilated -> 12.985 hPa.
double PsychrometricVapourPressure(double dryBulb, double wetBulb, double stationPressure,
                                   ScreenVentilation ventilation) {
  const double wetKelvin = wetBulb + kKelvinOffset;
  const double esWet =
      wetBulb >= 0.0 ? SaturationPressureWater(wetKelvin) : SaturationPressureIce(wetKelvin);
  return esWet - (dryBulb - wetBulb) * PsychrometerCoefficient(ventilation, wetBulb) *
                     stationPressure;
}

// Humidity set from dry and wet bulb (°C) and station pressure (hPa). Rejected (status 2,
// all NotAvailable) when e <= 0 or e > es(T); e == es is accepted. An argument holding
// NotAvailable (or no finite number), or a pressure not above e, is rejected as well.
// 1013.25 hPa, 20 / 15 °C, not ventilated -> e 12.985 hPa, RH 55.59 %, dew point 10.855 °C.
HumidityResult HumidityFromWetBulb(float stationPressure, float dryBulb, float wetBulb,
                                   ScreenVentilation ventilation) {
  if (IsNotAvailable(stationPressure) || IsNotAvailable(dryBulb) || IsNotAvailable(wetBulb)) {
    return Rejected();
  }
  const WaterSaturation dry = DryBulbWaterSaturation(dryBulb);
  const double es = dry.pressure;
  const double e =
      PsychrometricVapourPressure(static_cast<double>(dryBulb), static_cast<double>(wetBulb),
                                  static_cast<double>(stationPressure), ventilation);
  // Written so that a NaN is rejected too; P must stay above e for the ratios below.
  if (!(e > 0.0) || e > es || !(static_cast<double>(stationPressure) > e)) {
    return Rejected();
  }
  return CommonOutputs(dryBulb, stationPressure, es, e, &dry);
}

namespace {

// Arguments that no relative-humidity set is made from: T or U above 999, or any of
// them NotAvailable.
bool RelativeHumidityArgumentsRejected(float stationPressure, float dryBulb,
                                       float relativeHumidity) {
  return dryBulb > 999.0F || relativeHumidity > 999.0F || IsNotAvailable(stationPressure) ||
         IsNotAvailable(dryBulb) || IsNotAvailable(relativeHumidity);
}

// HumidityFromRelativeHumidity from es(T), with the water curve at T when known.
HumidityResult FromRelativeHumidity(float stationPressure, float dryBulb, float relativeHumidity,
                                    double es, const WaterSaturation* dry) {
  if (RelativeHumidityArgumentsRejected(stationPressure, dryBulb, relativeHumidity)) {
    return Rejected();
  }
  double e = static_cast<double>(relativeHumidity) * es / 100.0;
  if (relativeHumidity <= 100.0F && e > es) {
    e = es;
  }
  if (!(e > 0.0) || e > es || !(static_cast<double>(stationPressure) > e)) {
    return Rejected();
  }
  return CommonOutputs(dryBulb, stationPressure, es, e, dry);
}

}  // namespace

// Humidity set from dry bulb (°C), relative humidity U (%) and station pressure (hPa):
// e = U · es(T) / 100. Rejected when T or U exceeds 999 (NotAvailable), e <= 0 or e > es.
// 8-byte rounding can lift U · es / 100 one unit above es for U = 100; for U <= 100 such
// an e is taken as es, so a saturated observation stays accepted. 20 °C, 100 % -> 23.36 hPa.
HumidityResult HumidityFromRelativeHumidity(float stationPressure, float dryBulb,
                                            float relativeHumidity) {
  // Rejected before the curve is made of a dry bulb that is no temperature.
  if (RelativeHumidityArgumentsRejected(stationPressure, dryBulb, relativeHumidity)) {
    return Rejected();
  }
  return FromRelativeHumidity(stationPressure, dryBulb, relativeHumidity,
                              DryBulbSaturationPressure(dryBulb), nullptr);
}

HumidityResult HumidityFromRelativeHumidity(float stationPressure, float dryBulb,
                                            float relativeHumidity,
                                            const WaterSaturation& dryBulbSaturation) {
  return FromRelativeHumidity(stationPressure, dryBulb, relativeHumidity,
                              dryBulbSaturation.pressure, &dryBulbSaturation);
}

// Relative humidity, %, from dry bulb and dew point (°C), over water:
// 100 · es(Td) / es(T). T 20, Td 10 °C -> 52.50 %; Td == T gives exactly 100.
float RelativeHumidityFromDewPoint(float dryBulb, float dewPoint) {
  return RelativeHumidityFromDewPoint(dryBulb, dewPoint, DryBulbSaturationPressure(dryBulb));
}

// The same with es(T) given (DryBulbSaturationPressure of the same dry bulb).
float RelativeHumidityFromDewPoint(float dryBulb, float dewPoint, double dryBulbSaturation) {
  static_cast<void>(dryBulb);  // only through its saturation pressure
  return static_cast<float>(100.0 * SaturationPressureWater(ToKelvin(dewPoint)) /
                            dryBulbSaturation);
}

// Dew point, °C, by Newton iteration on the decimal logarithm of the Goff-Gratch water
// curve, from a start temperature (°C) and e (hPa). Converged when the kelvin step is at
// most 1e-8; after 100 steps gives 1.0e10 - 273.15. From 20 °C, 12.985 hPa -> 10.855 °C
// in 4 steps.
namespace {

// The Newton iteration of the dew point; `start`, when given, holds the water curve's
// terms at the start temperature, which its first step uses in place of computing them
// (the same operations on the same operands: the same bits).
double DewPointNewton(const WaterSaturation* start, double startCelsius, double vapourPressure,
                      int* steps) {
  constexpr double ts = 373.16;
  constexpr double c = kLn10;
  // Products formed left to right in 8-byte arithmetic.
  constexpr double a = 7.90298 * 373.16;                      // 2949.0760168
  constexpr double b = 3.49149 * 373.16;                      // 1302.8844084000002
  const double k1 = std::pow(10.0, 11.343999862670898) * (1.3816e-7 * 11.344) * c;
  constexpr double k2 = 0.0081328 * 3.49149 * 373.16 * c;     // 24.39841802778426
  static_assert(a == 2949.0760168 && b == 1302.8844084000002 && k2 == 24.39841802778426);
  static_assert(1.3816e-7 * 11.344 == 1.5672870399999998e-6);
  static_assert(static_cast<double>(11.344F) == 11.343999862670898);
  const double tenPowMinus = std::pow(10.0, -3.49149);
  const double logE = std::log(vapourPressure) / c;

  double x = startCelsius + kKelvinOffset;
  // Only a curve at exactly the start kelvin stands in for the first step's terms.
  bool known = start != nullptr && start->kelvin == x;
  for (int n = 1; n <= kNewtonStepLimit; ++n) {
    const double logRatio = known ? start->logRatio : std::log(ts / x);
    const double powerAbove = known ? start->powerAbove : std::pow(10.0, 11.344 * (1.0 - x / ts));
    const double powerBelow =
        known ? start->powerBelow : std::pow(10.0, -3.49149 * (ts / x - 1.0));
    known = false;
    const double f = logE + 7.90298 * (ts / x - 1.0) - 5.02808 * logRatio / c +
                     1.3816e-7 * (powerAbove - 1.0) - 0.0081328 * (powerBelow - 1.0) -
                     kLog10SteamPointInversion;
    const double x2 = x * x;
    const double df = -a / x2 + 5.02808 / (c * x) -
                      k1 * std::pow(10.0, -11.344 * x / ts) / ts -
                      k2 * std::pow(10.0, -b / x) / (tenPowMinus * x2);
    const double next = x - f / df;
    if (std::fabs(next - x) <= kNewtonTolerance) {
      if (steps != nullptr) *steps = n;
      return next - kKelvinOffset;
    }
    x = next;
  }
  if (steps != nullptr) *steps = kNewtonStepLimit;
  return kNoConvergenceKelvin - kKelvinOffset;
}

}  // namespace

double DewPointFromVapourPressure(double startCelsius, double vapourPressure, int* steps) {
  return DewPointNewton(nullptr, startCelsius, vapourPressure, steps);
}

double DewPointFromVapourPressure(const WaterSaturation& start, double startCelsius,
                                  double vapourPressure, int* steps) {
  return DewPointNewton(&start, startCelsius, vapourPressure, steps);
}

// Frost point, °C, by Newton iteration on the Goff-Gratch ice curve; same start,
// tolerance, step limit and failure value as the dew point. -10 °C, 1.430 hPa -> -16.541 °C.
double FrostPointFromVapourPressure(double startCelsius, double vapourPressure, int* steps) {
  constexpr double t0 = 273.16;
  constexpr double c = kLn10;
  constexpr double a = 9.09718 * 273.16;   // 2484.9856888000004
  constexpr double d = 0.876793 / 273.16;  // 0.00320981476057988
  static_assert(a == 2484.9856888000004 && d == 0.00320981476057988);
  const double logE = std::log(vapourPressure) / c;

  double x = startCelsius + kKelvinOffset;
  for (int n = 1; n <= kNewtonStepLimit; ++n) {
    const double f = logE + 9.09718 * (t0 / x - 1.0) + 3.56654 * std::log(t0 / x) / c -
                     0.876793 * (1.0 - x / t0) - kLog10TriplePointInversion;
    const double df = -a / (x * x) - 3.56654 / (c * x) + d;
    const double next = x - f / df;
    if (std::fabs(next - x) <= kNewtonTolerance) {
      if (steps != nullptr) *steps = n;
      return next - kKelvinOffset;
    }
    x = next;
  }
  if (steps != nullptr) *steps = kNewtonStepLimit;
  return kNoConvergenceKelvin - kKelvinOffset;
}

namespace {

// The wet-bulb halving decides most of its steps without the saturation curve. Both
// curves, as written above, rise strictly with the temperature over any range the halving
// visits: d/dT of the water curve's log10 is 2949/T² - 2.18/T plus two positive terms,
// above 0 below about 1350 K; the ice curve's is 2485/T² + 1.549/T - 0.00321, above 0
// below about 1150 K. The computed curves stay within a few units in the last place of
// the exact ones (relative error far below 1e-13). So for grid points a <= w <= b on
// one side of 0 °C, the computed curve at w lies within [es(a) (1 - m), es(b) (1 + m)]
// with the margin m = kCurveMargin; the kelvins keep that order, since rounding
// w + 273.15 is monotone. So does subtracting the same psychrometer term from each
// bound: when the whole range of e(w) lies more than the halving's 0.001 hPa tolerance
// above (or below) the sought e, the step moves down (or up) as the exact curve would
// have it, and only a step that the range cannot decide evaluates the curve.
constexpr double kCurveMargin = 1e-10;
// The grid: every kGridStep °C (a power of two, so every grid point is exact) from
// kGridLowest to kGridHighest °C; 0 °C is a grid point, so no interval crosses it.
// Wet bulbs outside it evaluate the curve at every step.
constexpr double kGridStep = 1.0 / 64.0;
constexpr double kGridLowest = -200.0;
constexpr double kGridHighest = 160.0;
constexpr int kGridIntervals = static_cast<int>((kGridHighest - kGridLowest) / kGridStep);
static_assert(kGridLowest + kGridIntervals * kGridStep == kGridHighest);

// For each grid interval [a, b] (a = kGridLowest + i · kGridStep), the bounds of the
// computed curve the psychrometer takes on that side of 0 °C: ice below 0 (its upper
// end at 0 °C itself over ice too), water at and above.
struct SaturationGrid {
  std::vector<double> lower;  // es(a) (1 - kCurveMargin), hPa
  std::vector<double> upper;  // es(b) (1 + kCurveMargin), hPa
};

double GridPoint(int i) { return kGridLowest + i * kGridStep; }

// Each grid point's curve is evaluated once: the water curve at and above 0 °C, the ice
// curve below it and, for the upper end of the last interval below 0 °C, at 0 °C itself.
SaturationGrid MakeSaturationGrid() {
  SaturationGrid grid;
  grid.lower.resize(kGridIntervals);
  grid.upper.resize(kGridIntervals);
  double atA = SaturationPressureIce(GridPoint(0) + kKelvinOffset);
  for (int i = 0; i < kGridIntervals; ++i) {
    const double b = GridPoint(i + 1);
    const double atB = b > 0.0 ? SaturationPressureWater(b + kKelvinOffset)
                               : SaturationPressureIce(b + kKelvinOffset);
    const auto index = static_cast<std::size_t>(i);
    grid.lower[index] = atA * (1.0 - kCurveMargin);
    grid.upper[index] = atB * (1.0 + kCurveMargin);
    // 0 °C ends the ice side; the first interval above starts from the water curve there.
    atA = b == 0.0 ? SaturationPressureWater(b + kKelvinOffset) : atB;
  }
  return grid;
}

const SaturationGrid& TheSaturationGrid() {
  static const SaturationGrid grid = MakeSaturationGrid();
  return grid;
}

// The bounds of the computed curve at wet bulb `wet` (°C) the psychrometer takes; false
// where the grid does not hold it.
bool SaturationBounds(const SaturationGrid& grid, double wet, double& lower, double& upper) {
  const double position = (wet - kGridLowest) / kGridStep;
  if (!(position >= 0.0 && position < kGridIntervals)) return false;
  const int i = static_cast<int>(position);
  const double a = GridPoint(i);
  // The rounded position can land on a neighbour; such a wet bulb takes the curve.
  if (!(a <= wet && wet <= GridPoint(i + 1) && (a >= 0.0) == (wet >= 0.0))) return false;
  lower = grid.lower[static_cast<std::size_t>(i)];
  upper = grid.upper[static_cast<std::size_t>(i)];
  return true;
}

}  // namespace

// Wet bulb, °C, by interval halving on the psychrometer equation: start T + 1, first step
// 100 (first move 50), stop when |e(Tw) - e| <= 0.001 hPa; a step at or below 1e-5, or a
// final e(Tw) - 0.001 above es(T), gives 1.0e10. 20 °C, 1013.25, 12.985 hPa -> 15.000 °C
// after 15 evaluations.
float WetBulbFromVapourPressure(float dryBulb, float stationPressure, float vapourPressure,
                                ScreenVentilation ventilation, int* evaluations) {
  return WetBulbFromVapourPressure(dryBulb, stationPressure, vapourPressure, ventilation,
                                   DryBulbSaturationPressure(dryBulb), evaluations);
}

// The same with es(T) given (DryBulbSaturationPressure of the same dry bulb). Every step
// counts as an evaluation, whether the grid's bounds or the curve decided it.
float WetBulbFromVapourPressure(float dryBulb, float stationPressure, float vapourPressure,
                                ScreenVentilation ventilation, double dryBulbSaturation,
                                int* evaluations) {
  const double t = static_cast<double>(dryBulb);
  const double p = static_cast<double>(stationPressure);
  const double e = static_cast<double>(vapourPressure);
  const double es = dryBulbSaturation;
  const SaturationGrid& grid = TheSaturationGrid();

  double wet = t + 1.0;
  double step = 100.0;
  // e(Tw) of the last step that evaluated the curve. The loop leaves by the tolerance only
  // on such a step; by the step limit the result is kNoWetBulb whatever this holds.
  double ec = 0.0;
  int count = 0;
  for (;;) {
    ++count;
    bool above = false;
    bool below = false;
    double esLower = 0.0;
    double esUpper = 0.0;
    if (SaturationBounds(grid, wet, esLower, esUpper)) {
      // The psychrometer term exactly as PsychrometricVapourPressure forms it.
      const double term = (t - wet) * PsychrometerCoefficient(ventilation, wet) * p;
      above = (esLower - term) - e > 0.001;
      below = (esUpper - term) - e < -0.001;
    }
    if (!above && !below) {
      ec = PsychrometricVapourPressure(t, wet, p, ventilation);
      if (std::fabs(ec - e) <= 0.001) break;
      above = ec > e;
      below = ec < e;
    }
    if (step <= 1e-5) {
      wet = kNoWetBulb;
      break;
    }
    step = step / 2.0;
    if (above) wet = wet - step;
    if (below) wet = wet + step;
  }
  if (ec - 0.001 > es) wet = kNoWetBulb;
  if (evaluations != nullptr) *evaluations = count;
  return static_cast<float>(wet);
}

// Virtual temperature, °C, 4-byte constants: TK · (r/ε + 1000) / (r + 1000) - 273.15,
// r in g/kg. 20 °C, 8.074 g/kg -> 21.43 °C.
float VirtualTemperature(float dryBulb, float mixingRatio) {
  return (dryBulb + kKelvinOffsetF) * (mixingRatio / kEpsilonF + 1000.0F) /
             (mixingRatio + 1000.0F) -
         kKelvinOffsetF;
}

// Density of moist air, kg/m³, 4-byte constants: P / (R_d/100 · TK) · (r + 1000) /
// (r/ε + 1000), P in hPa, r in g/kg. 1013.25 hPa, 20 °C, 8.074 g/kg -> 1.198.
float AirDensity(float stationPressure, float dryBulb, float mixingRatio) {
  return stationPressure / (kDryAirGasConstantPerHectopascalF * (dryBulb + kKelvinOffsetF)) *
         (mixingRatio + 1000.0F) / (mixingRatio / kEpsilonF + 1000.0F);
}

}  // namespace zl
