#pragma once
// Humidity quantities: saturation vapour pressure over water and ice, the
// psychrometer equation and the iterative dew point, frost point and wet bulb.
// Pure functions; the ventilation state is an argument.

#include <cmath>
#include <cstdint>

namespace zl {

// Not available: 1.0e20 held as a 4-byte value (1.0000000200408773e20 exactly).
inline constexpr float NotAvailable = 1.0e20F;

// Whether a quantity holds the not-available marker (or is no finite number at all).
inline bool IsNotAvailable(float value) {
  return !std::isfinite(value) || std::fabs(value) >= NotAvailable;
}

// Kelvin of 0 °C, in 8-byte and in 4-byte arithmetic.
inline constexpr double kKelvinOffset = 273.15;
inline constexpr float kKelvinOffsetF = 273.15F;

// Moist air. ε: the molar mass of water vapour over that of dry air (18.016 / 28.966),
// which turns a vapour pressure into a mass ratio, in 8 and in 4 bytes; 1 - ε is exactly
// 0.37802 in 8 bytes.
inline constexpr double kEpsilon = 0.62198;
inline constexpr float kEpsilonF = 0.62198F;
static_assert(1.0 - kEpsilon == 0.37802);
// R_d: the specific gas constant of dry air, J/(kg·K), in 8 and in 4 bytes, and in 4 bytes
// per hectopascal (R_d / 100, for pressures in hPa).
inline constexpr double kDryAirGasConstant = 287.05;
inline constexpr float kDryAirGasConstantF = 287.05F;
inline constexpr float kDryAirGasConstantPerHectopascalF = 2.8705F;

enum class ScreenVentilation { NotVentilated, Ventilated };

struct HumidityResult {
  float dewPoint = NotAvailable;              // °C
  float dewPointDepression = NotAvailable;    // °C
  float frostPoint = NotAvailable;            // °C
  float mixingRatio = NotAvailable;           // g/kg
  float vapourPressure = NotAvailable;        // hPa, actual
  float saturationDeficit = NotAvailable;     // hPa
  float relativeHumidity = NotAvailable;      // %
  float specificHumidity = NotAvailable;      // g/kg
  float absoluteHumidity = NotAvailable;      // g/m³
  std::int32_t status = 2;                    // 1 computed, 2 rejected
};

double SaturationPressureWater(double kelvin);
double SaturationPressureIce(double kelvin);

// The saturation vapour pressure over water at a dry bulb in 4-byte °C, hPa, exactly as
// the humidity operations below form it: SaturationPressureWater(°C + 273.15, 8-byte).
// 20 °C -> 23.36 hPa. The forms that take it as `dryBulbSaturation` let an observation
// that needs it several times for one dry bulb compute it once, with the same bits.
double DryBulbSaturationPressure(float dryBulb);

// The Goff-Gratch water curve at one temperature: the saturation pressure (hPa) and
// the three transcendental terms it is made of, ln(373.16 / TK), 10^(11.344 (1 - TK /
// 373.16)) and 10^(-3.49149 (373.16 / TK - 1)). The dew point's first Newton step from
// that temperature is made of the same three terms of the same operands, so it takes
// them from here rather than computing them again: the same bits, fewer calls.
// 293.15 K -> 23.36 hPa.
struct WaterSaturation {
  double kelvin = 0.0;
  double pressure = 0.0;
  double logRatio = 0.0;
  double powerAbove = 0.0;
  double powerBelow = 0.0;
};
WaterSaturation WaterSaturationAt(double kelvin);
// The same at a dry bulb in 4-byte °C (°C + 273.15 in 8 bytes); its pressure is
// DryBulbSaturationPressure(dryBulb).
WaterSaturation DryBulbWaterSaturation(float dryBulb);

HumidityResult HumidityFromWetBulb(float stationPressure, float dryBulb, float wetBulb,
                                   ScreenVentilation ventilation);
HumidityResult HumidityFromRelativeHumidity(float stationPressure, float dryBulb,
                                            float relativeHumidity);
// The same with the dry bulb's water curve (DryBulbWaterSaturation of the same dry bulb).
HumidityResult HumidityFromRelativeHumidity(float stationPressure, float dryBulb,
                                            float relativeHumidity,
                                            const WaterSaturation& dryBulbSaturation);
float RelativeHumidityFromDewPoint(float dryBulb, float dewPoint);
float RelativeHumidityFromDewPoint(float dryBulb, float dewPoint, double dryBulbSaturation);

// `steps`, when given, receives the number of Newton steps (or wet-bulb evaluations).
double DewPointFromVapourPressure(double startCelsius, double vapourPressure,
                                  int* steps = nullptr);
// The same from the start temperature's water curve (WaterSaturationAt(start + 273.15)).
double DewPointFromVapourPressure(const WaterSaturation& start, double startCelsius,
                                  double vapourPressure, int* steps = nullptr);
double FrostPointFromVapourPressure(double startCelsius, double vapourPressure,
                                    int* steps = nullptr);
float WetBulbFromVapourPressure(float dryBulb, float stationPressure, float vapourPressure,
                                ScreenVentilation ventilation, int* evaluations = nullptr);
float WetBulbFromVapourPressure(float dryBulb, float stationPressure, float vapourPressure,
                                ScreenVentilation ventilation, double dryBulbSaturation,
                                int* evaluations = nullptr);

// Psychrometer coefficient A (per °C) for the screen and the side of 0 °C of the wet bulb
// (exactly 0 °C counts as water).
double PsychrometerCoefficient(ScreenVentilation ventilation, double wetBulb);
// Vapour pressure (hPa) from the psychrometer equation for dry bulb T, wet bulb Tw (°C)
// and pressure P (hPa), all 8-byte.
double PsychrometricVapourPressure(double dryBulb, double wetBulb, double stationPressure,
                                   ScreenVentilation ventilation);

float VirtualTemperature(float dryBulb, float mixingRatio);
float AirDensity(float stationPressure, float dryBulb, float mixingRatio);

}  // namespace zl
