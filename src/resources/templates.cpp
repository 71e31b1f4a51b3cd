// The dialog templates of the program. Each row is one control in creation
// (and tab) order: id, name, kind, text, x, y, w, h in dialog units, style.

#include <array>

#include "fields/fixed_text.h"
#include "resources/credits.h"
#include "resources/dialog_template.h"
#include "resources/images.h"
#include "resources/control_ids.h"

namespace zl {
namespace {

using K = ControlKind;
constexpr int kNone = kNoControlId;

// Styles that many rows share.
constexpr std::uint32_t kInput = kBorder | kTabStop;
constexpr std::uint32_t kDigitsInput = kBorder | kDigitsOnly | kTabStop;
constexpr std::uint32_t kOutput = kBorder | kReadOnly;
constexpr std::uint32_t kModeButton = kFlat | kTextLeftOfMark | kTabStop;
constexpr std::uint32_t kCommandButton = kRaisedEdge | kTabStop;
constexpr std::uint32_t kToggle = kFlat | kTwoLines | kTabStop;
constexpr std::uint32_t kLogo = kVerticallyCentred | kRaisedEdge;
constexpr std::uint32_t kOkButton = kDefaultButton | kTabStop;

// Radio groups of the main window.
constexpr int kHumidityGroup = 1;
constexpr int kBarometerGroup = 2;

// ---------------------------------------------------------------------------------
// 103: the about dialog.
constexpr std::array kAboutControls = {
    ControlTemplate{1, "IDOK", K::PushButton, "OK", 137, 235, 50, 14, kOkButton | kFlat},
    ControlTemplate{kNone, "", K::Label, "Kestavon ( KESTA )", 67, 34, 190, 15,
                    kCentred | kBorder | kSunkenEdge},
    ControlTemplate{kNone, "", K::Label, kDepartmentCredit22, 123, 58, 80, 15,
                    kCentred | kSunkenEdge},
    ControlTemplate{kNone, "", K::Label,
                    "  Computation Psychrometerics Parameters   &&  QFE , QFF , QNH , H_850 hPa  ",
                    37, 81, 251, 14, kCentred | kStaticEdge},
    ControlTemplate{kNone, "", K::Label, kAboutCreditLine80, 37, 100, 251, 14,
                    kCentred | kStaticEdge},
    ControlTemplate{102, "IDC_LOGO_LEFT", K::Picture, "", 0, 0, 65, 49, kFramed, {},
                    kLogoBitmap102},
    ControlTemplate{kNone, "", K::Label, kWebLine35, 225, 50, 100, 14, kCentred},
    ControlTemplate{kNone, "", K::Label, kEmailLine29, 0, 50, 100, 15, kCentred},
    ControlTemplate{kNone, "", K::Label, "In The Name Of  God", 123, 6, 79, 18,
                    kCentred | kBorder | kSunkenEdge},
    ControlTemplate{1007, "IDC_LOGO_RIGHT", K::Picture, "", 260, 0, 65, 49, kFramed, {},
                    kLogoBitmap102},
    ControlTemplate{kNone, "", K::Label, kAboutAuthorsLine66, 64, 129, 197, 14, kCentred},
    ControlTemplate{kNone, "", K::GroupBox,
                    " ! ! ! ! ! ! !  You Can Set  InPut File  ZEPHRA_LUND.IN   ! ! ! ! ! ! ! ",
                    62, 166, 201, 88, kCentred | kFlat},
    ControlTemplate{kNone, "", K::Label,
                    "Station Name Or Location =====> Line No. 04 , Column 01-24", 70, 183, 185,
                    8, kCentred},
    ControlTemplate{kNone, "", K::Label,
                    "Elevation                                 =====> Line No. 06 , Column 15-20",
                    71, 196, 185, 8, kCentred},
    ControlTemplate{kNone, "", K::Label,
                    "Latitude                                    =====> Line No. 08 , Column 16-20",
                    71, 209, 185, 8, kCentred},
    ControlTemplate{kNone, "", K::Label,
                    "Longitude                                =====> Line No. 10 , Column 16-20",
                    70, 222, 185, 8, kCentred},
    ControlTemplate{kNone, "", K::Label, kContactLine55, 64, 143, 197, 13, kCentred},
};

// ---------------------------------------------------------------------------------
// 107: the start-up error dialog.
constexpr std::array kStartupErrorControls = {
    ControlTemplate{1, "IDOK", K::PushButton, "OK", 60, 115, 50, 14, kOkButton},
    ControlTemplate{kNone, "", K::Label, "Error :", 59, 2, 50, 15, kCentred | kSunkenFrame},
    ControlTemplate{kNone, "", K::Label, "1)   Directory Must Be Set   ZEPHRA_L UND", 9, 21, 129,
                    8, kStyleNone},
    ControlTemplate{kNone, "", K::Label, "2)   Input File  ZEPHRA_LUND.IN  Not Found", 9, 37,
                    131, 8, kStyleNone},
    ControlTemplate{kNone, "", K::Label,
                    "3)   Invalid Records In Input File ( ZEPHRA_LUND.IN )", 9, 51, 156, 8,
                    kStyleNone},
    ControlTemplate{kNone, "", K::Label,
                    "! ! ! ! ! !   Program  Zephra_lund Cancel   ! ! ! ! ! !  ", 24, 65, 136, 8,
                    kStyleNone},
    // What failed this time, as standard error says it: wrapped over up to four lines
    // (the longest cause, a path and a range, takes three at every scale).
    ControlTemplate{IDC_STARTUP_CAUSE, "IDC_STARTUP_CAUSE", K::Label, "", 9, 78, 152, 33,
                    kStyleNone, "Cause"},
};

// ---------------------------------------------------------------------------------
// 109: the Message dialog.
constexpr std::array kMessageControls = {
    ControlTemplate{1, "IDOK", K::PushButton, "OK", 353, 3, 44, 14, kOkButton},
    ControlTemplate{IDC_MESSAGE_ICON, "IDC_MESSAGE_ICON", K::Icon, "", 0, 0, 20, 20,
                    kStyleNone, {}, kErrorIcon131},
    ControlTemplate{IDC_MESSAGE_TEXT, "IDC_MESSAGE_TEXT", K::Label, "", 25, 5, 325, 15,
                    kStyleNone, "Message"},
    // Why, when the failure has a reason beyond its message: up to two lines.
    ControlTemplate{IDC_MESSAGE_REASON, "IDC_MESSAGE_REASON", K::Label, "", 25, 20, 325, 17,
                    kStyleNone, "Reason"},
};

// ---------------------------------------------------------------------------------
// 111: the coded groups of the last accepted Apply: its UTC date and time, one line per
// section to be read, selected or copied (wrapped, never cut; four lines for a station
// with an index: the header AAXX YYGGiw, section 1, section 555 and the METAR groups),
// and one short line for each cause of groups in solidi.
constexpr std::array kCodedGroupsControls = {
    ControlTemplate{IDC_CODED_GROUPS_TIME, "IDC_CODED_GROUPS_TIME", K::Label, "", 6, 6, 248, 8,
                    kStyleNone, "Observation time"},
    ControlTemplate{IDC_CODED_GROUPS_TEXT, "IDC_CODED_GROUPS_TEXT", K::Edit, "", 6, 17, 248, 48,
                    kOutput | kMultiLine | kTabStop, "Coded groups"},
    ControlTemplate{IDC_CODED_GROUPS_REASONS, "IDC_CODED_GROUPS_REASONS", K::Label, "", 6, 69,
                    248, 26, kStyleNone, "Groups in solidi"},
    ControlTemplate{IDC_COPY, "IDC_COPY", K::PushButton, "&Copy", 150, 99, 50, 14, kTabStop},
    ControlTemplate{1, "IDOK", K::PushButton, "OK", 204, 99, 50, 14, kOkButton},
};

// ---------------------------------------------------------------------------------
// 113: what writing the station's tables did: the files, the folder, the pressure and
// the screen; or the file that could not be written and why. The check box writes
// them again with the detail table, or without it.
constexpr std::array kStationTablesControls = {
    ControlTemplate{IDC_TABLES_LINE_1, "IDC_TABLES_LINE_1", K::Label, "", 6, 6, 258, 8,
                    kNoWordWrap, "Tables written"},
    ControlTemplate{IDC_TABLES_LINE_2, "IDC_TABLES_LINE_2", K::Label, "", 6, 17, 258, 8,
                    kNoWordWrap, "Tables folder"},
    ControlTemplate{IDC_TABLES_LINE_3, "IDC_TABLES_LINE_3", K::Label, "", 6, 28, 258, 8,
                    kNoWordWrap, "Tables pressure and screen"},
    ControlTemplate{1, "IDOK", K::PushButton, "OK", 214, 42, 50, 14, kOkButton},
    ControlTemplate{IDC_TABLES_DETAIL, "IDC_TABLES_DETAIL", K::CheckBox,
                    "With the &detail table", 6, 44, 150, 10, kTabStop, {}, {}, 0,
                    "Writes the tables again with, or without, the detail table: for each "
                    "whole degree of dry bulb, every wet bulb in tenths"},
};

// ---------------------------------------------------------------------------------
// 101: the main window. A control without a name is described above its row.
constexpr std::array kMainControls = {
    ControlTemplate{IDC_T_12H_PREVIOUS, "IDC_T_12H_PREVIOUS", K::Edit, "", 109, 102, 27,
                    12, kInput, "Temperature 12 Hours Previous"},
    ControlTemplate{IDC_DRY_BULB, "IDC_DRY_BULB", K::Edit, "", 109, 115, 27, 12, kInput,
                    "Dry Bulb Temperature"},
    ControlTemplate{IDC_WET_BULB_MODE, "IDC_WET_BULB_MODE", K::RadioButton, " T_w", 9,
                    130, 31, 13, kModeButton | kChecked, {}, {}, kHumidityGroup,
                    "T_w: wet-bulb temperature"},
    ControlTemplate{IDC_HUMIDITY_VALUE, "IDC_HUMIDITY_VALUE", K::Edit, "", 108, 142, 27,
                    12, kInput, "Humidity Element Value", {}, 0, {},
                    IDC_HUMIDITY_LABEL},
    ControlTemplate{IDC_BAROMETER_MODE, "IDC_BAROMETER_MODE", K::RadioButton, "B_t", 9,
                    161, 31, 14, kModeButton | kChecked, {}, {}, kBarometerGroup,
                    "B_t: barometer reading and its attached thermometer"},
    ControlTemplate{IDC_BAROMETER_TEMPERATURE, "IDC_BAROMETER_TEMPERATURE", K::Edit, "",
                    108, 174, 27, 12, kInput, "Temperature At The Barometer", {}, 0, {},
                    IDC_BAROMETER_TEMPERATURE_LABEL},
    ControlTemplate{IDC_PRESSURE_READING, "IDC_PRESSURE_READING", K::Edit, "", 102, 187,
                    33, 12, kInput, "Barometer Reading", {}, 0, {},
                    IDC_PRESSURE_READING_LABEL},
    ControlTemplate{IDC_APPLY, "IDC_APPLY", K::PushButton, "Apply", 0, 290, 50, 18,
                    kCommandButton},
    ControlTemplate{IDC_CLEAR, "IDC_CLEAR", K::PushButton, "Clear", 218, 290, 50, 18,
                    kCommandButton},
    ControlTemplate{IDC_EXIT, "IDC_EXIT", K::PushButton, "Exit", 435, 290, 50, 18,
                    kCommandButton},
    ControlTemplate{IDC_VENTILATION_TOGGLE, "IDC_VENTILATION_TOGGLE", K::ToggleButton,
                    "Screen Without Ventilation", 60, 9, 71, 28, kToggle, {}, {}, 0,
                    "Ventilation: psychrometer coefficients of a ventilated screen when on, "
                    "of a screen without ventilation when off"},
    ControlTemplate{IDC_REPORT_TOGGLE, "IDC_REPORT_TOGGLE", K::ToggleButton,
                    "Discard Zephra_Lund.ou ", 354, 9, 71, 28, kToggle, {}, {}, 0,
                    "Report: when on, the next good Apply appends its report to "
                    "ZEPHRA_LUND.OU, then the toggle goes off"},
    ControlTemplate{IDC_LOCATION, "IDC_LOCATION", K::Edit, "", 41, 50, 96, 12, kInput,
                    "Location"},
    ControlTemplate{IDC_ELEVATION, "IDC_ELEVATION", K::Edit, "", 105, 63, 32, 12,
                    kInput, "Elevation"},
    ControlTemplate{IDC_LATITUDE_DEGREES, "IDC_LATITUDE_DEGREES", K::Edit, "", 88, 76,
                    17, 12, kDigitsInput, "Latitude Degrees"},
    ControlTemplate{IDC_LATITUDE_MINUTES, "IDC_LATITUDE_MINUTES", K::Edit, "", 119, 76,
                    17, 12, kDigitsInput, "Latitude Minutes"},
    ControlTemplate{IDC_LONGITUDE_DEGREES, "IDC_LONGITUDE_DEGREES", K::Edit, "", 88, 89,
                    17, 12, kDigitsInput, "Longitude Degrees"},
    ControlTemplate{IDC_LONGITUDE_MINUTES, "IDC_LONGITUDE_MINUTES", K::Edit, "", 119,
                    89, 17, 12, kDigitsInput, "Longitude Minutes"},
    ControlTemplate{IDC_RH_MODE, "IDC_RH_MODE", K::RadioButton, " RH", 53, 131, 36, 11,
                    kModeButton, {}, {}, kHumidityGroup,
                    "RH: relative humidity"},
    ControlTemplate{IDC_DEW_POINT_MODE, "IDC_DEW_POINT_MODE", K::RadioButton, "T_dew",
                    100, 131, 35, 11, kModeButton, {}, {}, kHumidityGroup,
                    "T_dew: dew-point temperature"},
    ControlTemplate{IDC_QFE_MODE, "IDC_QFE_MODE", K::RadioButton, "QFE", 54, 162, 31,
                    13, kModeButton, {}, {}, kBarometerGroup,
                    "QFE: pressure at the station"},
    ControlTemplate{IDC_NO_BAROMETER_MODE, "IDC_NO_BAROMETER_MODE", K::RadioButton,
                    "None", 100, 161, 35, 13, kModeButton, {}, {}, kBarometerGroup,
                    "None: no pressure typed; the station pressure is estimated"},
    // Label of IDC_LOCATION.
    ControlTemplate{kNone, "", K::Label, "Location", 8, 51, 29, 8, kStyleNone},
    // Label of IDC_ELEVATION.
    ControlTemplate{kNone, "", K::Label, "Elevation", 8, 63, 37, 8, kStyleNone},
    // Label of the latitude fields.
    ControlTemplate{kNone, "", K::Label, "Latitude", 8, 77, 33, 8, kStyleNone},
    // Label of the longitude fields.
    ControlTemplate{kNone, "", K::Label, "Longitude", 8, 89, 33, 8, kStyleNone},
    // Label of IDC_T_12H_PREVIOUS.
    ControlTemplate{kNone, "", K::Label, "T At 12 Hours Previous", 8, 102, 87, 8,
                    kStyleNone},
    // Label of IDC_DRY_BULB.
    ControlTemplate{kNone, "", K::Label, "Dry Bulb Temperature", 8, 115, 87, 8,
                    kStyleNone},
    // Frame of the pressure mode buttons and the pressure inputs.
    ControlTemplate{kNone, "", K::GroupBox, "", 8, 156, 130, 45, kStyleNone},
    ControlTemplate{IDC_PRESSURE_READING_LABEL, "IDC_PRESSURE_READING_LABEL", K::Label,
                    "Barometer Reading At T", 10, 188, 85, 8, kStyleNone},
    // Department credit.
    ControlTemplate{kNone, "", K::Label, kDepartmentCredit22, 200, 18, 85, 15,
                    kCentred | kSunkenEdge},
    // Frame of the output fields.
    ControlTemplate{kNone, "", K::GroupBox, "Output Information", 175, 38, 310, 172,
                    kCentred},
    ControlTemplate{IDC_MESSAGE_LINE, "IDC_MESSAGE_LINE", K::Label, "", 7, 213, 319, 8,
                    kStyleNone, "Message Line"},
    ControlTemplate{IDC_BAROMETER_CORRECTION, "IDC_BAROMETER_CORRECTION", K::Edit, "",
                    264, 59, 32, 12, kOutput, "Correction (QFE) hPa", {}, 0, {},
                    IDC_BAROMETER_CORRECTION_LABEL},
    ControlTemplate{IDC_STATION_PRESSURE, "IDC_STATION_PRESSURE", K::Edit, "", 264, 74,
                    32, 12, kOutput, "Pressure (QFE) hPa", {}, 0, {},
                    IDC_STATION_PRESSURE_LABEL},
    ControlTemplate{IDC_QNH_HPA, "IDC_QNH_HPA", K::Edit, "", 264, 89, 32, 12, kOutput,
                    "Pressure (QNH) hPa"},
    ControlTemplate{IDC_QNH_INHG, "IDC_QNH_INHG", K::Edit, "", 264, 104, 32, 12,
                    kOutput, "Pressure (QNH) in_hg"},
    ControlTemplate{IDC_QFF, "IDC_QFF", K::Edit, "", 264, 119, 32, 12, kOutput,
                    "Pressure (QFF) hPa"},
    ControlTemplate{IDC_H850_SGPM, "IDC_H850_SGPM", K::Edit, "", 264, 134, 32, 12,
                    kOutput, "Height Of 850 hPa sgpm"},
    ControlTemplate{IDC_OTHER_HUMIDITY_1, "IDC_OTHER_HUMIDITY_1", K::Edit, "", 264, 149,
                    32, 12, kOutput, "Derived Humidity Element 1", {}, 0, {},
                    IDC_OTHER_HUMIDITY_1_LABEL},
    ControlTemplate{IDC_VAPOUR_PRESSURE, "IDC_VAPOUR_PRESSURE", K::Edit, "", 264, 164,
                    32, 12, kOutput, "Actual Vapour Pressure"},
    ControlTemplate{IDC_OTHER_HUMIDITY_2, "IDC_OTHER_HUMIDITY_2", K::Edit, "", 264, 179,
                    32, 12, kOutput, "Derived Humidity Element 2", {}, 0, {},
                    IDC_OTHER_HUMIDITY_2_LABEL},
    ControlTemplate{IDC_H850_METRES, "IDC_H850_METRES", K::Edit, "", 415, 59, 33, 12,
                    kOutput, "Height Of 850 hPa m"},
    ControlTemplate{IDC_SPECIFIC_HUMIDITY, "IDC_SPECIFIC_HUMIDITY", K::Edit, "", 415, 73,
                    33, 12, kOutput, "Specific Humidity"},
    ControlTemplate{IDC_ABSOLUTE_HUMIDITY, "IDC_ABSOLUTE_HUMIDITY", K::Edit, "", 415, 87,
                    33, 12, kOutput, "Absolute Humidity"},
    ControlTemplate{IDC_MIXING_RATIO, "IDC_MIXING_RATIO", K::Edit, "", 415, 100, 33, 12,
                    kOutput, "Mixing Ratio"},
    ControlTemplate{IDC_VIRTUAL_TEMPERATURE, "IDC_VIRTUAL_TEMPERATURE", K::Edit, "", 415,
                    114, 33, 12, kOutput, "Virtual Temperature"},
    ControlTemplate{IDC_AIR_DENSITY, "IDC_AIR_DENSITY", K::Edit, "", 415, 127, 33, 12,
                    kOutput, "Density Of Air"},
    ControlTemplate{IDC_DEW_POINT_DEPRESSION, "IDC_DEW_POINT_DEPRESSION", K::Edit, "",
                    415, 141, 33, 12, kOutput, "Dew Point Depression"},
    ControlTemplate{IDC_FROST_POINT, "IDC_FROST_POINT", K::Edit, "", 415, 155, 33, 12,
                    kOutput, "Frost Point Temperature"},
    ControlTemplate{IDC_SATURATION_DEFICIT, "IDC_SATURATION_DEFICIT", K::Edit, "", 415,
                    169, 33, 12, kOutput, "Saturation Deficit"},
    ControlTemplate{IDC_GRAVITY, "IDC_GRAVITY", K::Edit, "", 415, 183, 33, 12, kOutput,
                    "Acceleration Of Gravity"},
    // Label of IDC_VIRTUAL_TEMPERATURE.
    ControlTemplate{kNone, "", K::Label, "Virtual Temperature", 339, 115, 75, 8,
                    kStyleNone},
    // Unit of IDC_ELEVATION.
    ControlTemplate{kNone, "", K::Label, "m", 137, 63, 10, 12, kUnit},
    // Unit of IDC_LATITUDE_MINUTES.
    ControlTemplate{kNone, "", K::Label, "min", 137, 78, 15, 9, kUnit},
    // Unit of IDC_LATITUDE_DEGREES.
    ControlTemplate{kNone, "", K::Label, "deg", 105, 78, 15, 12, kUnit},
    ControlTemplate{IDC_LOGO_LEFT, "IDC_LOGO_LEFT", K::Picture, "", 0, 0, 55, 38, kLogo,
                    {}, kLogoBitmap110},
    // Station heading.
    ControlTemplate{kNone, "", K::Label, "Kestavon ( KESTA )", 137, 1, 211, 15,
                    kCentred | kBorder | kSunkenEdge},
    ControlTemplate{IDC_BAROMETER_TEMPERATURE_LABEL, "IDC_BAROMETER_TEMPERATURE_LABEL",
                    K::Label, "T At The Barometer", 10, 178, 95, 8, kStyleNone},
    ControlTemplate{IDC_BAROMETER_CORRECTION_LABEL, "IDC_BAROMETER_CORRECTION_LABEL",
                    K::Label, "Correction  ( QFE )", 187, 61, 68, 8, kStyleNone},
    // Frame of the humidity mode buttons and the humidity input.
    ControlTemplate{kNone, "", K::GroupBox, "", 8, 125, 130, 32, kStyleNone},
    ControlTemplate{IDC_HUMIDITY_LABEL, "IDC_HUMIDITY_LABEL", K::Label,
                    "Wet Bulb Temperature ", 10, 144, 95, 8, kStyleNone},
    // Unit of IDC_T_12H_PREVIOUS.
    ControlTemplate{kNone, "", K::Label, "c", 137, 103, 10, 8, kUnit},
    // Unit of IDC_DRY_BULB.
    ControlTemplate{kNone, "", K::Label, "c", 137, 117, 10, 9, kUnit},
    ControlTemplate{IDC_HUMIDITY_UNIT, "IDC_HUMIDITY_UNIT", K::Label, "c", 138, 146, 10,
                    8, kUnit},
    ControlTemplate{IDC_BAROMETER_TEMPERATURE_UNIT, "IDC_BAROMETER_TEMPERATURE_UNIT",
                    K::Label, "c", 139, 175, 11, 10, kUnit},
    ControlTemplate{IDC_PRESSURE_READING_UNIT, "IDC_PRESSURE_READING_UNIT", K::Label,
                    "hPa", 138, 189, 14, 8, kUnit},
    ControlTemplate{IDC_BAROMETER_CORRECTION_UNIT, "IDC_BAROMETER_CORRECTION_UNIT",
                    K::Label, "hPa", 297, 61, 17, 12, kUnit},
    ControlTemplate{IDC_STATION_PRESSURE_LABEL, "IDC_STATION_PRESSURE_LABEL", K::Label,
                    "Pressure    ( QFE )", 187, 75, 68, 8, kStyleNone},
    // Label of IDC_QNH_HPA.
    ControlTemplate{kNone, "", K::Label, "Pressure   ( QNH )", 187, 91, 68, 8,
                    kStyleNone},
    // Label of IDC_QFF.
    ControlTemplate{kNone, "", K::Label, "Pressure    ( QFF )", 187, 122, 68, 8,
                    kStyleNone},
    // Label of IDC_QNH_INHG.
    ControlTemplate{kNone, "", K::Label, "Pressure   ( QNH )", 187, 107, 68, 8,
                    kStyleNone},
    // Label of IDC_H850_SGPM.
    ControlTemplate{kNone, "", K::Label, "Height   OF 850 hpa", 187, 137, 68, 8,
                    kStyleNone},
    ControlTemplate{IDC_OTHER_HUMIDITY_1_LABEL, "IDC_OTHER_HUMIDITY_1_LABEL", K::Label,
                    "Dew point Temperature", 187, 151, 76, 8, kStyleNone},
    // Label of IDC_VAPOUR_PRESSURE.
    ControlTemplate{kNone, "", K::Label, "Actual Vapour Pressure", 186, 166, 78, 8,
                    kStyleNone},
    ControlTemplate{IDC_OTHER_HUMIDITY_2_LABEL, "IDC_OTHER_HUMIDITY_2_LABEL", K::Label,
                    "Relative  Humidity", 186, 181, 78, 8, kStyleNone},
    ControlTemplate{IDC_STATION_PRESSURE_UNIT, "IDC_STATION_PRESSURE_UNIT", K::Label,
                    "hPa", 297, 76, 17, 12, kUnit},
    // Unit of IDC_QNH_HPA.
    ControlTemplate{kNone, "", K::Label, "hPa", 298, 92, 17, 12, kUnit},
    // Unit of IDC_QNH_INHG.
    ControlTemplate{kNone, "", K::Label, "in_hg", 298, 106, 17, 12, kUnit},
    // Unit of IDC_QFF.
    ControlTemplate{kNone, "", K::Label, "hPa", 297, 122, 17, 12, kUnit},
    // Unit of IDC_H850_SGPM.
    ControlTemplate{kNone, "", K::Label, "sgpm", 297, 136, 17, 12, kUnit},
    // Unit of IDC_OTHER_HUMIDITY_1.
    ControlTemplate{kNone, "", K::Label, "c", 297, 151, 17, 12, kUnit},
    // Unit of IDC_VAPOUR_PRESSURE.
    ControlTemplate{kNone, "", K::Label, "hPa", 297, 167, 17, 12, kUnit},
    ControlTemplate{IDC_OTHER_HUMIDITY_2_UNIT, "IDC_OTHER_HUMIDITY_2_UNIT", K::Label, "%",
                    297, 182, 17, 12, kUnit},
    // Frame of the input fields.
    ControlTemplate{kNone, "", K::GroupBox, "  Input Data ", 0, 38, 165, 173,
                    kRaisedEdge},
    ControlTemplate{IDC_LOGO_RIGHT, "IDC_LOGO_RIGHT", K::Picture, "", 430, 0, 55, 38,
                    kLogo, {}, kLogoBitmap110},
    // Label of IDC_H850_METRES.
    ControlTemplate{kNone, "", K::Label, "Height   OF 850 hpa", 339, 59, 75, 8,
                    kStyleNone},
    // Unit of IDC_H850_METRES.
    ControlTemplate{kNone, "", K::Label, "m", 449, 60, 11, 8, kUnit},
    // Label of IDC_SPECIFIC_HUMIDITY.
    ControlTemplate{kNone, "", K::Label, "Specific  Humidity", 339, 73, 75, 8,
                    kStyleNone},
    // Unit of IDC_SPECIFIC_HUMIDITY.
    ControlTemplate{kNone, "", K::Label, "gr/kg", 449, 74, 17, 8, kUnit},
    // Label of IDC_ABSOLUTE_HUMIDITY.
    ControlTemplate{kNone, "", K::Label, "Absolute  Humidity", 339, 87, 75, 8,
                    kStyleNone},
    // Label of IDC_MIXING_RATIO.
    ControlTemplate{kNone, "", K::Label, "Mixing Ratio", 339, 100, 75, 8, kStyleNone},
    // Label of IDC_AIR_DENSITY.
    ControlTemplate{kNone, "", K::Label, "Density Of Air", 339, 130, 75, 8, kStyleNone},
    // Label of IDC_DEW_POINT_DEPRESSION.
    ControlTemplate{kNone, "", K::Label, "Dew point Depression", 339, 143, 75, 8,
                    kStyleNone},
    // Label of IDC_SATURATION_DEFICIT.
    ControlTemplate{kNone, "", K::Label, "Saturation Deficit", 339, 172, 75, 8,
                    kStyleNone},
    // Label of IDC_GRAVITY.
    ControlTemplate{kNone, "", K::Label, "Acceleration Of Gravity", 339, 185, 75, 8,
                    kStyleNone},
    // Unit of IDC_ABSOLUTE_HUMIDITY.
    ControlTemplate{kNone, "", K::Label, "gr/m^3", 449, 88, 26, 8, kUnit},
    // Unit of IDC_MIXING_RATIO.
    ControlTemplate{kNone, "", K::Label, "gr/kg", 449, 100, 17, 8, kUnit},
    // Unit of IDC_VIRTUAL_TEMPERATURE.
    ControlTemplate{kNone, "", K::Label, "c", 449, 113, 11, 8, kUnit},
    // Unit of IDC_AIR_DENSITY.
    ControlTemplate{kNone, "", K::Label, "kg/m^3", 449, 128, 26, 8, kUnit},
    // Unit of IDC_DEW_POINT_DEPRESSION.
    ControlTemplate{kNone, "", K::Label, "c", 449, 142, 11, 8, kUnit},
    // Unit of IDC_SATURATION_DEFICIT.
    ControlTemplate{kNone, "", K::Label, "hPa", 449, 171, 16, 8, kUnit},
    // Unit of IDC_GRAVITY.
    ControlTemplate{kNone, "", K::Label, "cm/sec", 449, 185, 27, 8, kUnit},
    // Label of IDC_FROST_POINT.
    ControlTemplate{kNone, "", K::Label, "Frost Point Temperature", 339, 157, 75, 8,
                    kStyleNone},
    // Unit of IDC_FROST_POINT.
    ControlTemplate{kNone, "", K::Label, "c", 449, 157, 11, 8, kUnit},
    // Hemisphere of the latitude.
    ControlTemplate{kNone, "", K::Label, "N", 152, 79, 8, 8, kUnit},
    // Unit of IDC_LONGITUDE_DEGREES.
    ControlTemplate{kNone, "", K::Label, "deg", 105, 90, 15, 12, kUnit},
    // Unit of IDC_LONGITUDE_MINUTES.
    ControlTemplate{kNone, "", K::Label, "min", 137, 90, 15, 9, kUnit},
    // Hemisphere of the longitude.
    ControlTemplate{kNone, "", K::Label, "E", 152, 91, 8, 8, kUnit},
    // Frame of the left output column.
    ControlTemplate{kNone, "", K::GroupBox, "", 180, 50, 140, 150, kStyleNone},
    // Frame of the right output column.
    ControlTemplate{kNone, "", K::GroupBox, "", 331, 50, 149, 151, kStyleNone},
    // Credit: authors.
    ControlTemplate{kNone, "", K::Label, kMainAuthors40, 335, 258, 145, 8, kCentred},
    // Credit: place and date.
    ControlTemplate{kNone, "", K::Label, kMainPlaceDate43, 332, 247, 149, 8,
                    kStyleNone},
    ControlTemplate{IDC_CENTRE_CREDIT, "IDC_CENTRE_CREDIT", K::Label, kCentreCredit32,
                    335, 233, 145, 8, kCentred},
    // Frame of the date and time fields.
    ControlTemplate{kNone, "", K::GroupBox, "Date && Time  ", 0, 224, 165, 65,
                    kRaisedEdge},
    ControlTemplate{IDC_SOLAR_DATE, "IDC_SOLAR_DATE", K::Label, "Solar        :", 7,
                    245, 73, 8, kVerticallyCentred, "Solar Date"},
    ControlTemplate{IDC_GREGORIAN_DATE, "IDC_GREGORIAN_DATE", K::Label, "Gregorian :",
                    7, 257, 73, 8, kVerticallyCentred, "Gregorian Date"},
    ControlTemplate{IDC_LOCAL_TIME, "IDC_LOCAL_TIME", K::Label, "Time", 6, 272, 74, 8,
                    kVerticallyCentred, "Local Time"},
    ControlTemplate{IDC_WEEKDAY, "IDC_WEEKDAY", K::Label, "Week", 84, 232, 76, 12,
                    kVerticallyCentred | kSunkenEdge | kBorder | kNoWordWrap,
                    "Weekday"},
    ControlTemplate{IDC_SOLAR_YEAR, "IDC_SOLAR_YEAR", K::Label, "Year", 86, 246, 18, 8,
                    kVerticallyCentred, "Solar Year"},
    ControlTemplate{IDC_GREGORIAN_YEAR, "IDC_GREGORIAN_YEAR", K::Label, "Year", 86, 257,
                    18, 8, kVerticallyCentred, "Gregorian Year"},
    ControlTemplate{IDC_UTC_OFFSET, "IDC_UTC_OFFSET", K::Label, "Time", 83, 271, 21, 13,
                    kVerticallyCentred | kSunkenEdge, "UTC Offset"},
    ControlTemplate{IDC_UTC_TIME, "IDC_UTC_TIME", K::Label, "Time", 105, 272, 53, 8,
                    kVerticallyCentred, "UTC Time"},
    // Frame of the credit lines.
    ControlTemplate{kNone, "", K::GroupBox, "", 327, 221, 158, 69, kStyleNone},
    // Credit: contact.
    ControlTemplate{kNone, "", K::Label, kContactLine55, 332, 278, 149, 8, kCentred},
    // Exponent of IDC_GRAVITY's unit (cm/sec²).
    ControlTemplate{kNone, "", K::Label, "2", 469, 178, 8, 8, kUnit},
    // Credit: third author.
    ControlTemplate{kNone, "", K::Label, kMainThirdAuthor21, 373, 268, 90, 8,
                    kCentred},
    ControlTemplate{IDC_TABLES_TOGGLE, "IDC_TABLES_TOGGLE", K::ToggleButton,
                    "Discard Tables", 210, 235, 65, 28, kToggle | kHidden},
};
static_assert(kMainControls.size() == 128);

constexpr std::string_view kSansSerif = "MS Sans Serif";

constexpr DialogTemplate kTemplates[] = {
    {IDD_MAIN_WINDOW, "Zephra_Lund  Version 1.3                            Tessavar    ", 485,
     308, kSansSerif, 9,
     kCentreOnScreen | kSystemMenu | kMinimiseButton | kSunkenClientEdge | kApplicationWindow,
     kMainControls, kProgramIcon32},
    {IDD_ABOUT, "Zephra_Lund  Version 1.3                  Tessavar     ", 325, 258,
     kSansSerif, 10, kCentreOnScreen | kSunkenClientEdge, kAboutControls, kProgramIcon32},
    {IDD_STARTUP_ERROR, "Error :  ", 170, 134, kSansSerif, 10, kCentreOnScreen | kSystemMenu,
     kStartupErrorControls, kProgramIcon32},
    {IDD_MESSAGE, "Error :", 397, 38, kSansSerif, 9, kCentreOnMouse, kMessageControls,
     kProgramIcon32},
    {IDD_CODED_GROUPS, "Coded groups", 260, 119, kSansSerif, 9,
     kCentreOnScreen | kSystemMenu | kCancelCloses, kCodedGroupsControls, kProgramIcon32},
    {IDD_STATION_TABLES, "Station tables", 270, 62, kSansSerif, 9,
     kCentreOnScreen | kSystemMenu | kCancelCloses, kStationTablesControls, kProgramIcon32},
};

}  // namespace

std::string_view UnitToolTip(std::string_view unitText) {
  struct Meaning {
    std::string_view unit;
    std::string_view toolTip;
  };
  static constexpr Meaning kMeanings[] = {
      {"c", "c: degrees Celsius"},
      {"%", "%: percent (relative humidity)"},
      {"hPa", "hPa: hectopascals"},
      {"hpa", "hpa: hectopascals"},
      {"in_hg", "in_hg: inches of mercury"},
      {"sgpm", "sgpm: standard geopotential metres"},
      {"m", "m: metres"},
      {"deg", "deg: degrees"},
      {"min", "min: minutes of arc"},
      {"N", "N: north"},
      {"E", "E: east"},
      {"gr/kg", "gr/kg: grams per kilogram"},
      {"gr/m^3", "gr/m^3: grams per cubic metre"},
      {"kg/m^3", "kg/m^3: kilograms per cubic metre"},
      {"cm/sec", "cm/sec2: centimetres per second squared"},
      {"2", "cm/sec2: centimetres per second squared"},
  };
  const std::string_view unit = WithoutTrailingBlanks(unitText);
  for (const Meaning& meaning : kMeanings) {
    if (meaning.unit == unit) {
      return meaning.toolTip;
    }
  }
  return {};
}

const DialogTemplate* FindDialogTemplate(int resourceId) {
  for (const DialogTemplate& dialog : kTemplates) {
    if (dialog.resourceId == resourceId) {
      return &dialog;
    }
  }
  return nullptr;
}

}  // namespace zl
