#pragma once
// Pressure quantities: barometer correction, expected station pressure, gravity,
// geopotential and geometric height, QFF, QNH and the height of a pressure level.
// Latitude is whole degrees and minutes; elevation in metres. Each formula that depends on
// the latitude also takes the latitude's terms, made once by MakeLatitudeTerms, and gives
// the same bits as its degrees-and-minutes form.

#include <cstdint>

namespace zl {

struct BarometerCorrectionResult {
  float correction;  // hPa, total
  float qfe;         // hPa, reading + correction
};

// The terms of one latitude that the formulas share, each a pure function of the latitude
// formed once by the very operations the formulas use: φ in radians, sin φ, sin 2φ,
// cos 2φ, cos 4φ, the normal gravity factor, the earth geometry and the free-air series.
struct LatitudeTerms {
  double phi;      // rad, (degrees + minutes / 60) · π / 180
  double sinPhi;   // sin φ
  double sin2Phi;  // sin 2φ
  double cos2Phi;  // cos 2φ
  double cos4Phi;  // cos 4φ
  double normalGravityFactor;  // 1 + 0.0052885 sin²φ - 0.0000059 sin²2φ
  double seaLevelGravity;      // normal gravity at sea level with G = 978.0356F, cm/s²
  double radius;               // effective earth radius r, m
  double k;                    // r · gφ / 9.80665, m
  double freeAir1;             // 3.085462e-4 + 2.27e-7 cos 2φ, cm/s² per m
  double freeAir2;             // 7.254e-11 + 1e-13 cos 2φ, cm/s² per m²
  double freeAir3;             // 1.517e-17 + 6e-20 cos 2φ, cm/s² per m³
  float phiFloat;              // rad, φ in 4-byte arithmetic (QFF)
};

LatitudeTerms MakeLatitudeTerms(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes);

BarometerCorrectionResult BarometerCorrection(const LatitudeTerms& latitude, float elevation,
                                              float barometerTemperature, float reading);
float ExpectedStationPressure(const LatitudeTerms& latitude, float elevation, float dryBulb);
double LocalGravity(const LatitudeTerms& latitude, double height);
double GeopotentialHeight(const LatitudeTerms& latitude, double geometricHeight);
double GeometricHeight(const LatitudeTerms& latitude, double geopotentialHeight);
float SeaLevelPressureQff(float qfe, float elevation, float dryBulb, float previousTemperature,
                          float vapourPressure, const LatitudeTerms& latitude);
float Height850(const LatitudeTerms& latitude, float elevation, float dryBulb, float qfe,
                float level, float previousTemperature, float vapourPressure);

BarometerCorrectionResult BarometerCorrection(std::int32_t latitudeDegrees,
                                              std::int32_t latitudeMinutes, float elevation,
                                              float barometerTemperature, float reading);
float ExpectedStationPressure(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes,
                              float elevation, float dryBulb);
double LocalGravity(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes, double height);
double GeopotentialHeight(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes,
                          double geometricHeight);
double GeometricHeight(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes,
                       double geopotentialHeight);
float SeaLevelPressureQff(float qfe, float elevation, float dryBulb, float previousTemperature,
                          float vapourPressure, std::int32_t latitudeDegrees,
                          std::int32_t latitudeMinutes);
float AltimeterSettingQnh(float qfe, float elevation);
float Height850(std::int32_t latitudeDegrees, std::int32_t latitudeMinutes, float elevation,
                float dryBulb, float qfe, float level, float previousTemperature,
                float vapourPressure);

// QNH in inches of mercury: hPa / 33.86389 held as a 4-byte value.
inline constexpr float kHectopascalsPerInchOfMercury = 33.8638916015625F;

}  // namespace zl
