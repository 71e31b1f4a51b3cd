#pragma once
// The fixed texts of the observation processing: mode captions, messages.

#include <string>
#include <string_view>

#include "observation/observation.h"

namespace zl {

// humidityLabel (22 characters).
inline constexpr std::string_view kWetBulbLabel = "Wet Bulb Temperature  ";
inline constexpr std::string_view kRelativeHumidityLabel = "Relative Humidity     ";
inline constexpr std::string_view kDewPointLabel = "Dew Point Temperature ";
// barometerLabel (23 characters); mode None is 23 blanks.
inline constexpr std::string_view kBarometerLabel = "Barometer Reading At T ";
inline constexpr std::string_view kQfeLabel = "Pressure   ( QFE )     ";
inline constexpr std::string_view kNoBarometerLabel = "                       ";
// ventilationCaption (26).
inline constexpr std::string_view kNotVentilatedCaption = "Screen Without Ventilation";
inline constexpr std::string_view kVentilatedCaption = "Screen  With Ventilation  ";
// reportCaption (23).
inline constexpr std::string_view kDiscardReportCaption = "Discard Zephra_Lund.ou ";
inline constexpr std::string_view kSaveReportCaption = " Save  Zephra_Lund.ou  ";
// tablesCaption (14).
inline constexpr std::string_view kDiscardTablesCaption = "Discard Tables";
inline constexpr std::string_view kCreateTablesCaption = "Create  Tables";

static_assert(kWetBulbLabel.size() == 22 && kRelativeHumidityLabel.size() == 22 &&
              kDewPointLabel.size() == 22);
static_assert(kBarometerLabel.size() == 23 && kQfeLabel.size() == 23 &&
              kNoBarometerLabel.size() == 23);
static_assert(kNotVentilatedCaption.size() == 26 && kVentilatedCaption.size() == 26);
static_assert(kDiscardReportCaption.size() == 23 && kSaveReportCaption.size() == 23);
static_assert(kDiscardTablesCaption.size() == 14 && kCreateTablesCaption.size() == 14);

// Messages of the checks (blank-padded to 85 characters where they are held).
inline constexpr std::string_view kCheckInputPrefix = "Error : Check Input Data ( ";
inline constexpr std::string_view kLocationMessage = "Error : Check Input Data ( Location )";
inline constexpr std::string_view kElevationMessage = "Error : Check Input Data ( Elevation )";
inline constexpr std::string_view kLatitudeMessage = "Error : Check Input Data ( Latitude )";
inline constexpr std::string_view kLongitudeMessage = "Error : Check Input Data ( Longitude )";
inline constexpr std::string_view kPreviousTemperatureMessage =
    "Error : Check Input Data ( T At 12 Hours Previous )";
inline constexpr std::string_view kDryBulbMessage =
    "Error : Check Input Data ( Dry Bulb Temperature )";
inline constexpr std::string_view kBarometerTemperatureMessage =
    "Error : Check Input Data ( T At The Barometer )";
inline constexpr std::string_view kNoConvergencePrefix =
    "Error : Program No Converge Check Input Data ==>T_dry , ";
static_assert(kNoConvergencePrefix.size() == 56);

// The labels of the humidity field and of the pressure field in a mode.
std::string_view HumidityLabelOf(HumidityElement element);
std::string_view BarometerLabelOf(BarometerMode mode);
// "Error : Check Input Data ( " + humidity label + ")".
std::string HumidityCheckMessage(HumidityElement element);
// "Error : Check Input Data ( " + barometer label + " )".
std::string PressureCheckMessage(BarometerMode mode);
// The no-convergence message: prefix, humidity label, ", QFE" or 5 blanks (mode None).
std::string NoConvergenceMessage(HumidityElement element, BarometerMode mode);
// "Error : Report File <file name> Could Not Be Written", at most 85 characters.
std::string ReportWriteFailureMessage(std::string_view reportPath);

}  // namespace zl
