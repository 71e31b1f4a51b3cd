// Pressure quantities. Gravity, geopotential, barometer correction, expected station
// pressure and the height of a pressure level compute in 8-byte floating point; QFF and
// QNH keep 4-byte constants and 4-byte intermediates (float overloads of sin, exp, pow).
// Every 4-byte result is the 8-byte value rounded once at the end.

#include "formulas/pressure.h"

#include "formulas/humidity.h"

#include <cmath>

namespace zl {

namespace {

// Latitude in radians, 8-byte: (degrees + minutes / 60) · π / 180 with π = 4 · atan(1).
double LatitudeRadians(std::int32_t degrees, std::int32_t minutes) {
  const double pi = 4.0 * std::atan(1.0);
  return (static_cast<double>(degrees) + static_cast<double>(minutes) / 60.0) * pi / 180.0;
}

// The same in 4-byte arithmetic, for QFF.
float LatitudeRadiansFloat(std::int32_t degrees, std::int32_t minutes) {
  const float pi = 4.0F * std::atan(1.0F);
  return (static_cast<float>(degrees) + static_cast<float>(minutes) / 60.0F) * pi / 180.0F;
}

}  // namespace

// The latitude's terms. Normal gravity (international gravity formula 1930 form) is
// G · (1 + 0.0052885 sin²φ - 0.0000059 sin²2φ) in the unit of G. The effective earth radius
// r = 2 gφ / (3.085462e-6 + 2.27e-9 cos2φ - 2e-12 cos4φ) and K = r gφ / 9.80665, gφ the
// normal gravity in m/s² with G = 978.0356 cm/s². 30°00' -> r 6.3457e6 m, K 6.3370e6 m.
LatitudeTerms MakeLatitudeTerms(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes) {
  LatitudeTerms t{};
  t.phi = LatitudeRadians(latitudeDegrees, latitudeMinutes);
  t.sinPhi = std::sin(t.phi);
  t.sin2Phi = std::sin(2.0 * t.phi);
  t.cos2Phi = std::cos(2.0 * t.phi);
  t.cos4Phi = std::cos(4.0 * t.phi);
  t.normalGravityFactor =
      1.0 + 0.0052885 * (t.sinPhi * t.sinPhi) - 0.0000059 * (t.sin2Phi * t.sin2Phi);
  // G = 978.0356 held as a 4-byte value, for the local gravity.
  static_assert(static_cast<double>(978.0356F) == 978.0355834960938);
  t.seaLevelGravity = 978.0355834960938 * t.normalGravityFactor;
  const double gPhi = 978.0356 * t.normalGravityFactor / 100.0;
  t.radius = 2.0 * gPhi / (3.085462e-6 + 2.27e-9 * t.cos2Phi - 2e-12 * t.cos4Phi);
  t.k = t.radius * gPhi / 9.80665;
  // The free-air decrease above sea level is a series in z (m) whose terms vary with
  // latitude through cos 2φ, cm/s²: - (3.085462e-4 + 2.27e-7 cos 2φ) z
  // + (7.254e-11 + 1e-13 cos 2φ) z² - (1.517e-17 + 6e-20 cos 2φ) z³.
  t.freeAir1 = 0.0003085462 + 2.27e-7 * t.cos2Phi;
  t.freeAir2 = 7.254e-11 + 1e-13 * t.cos2Phi;
  t.freeAir3 = 1.517e-17 + 6e-20 * t.cos2Phi;
  t.phiFloat = LatitudeRadiansFloat(latitudeDegrees, latitudeMinutes);
  return t;
}

// Mercury barometer correction (WMO reduction of barometer readings), hPa: temperature
// (mercury α 0.0001818, brass scale β 0.0000184, γ 0.00001 per °C), latitude (standard
// gravity 980.665) and height terms; QFE = B + C. 30°00', 1000 m, 900 hPa at 20 °C ->
// C -4.53, QFE 895.47 hPa.
BarometerCorrectionResult BarometerCorrection(const LatitudeTerms& latitude, float elevation,
                                              float barometerTemperature, float reading) {
  constexpr double alpha = 0.0001818;
  constexpr double beta = 0.0000184;
  constexpr double gamma = 0.00001;
  static_assert(980.616 / 980.665 == 0.9999500339055641);
  const double h = static_cast<double>(elevation);
  const double t = static_cast<double>(barometerTemperature);
  const double b = static_cast<double>(reading);

  // Temperature term: the mercury's expansion against the scale's, and a fixed column
  // of 34 mmHg in hPa (34.0 * 1.333224, 1.333224 hPa per mmHg; folded as written).
  const double ct =
      -(alpha - beta) * b * t / (1.0 + alpha * t) - (alpha - 3.0 * gamma) * (34.0 * 1.333224) * t;
  // Latitude term: normal gravity at sea level over standard gravity,
  // 980.616 (1 - 0.0026373 cos 2φ + 0.0000059 cos² 2φ) / 980.665.
  const double cos2 = latitude.cos2Phi;
  const double cg = b * (0.9999500339055641 * (1.0 - 0.0026373 * cos2 + 0.0000059 * (cos2 * cos2)) -
                         1.0);
  // Height term, per metre over standard gravity 980.665 cm/s²: 2.007e-7 =
  // (0.0003086 free-air decrease - 0.0001118 attraction of the land mass) / 980.665,
  // and 1.14e-7 = 0.0001118 / 980.665 taken over half the height.
  const double ch = -(2.007e-7 * h * b) - (1.14e-7 * (h / 2.0) * b);

  BarometerCorrectionResult result{};
  result.correction = static_cast<float>(ch + cg + ct);
  result.qfe = static_cast<float>(b + static_cast<double>(result.correction));
  return result;
}

BarometerCorrectionResult BarometerCorrection(std::int32_t latitudeDegrees,
                                              std::int32_t latitudeMinutes, float elevation,
                                              float barometerTemperature, float reading) {
  return BarometerCorrection(MakeLatitudeTerms(latitudeDegrees, latitudeMinutes), elevation,
                             barometerTemperature, reading);
}

// Station pressure expected at elevation H (m) for dry bulb T (°C), hPa: standard sea-level
// pressure brought up by the hypsometric equation with the mean of TK and TK + 0.005 Hgp.
// H = 0 -> 1013.25; 30°00', 1000 m, 20 °C -> 903.0 hPa.
float ExpectedStationPressure(const LatitudeTerms& latitude, float elevation, float dryBulb) {
  const double h = static_cast<double>(elevation);
  const double hg = GeopotentialHeight(latitude, h);
  const double g = LocalGravity(latitude, h) / 100.0;
  const double t0 = static_cast<double>(dryBulb) + kKelvinOffset;
  const double tsl = t0 + 0.005 * hg;
  const double tm = (tsl + t0) / 2.0;
  return static_cast<float>(1013.25 * std::exp(-hg * g / (kDryAirGasConstant * tm)));
}

float ExpectedStationPressure(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes,
                              float elevation, float dryBulb) {
  return ExpectedStationPressure(MakeLatitudeTerms(latitudeDegrees, latitudeMinutes), elevation,
                                 dryBulb);
}

// Local acceleration of gravity, cm/s², at height z (m): normal gravity (G = 978.0356 held
// as a 4-byte value) less the free-air series of the Smithsonian / WMO gravity formula
// (MakeLatitudeTerms). 45°00', 0 m -> 980.616; 30°00', 1000 m -> 979.016; 90°00' -> 983.208.
double LocalGravity(const LatitudeTerms& latitude, double height) {
  const double z = height;
  return latitude.seaLevelGravity - latitude.freeAir1 * z + latitude.freeAir2 * (z * z) -
         latitude.freeAir3 * (z * z * z);
}

double LocalGravity(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes, double height) {
  return LocalGravity(MakeLatitudeTerms(latitudeDegrees, latitudeMinutes), height);
}

// Geopotential height, standard geopotential metres, of geometric height z (m):
// K · z / (r + z) with the effective radius r. 30°00', 1000 m -> 998.48.
double GeopotentialHeight(const LatitudeTerms& latitude, double geometricHeight) {
  return latitude.k * geometricHeight / (latitude.radius + geometricHeight);
}

double GeopotentialHeight(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes,
                          double geometricHeight) {
  return GeopotentialHeight(MakeLatitudeTerms(latitudeDegrees, latitudeMinutes), geometricHeight);
}

// Geometric height, m, of a geopotential height: r · Hgp / (K - Hgp), the inverse of
// GeopotentialHeight. 30°00', 998.48 -> 1000 m.
double GeometricHeight(const LatitudeTerms& latitude, double geopotentialHeight) {
  return latitude.radius * geopotentialHeight / (latitude.k - geopotentialHeight);
}

double GeometricHeight(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes,
                       double geopotentialHeight) {
  return GeometricHeight(MakeLatitudeTerms(latitudeDegrees, latitudeMinutes), geopotentialHeight);
}

// QFF, hPa: QFE reduced to mean sea level by the hypsometric equation with the virtual
// temperature of the mean of T and T12 and a lapse of 0.00325 K/m over half the height;
// 4-byte throughout. 30°00', 1000 m, 900 hPa, 20 / 10 °C, e 10 hPa -> 1011.30 hPa.
float SeaLevelPressureQff(float qfe, float elevation, float dryBulb, float previousTemperature,
                          float vapourPressure, const LatitudeTerms& latitude) {
  const float tv = ((dryBulb + previousTemperature) / 2.0F + kKelvinOffsetF) /
                   (1.0F - 0.378F * vapourPressure / qfe);
  const float phi = latitude.phiFloat;
  const float s = std::sin(phi);
  const float s2 = std::sin(2.0F * phi);
  const float g = 9.780356F * (1.0F + 0.0052885F * (s * s) - 0.0000059F * (s2 * s2));
  const float exponent = g * elevation / (kDryAirGasConstantF * (tv + 0.00325F * elevation));
  return qfe * std::exp(exponent);
}

float SeaLevelPressureQff(float qfe, float elevation, float dryBulb, float previousTemperature,
                          float vapourPressure, std::int32_t latitudeDegrees,
                          std::int32_t latitudeMinutes) {
  return SeaLevelPressureQff(qfe, elevation, dryBulb, previousTemperature, vapourPressure,
                             MakeLatitudeTerms(latitudeDegrees, latitudeMinutes));
}

// QNH, hPa: ICAO standard atmosphere altimeter setting from Pa = QFE - 0.3,
// Pa · (1 + K · H / Pa^0.190284)^5.2553026 with K = 1013.25^0.190284 · 0.0065 / 288;
// 4-byte throughout. H = 0 -> QFE - 0.3; 1000 m, 900 hPa -> 1014.35 hPa.
float AltimeterSettingQnh(float qfe, float elevation) {
  const float pa = qfe - 0.3F;
  const float k = std::pow(1013.25F, 0.190284F) * 0.0065F / 288.0F;
  return pa * std::pow(1.0F + k * elevation / std::pow(pa, 0.190284F), 5.2553026F);
}

// Geopotential height of a pressure level, standard geopotential metres: the station's
// geopotential height plus the hypsometric thickness R_d · Tv · ln(QFE / level) / 9.80665
// (the hypsometric equation, Wallace and Hobbs, Atmospheric Science, 2nd ed. (2006),
// eq. 3.29), Tv the virtual temperature (K) of the mean of T and T12 (°C), QFE and level
// in hPa, R_d 287.05 J/(kg K), standard gravity 9.80665 m/s². The 850 hPa height and the
// 925 and 700 hPa heights a high station reports are this formula with their pressure.
// 30°00', 1000 m, 900 hPa, 20 / 10 °C, e 10 hPa: 850 hPa -> 1482.6, 925 hPa -> 766.4,
// 700 hPa -> 3127.1.
float Height850(const LatitudeTerms& latitude, float elevation, float dryBulb, float qfe,
                float level, float previousTemperature, float vapourPressure) {
  const double p = static_cast<double>(qfe);
  const double tv =
      ((static_cast<double>(dryBulb) + static_cast<double>(previousTemperature)) / 2.0 +
       kKelvinOffset) /
      (1.0 - 0.378 * static_cast<double>(vapourPressure) / p);
  const double z = GeopotentialHeight(latitude, static_cast<double>(elevation));
  return static_cast<float>(z + kDryAirGasConstant * tv * std::log(p / static_cast<double>(level)) /
                                    9.80665);
}

float Height850(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes, float elevation,
                float dryBulb, float qfe, float level, float previousTemperature,
                float vapourPressure) {
  return Height850(MakeLatitudeTerms(latitudeDegrees, latitudeMinutes), elevation, dryBulb, qfe,
                   level, previousTemperature, vapourPressure);
}

}  // namespace zl
