#pragma once
// The credit texts of the about dialog, the main window and the report file. Each
// has the fixed length of the place it fills; the static_asserts keep it so. Some
// end in blanks: a window drops trailing blanks, so what shows fits its place.

#include <string_view>

namespace zl {

// Department credit: about dialog and main-window heading.
inline constexpr std::string_view kDepartmentCredit22 = "Met Computing Division";
// Department credit with the organisation's acronym: main window, control 1091.
inline constexpr std::string_view kCentreCredit32 = "Meteorological Computing ( MCD )";

// About dialog.
inline constexpr std::string_view kAboutCreditLine80 =
    " Surface observation calculator of the Met Computing Division for the observers ";
inline constexpr std::string_view kAboutAuthorsLine66 =
    "By the Surface Obs Team and the Climate Data Office               ";
inline constexpr std::string_view kContactLine55 =
    "desk@example.org   Tel : +98 21 5555 0100              ";
inline constexpr std::string_view kWebLine35 = "Web : www.example.org/desk         ";
inline constexpr std::string_view kEmailLine29 = "E-mail : desk@example.org    ";

// Main window credit frame.
inline constexpr std::string_view kMainAuthors40 = "Surface Obs Team and Climate Data Office";
inline constexpr std::string_view kMainPlaceDate43 =
    "Tessavar , 2026   Zephra_Lund   Version 1.3";
inline constexpr std::string_view kMainThirdAuthor21 = "Station Tools Section";

// Report file.
inline constexpr std::string_view kReportCreditPlaceDate40 =
    "Tessavar  2026  Zephra_Lund  Version 1.3";
inline constexpr std::string_view kReportCreditAuthors36 = "Surface Obs Team , Climate Data Desk";
inline constexpr std::string_view kReportCreditAuthors36b = "Station Tools Section , Tessavar Met";
inline constexpr std::string_view kReportCreditContact40 =
    "met-desk@example.org    +98 21 5555 0100";

static_assert(kDepartmentCredit22.size() == 22);
static_assert(kCentreCredit32.size() == 32);
static_assert(kAboutCreditLine80.size() == 80);
static_assert(kAboutAuthorsLine66.size() == 66);
static_assert(kContactLine55.size() == 55);
static_assert(kWebLine35.size() == 35);
static_assert(kEmailLine29.size() == 29);
static_assert(kMainAuthors40.size() == 40);
static_assert(kMainPlaceDate43.size() == 43);
static_assert(kMainThirdAuthor21.size() == 21);
static_assert(kReportCreditPlaceDate40.size() == 40);
static_assert(kReportCreditAuthors36.size() == 36);
static_assert(kReportCreditAuthors36b.size() == 36);
static_assert(kReportCreditContact40.size() == 40);

}  // namespace zl
