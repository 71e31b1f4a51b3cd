#pragma once
// Pressure quantities: barometer correction, expected station pressure, gravity,
// geopotential and geometric height, QFF, QNH and the height of a pressure level.
// Latitude is whole degrees and minutes; elevation in metres.

#include <cstdint>

namespace zl {

struct BarometerCorrectionResult {
  float correction;  // hPa, total
  float qfe;         // hPa, reading + correction
};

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
