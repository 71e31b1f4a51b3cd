#pragma once
// The main window's control ids (dialog resource 101), its commands, and the control
// ids of the small dialogs.

namespace zl {

enum DialogResourceId : int {
  IDD_MAIN_WINDOW = 101,
  IDD_ABOUT = 103,
  IDD_STARTUP_ERROR = 107,
  IDD_MESSAGE = 109,
  IDD_CODED_GROUPS = 111,
  IDD_STATION_TABLES = 113,
};

// The main window's own commands (context menu, and on Windows its system menu):
// multiples of 16 below 0xF000, as system menu entries must be, and no control id.
enum CommandId : int {
  IDM_CODED_GROUPS = 0x7540,
  IDM_STATION_TABLES = 0x7550,
  IDM_T12_FROM_REPORT = 0x7560,
};

// Ctrl + this key opens the coded groups on both systems.
inline constexpr char kCodedGroupsKey = 'G';
// Ctrl + this key fills T At 12 Hours Previous from the report file on both systems.
inline constexpr char kT12FromReportKey = 'T';

enum ControlId : int {
  // The OK button of the small dialogs. <windows.h> defines IDOK as a macro of the same
  // value: where it was included first, that macro stands for this id.
#ifndef IDOK
  IDOK = 1,
#endif

  // Main window inputs.
  IDC_T_12H_PREVIOUS = 1023,
  IDC_DRY_BULB = 1024,
  IDC_HUMIDITY_VALUE = 1025,
  IDC_BAROMETER_TEMPERATURE = 1026,
  IDC_PRESSURE_READING = 1027,
  IDC_LOCATION = 1020,
  IDC_ELEVATION = 1021,
  IDC_LATITUDE_DEGREES = 1022,
  IDC_LATITUDE_MINUTES = 1049,
  IDC_LONGITUDE_DEGREES = 1050,
  IDC_LONGITUDE_MINUTES = 1051,

  // Mode buttons, toggles and push buttons.
  IDC_WET_BULB_MODE = 1035,
  IDC_RH_MODE = 1036,
  IDC_DEW_POINT_MODE = 1037,
  IDC_BAROMETER_MODE = 1038,
  IDC_QFE_MODE = 1039,
  IDC_NO_BAROMETER_MODE = 1040,
  IDC_VENTILATION_TOGGLE = 1069,
  IDC_REPORT_TOGGLE = 1070,
  IDC_TABLES_TOGGLE = 1071,
  IDC_APPLY = 30002,
  IDC_CLEAR = 1041,
  IDC_EXIT = 1078,

  // Outputs.
  IDC_BAROMETER_CORRECTION = 1028,
  IDC_STATION_PRESSURE = 1029,
  IDC_QNH_HPA = 1030,
  IDC_QNH_INHG = 1031,
  IDC_QFF = 1033,
  IDC_H850_SGPM = 1042,
  IDC_OTHER_HUMIDITY_1 = 1046,
  IDC_VAPOUR_PRESSURE = 1047,
  IDC_OTHER_HUMIDITY_2 = 1048,
  IDC_H850_METRES = 1045,
  IDC_SPECIFIC_HUMIDITY = 1059,
  IDC_ABSOLUTE_HUMIDITY = 1060,
  IDC_MIXING_RATIO = 1061,
  IDC_VIRTUAL_TEMPERATURE = 1062,
  IDC_AIR_DENSITY = 1063,
  IDC_DEW_POINT_DEPRESSION = 1064,
  IDC_FROST_POINT = 1065,
  IDC_SATURATION_DEFICIT = 1066,
  IDC_GRAVITY = 1067,

  // Labels and units that change with the modes.
  IDC_MESSAGE_LINE = 1072,
  IDC_PRESSURE_READING_LABEL = 1034,
  IDC_BAROMETER_TEMPERATURE_LABEL = 1032,
  IDC_BAROMETER_CORRECTION_LABEL = 1083,
  IDC_HUMIDITY_LABEL = 1012,
  IDC_HUMIDITY_UNIT = 1014,
  IDC_BAROMETER_TEMPERATURE_UNIT = 1043,
  IDC_PRESSURE_READING_UNIT = 1044,
  IDC_BAROMETER_CORRECTION_UNIT = 1085,
  IDC_STATION_PRESSURE_LABEL = 1084,
  IDC_OTHER_HUMIDITY_1_LABEL = 1082,
  IDC_OTHER_HUMIDITY_2_LABEL = 1080,
  IDC_OTHER_HUMIDITY_2_UNIT = 1081,
  IDC_STATION_PRESSURE_UNIT = 1086,

  // Pictures and credits.
  IDC_LOGO_LEFT = 102,
  IDC_LOGO_RIGHT = 1007,
  IDC_CENTRE_CREDIT = 1091,

  // Date and time.
  IDC_SOLAR_DATE = 1115,
  IDC_GREGORIAN_DATE = 1116,
  IDC_LOCAL_TIME = 1117,
  IDC_WEEKDAY = 1118,
  IDC_SOLAR_YEAR = 1119,
  IDC_GREGORIAN_YEAR = 1120,
  IDC_UTC_OFFSET = 1121,
  IDC_UTC_TIME = 1122,

  // Message dialog (109): the error icon and the text line (same id as the main
  // window's message line).
  IDC_MESSAGE_ICON = 1128,
  IDC_MESSAGE_TEXT = 1072,

  // Coded groups dialog (111): the observation's UTC date and time, the groups as
  // selectable lines, why groups are in solidi, and Copy.
  IDC_CODED_GROUPS_TEXT = 1130,
  IDC_COPY = 1131,
  IDC_CODED_GROUPS_TIME = 1135,
  IDC_CODED_GROUPS_REASONS = 1136,

  // Station tables dialog (113): what was written, or why not, in three lines, and
  // the choice of the detail table.
  IDC_TABLES_LINE_1 = 1132,
  IDC_TABLES_LINE_2 = 1133,
  IDC_TABLES_LINE_3 = 1134,
  IDC_TABLES_DETAIL = 1137,

  // Start-up error dialog (107): the cause of this start's failure, below the four
  // lines that list every cause.
  IDC_STARTUP_CAUSE = 1140,
  // Message dialog (109): the reason behind the message, when it has one.
  IDC_MESSAGE_REASON = 1141,
};

}  // namespace zl
