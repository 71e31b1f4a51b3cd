// The dialog templates and pictures: ids, names, texts, groups and images.

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/credits.h"
#include "resources/dialog_template.h"
#include "resources/images.h"
#include "resources/control_ids.h"

namespace zl {
namespace {

const DialogTemplate& Template(int id) {
  const DialogTemplate* dialog = FindDialogTemplate(id);
  if (dialog == nullptr) {
    ADD_FAILURE() << "no template " << id;
    static const DialogTemplate empty{};
    return empty;
  }
  return *dialog;
}

const ControlTemplate* Control(const DialogTemplate& dialog, int id) {
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// Every name of the window's header with its number.
const std::map<std::string, int>& NamedIds() {
  static const std::map<std::string, int> ids = {
      {"IDOK", IDOK},
      {"IDC_T_12H_PREVIOUS", IDC_T_12H_PREVIOUS},
      {"IDC_DRY_BULB", IDC_DRY_BULB},
      {"IDC_HUMIDITY_VALUE", IDC_HUMIDITY_VALUE},
      {"IDC_BAROMETER_TEMPERATURE", IDC_BAROMETER_TEMPERATURE},
      {"IDC_PRESSURE_READING", IDC_PRESSURE_READING},
      {"IDC_LOCATION", IDC_LOCATION},
      {"IDC_ELEVATION", IDC_ELEVATION},
      {"IDC_LATITUDE_DEGREES", IDC_LATITUDE_DEGREES},
      {"IDC_LATITUDE_MINUTES", IDC_LATITUDE_MINUTES},
      {"IDC_LONGITUDE_DEGREES", IDC_LONGITUDE_DEGREES},
      {"IDC_LONGITUDE_MINUTES", IDC_LONGITUDE_MINUTES},
      {"IDC_WET_BULB_MODE", IDC_WET_BULB_MODE},
      {"IDC_RH_MODE", IDC_RH_MODE},
      {"IDC_DEW_POINT_MODE", IDC_DEW_POINT_MODE},
      {"IDC_BAROMETER_MODE", IDC_BAROMETER_MODE},
      {"IDC_QFE_MODE", IDC_QFE_MODE},
      {"IDC_NO_BAROMETER_MODE", IDC_NO_BAROMETER_MODE},
      {"IDC_VENTILATION_TOGGLE", IDC_VENTILATION_TOGGLE},
      {"IDC_REPORT_TOGGLE", IDC_REPORT_TOGGLE},
      {"IDC_TABLES_TOGGLE", IDC_TABLES_TOGGLE},
      {"IDC_APPLY", IDC_APPLY},
      {"IDC_CLEAR", IDC_CLEAR},
      {"IDC_EXIT", IDC_EXIT},
      {"IDC_BAROMETER_CORRECTION", IDC_BAROMETER_CORRECTION},
      {"IDC_STATION_PRESSURE", IDC_STATION_PRESSURE},
      {"IDC_QNH_HPA", IDC_QNH_HPA},
      {"IDC_QNH_INHG", IDC_QNH_INHG},
      {"IDC_QFF", IDC_QFF},
      {"IDC_H850_SGPM", IDC_H850_SGPM},
      {"IDC_OTHER_HUMIDITY_1", IDC_OTHER_HUMIDITY_1},
      {"IDC_VAPOUR_PRESSURE", IDC_VAPOUR_PRESSURE},
      {"IDC_OTHER_HUMIDITY_2", IDC_OTHER_HUMIDITY_2},
      {"IDC_H850_METRES", IDC_H850_METRES},
      {"IDC_SPECIFIC_HUMIDITY", IDC_SPECIFIC_HUMIDITY},
      {"IDC_ABSOLUTE_HUMIDITY", IDC_ABSOLUTE_HUMIDITY},
      {"IDC_MIXING_RATIO", IDC_MIXING_RATIO},
      {"IDC_VIRTUAL_TEMPERATURE", IDC_VIRTUAL_TEMPERATURE},
      {"IDC_AIR_DENSITY", IDC_AIR_DENSITY},
      {"IDC_DEW_POINT_DEPRESSION", IDC_DEW_POINT_DEPRESSION},
      {"IDC_FROST_POINT", IDC_FROST_POINT},
      {"IDC_SATURATION_DEFICIT", IDC_SATURATION_DEFICIT},
      {"IDC_GRAVITY", IDC_GRAVITY},
      {"IDC_MESSAGE_LINE", IDC_MESSAGE_LINE},
      {"IDC_PRESSURE_READING_LABEL", IDC_PRESSURE_READING_LABEL},
      {"IDC_BAROMETER_TEMPERATURE_LABEL", IDC_BAROMETER_TEMPERATURE_LABEL},
      {"IDC_BAROMETER_CORRECTION_LABEL", IDC_BAROMETER_CORRECTION_LABEL},
      {"IDC_HUMIDITY_LABEL", IDC_HUMIDITY_LABEL},
      {"IDC_HUMIDITY_UNIT", IDC_HUMIDITY_UNIT},
      {"IDC_BAROMETER_TEMPERATURE_UNIT", IDC_BAROMETER_TEMPERATURE_UNIT},
      {"IDC_PRESSURE_READING_UNIT", IDC_PRESSURE_READING_UNIT},
      {"IDC_BAROMETER_CORRECTION_UNIT", IDC_BAROMETER_CORRECTION_UNIT},
      {"IDC_STATION_PRESSURE_LABEL", IDC_STATION_PRESSURE_LABEL},
      {"IDC_OTHER_HUMIDITY_1_LABEL", IDC_OTHER_HUMIDITY_1_LABEL},
      {"IDC_OTHER_HUMIDITY_2_LABEL", IDC_OTHER_HUMIDITY_2_LABEL},
      {"IDC_OTHER_HUMIDITY_2_UNIT", IDC_OTHER_HUMIDITY_2_UNIT},
      {"IDC_STATION_PRESSURE_UNIT", IDC_STATION_PRESSURE_UNIT},
      {"IDC_LOGO_LEFT", IDC_LOGO_LEFT},
      {"IDC_LOGO_RIGHT", IDC_LOGO_RIGHT},
      {"IDC_CENTRE_CREDIT", IDC_CENTRE_CREDIT},
      {"IDC_SOLAR_DATE", IDC_SOLAR_DATE},
      {"IDC_GREGORIAN_DATE", IDC_GREGORIAN_DATE},
      {"IDC_LOCAL_TIME", IDC_LOCAL_TIME},
      {"IDC_WEEKDAY", IDC_WEEKDAY},
      {"IDC_SOLAR_YEAR", IDC_SOLAR_YEAR},
      {"IDC_GREGORIAN_YEAR", IDC_GREGORIAN_YEAR},
      {"IDC_UTC_OFFSET", IDC_UTC_OFFSET},
      {"IDC_UTC_TIME", IDC_UTC_TIME},
      {"IDC_MESSAGE_ICON", IDC_MESSAGE_ICON},
      {"IDC_MESSAGE_TEXT", IDC_MESSAGE_TEXT},
      {"IDC_CODED_GROUPS_TEXT", IDC_CODED_GROUPS_TEXT},
      {"IDC_COPY", IDC_COPY},
      {"IDC_CODED_GROUPS_TIME", IDC_CODED_GROUPS_TIME},
      {"IDC_CODED_GROUPS_REASONS", IDC_CODED_GROUPS_REASONS},
      {"IDC_TABLES_LINE_1", IDC_TABLES_LINE_1},
      {"IDC_TABLES_LINE_2", IDC_TABLES_LINE_2},
      {"IDC_TABLES_LINE_3", IDC_TABLES_LINE_3},
      {"IDC_TABLES_DETAIL", IDC_TABLES_DETAIL},
      {"IDC_STARTUP_CAUSE", IDC_STARTUP_CAUSE},
      {"IDC_MESSAGE_REASON", IDC_MESSAGE_REASON},
  };
  return ids;
}

std::vector<std::string> Texts(const DialogTemplate& dialog) {
  std::vector<std::string> texts;
  for (const ControlTemplate& control : dialog.controls) texts.emplace_back(control.text);
  return texts;
}

TEST(Templates, FindsTheSixDialogsAndNoOther) {
  for (int id : {101, 103, 107, 109, 111, 113}) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    ASSERT_NE(dialog, nullptr) << id;
    EXPECT_EQ(dialog->resourceId, id);
    EXPECT_EQ(dialog->fontName, "MS Sans Serif");
  }
  for (int id : {0, 1, 102, 104, 110, 131}) EXPECT_EQ(FindDialogTemplate(id), nullptr) << id;
}

TEST(Templates, IdsAreUniqueAndNamesMatchTheirIds) {
  for (int dialogId : {101, 103, 107, 109, 111, 113}) {
    const DialogTemplate& dialog = Template(dialogId);
    std::set<int> seen;
    for (const ControlTemplate& control : dialog.controls) {
      SCOPED_TRACE(std::to_string(dialogId) + " " + std::string(control.text));
      if (control.id == kNoControlId) {
        EXPECT_TRUE(control.name.empty());
        continue;
      }
      EXPECT_TRUE(seen.insert(control.id).second) << "duplicate id " << control.id;
      auto named = NamedIds().find(std::string(control.name));
      ASSERT_NE(named, NamedIds().end()) << "unknown name " << control.name;
      EXPECT_EQ(named->second, control.id) << control.name;
    }
  }
}

// The main window holds every named control of the header but those of the small
// dialogs, and no control with an id outside it.
TEST(Templates, MainWindowHasEveryNamedControlOfItsHeader) {
  const DialogTemplate& main = Template(IDD_MAIN_WINDOW);
  std::set<int> header;
  for (const auto& [name, id] : NamedIds()) {
    const bool ofNewDialogs = Control(Template(IDD_CODED_GROUPS), id) != nullptr ||
                              Control(Template(IDD_STATION_TABLES), id) != nullptr;
    if (name == "IDOK" || name == "IDC_MESSAGE_ICON" || name == "IDC_MESSAGE_TEXT" ||
        name == "IDC_MESSAGE_REASON" || name == "IDC_STARTUP_CAUSE" || ofNewDialogs) {
      continue;
    }
    header.insert(id);
    const ControlTemplate* control = Control(main, id);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->name, name);
  }
  std::set<int> withId;
  for (const ControlTemplate& control : main.controls) {
    if (control.id != kNoControlId) withId.insert(control.id);
  }
  EXPECT_EQ(withId, header);
}

// Titles, sizes and font sizes are checked where they show: the titles by the
// windows that tests/shell/main_window_test.cpp and the end-to-end tests find by
// them, the sizes and fonts by tests/dialog/dialog_scaling_qtest.cpp (the grid of
// each point size, each window's height) and the main window's 731 pixels at scale 1
// in tests/e2e/window_e2e.sh. Here: the window kinds. Only the main window is an
// application window with a minimise button; the Message dialog opens at the mouse,
// the others centred on the screen; the main window, the start-up error dialog and
// the two dialogs that Escape and the close box close have a system menu; the main
// window and the about dialog a sunken client edge.
TEST(Templates, WindowKinds) {
  for (int id : {101, 103, 107, 109, 111, 113}) {
    const std::uint32_t style = Template(id).style;
    SCOPED_TRACE(id);
    EXPECT_EQ((style & kApplicationWindow) != 0, id == IDD_MAIN_WINDOW);
    EXPECT_EQ((style & kMinimiseButton) != 0, id == IDD_MAIN_WINDOW);
    EXPECT_EQ((style & kCentreOnMouse) != 0, id == IDD_MESSAGE);
    EXPECT_EQ((style & kCentreOnScreen) != 0, id != IDD_MESSAGE);
    const bool cancelCloses = id == IDD_CODED_GROUPS || id == IDD_STATION_TABLES;
    EXPECT_EQ((style & kCancelCloses) != 0, cancelCloses);
    EXPECT_EQ((style & kSystemMenu) != 0,
              id == IDD_MAIN_WINDOW || id == IDD_STARTUP_ERROR || cancelCloses);
    EXPECT_EQ((style & kSunkenClientEdge) != 0, id == IDD_MAIN_WINDOW || id == IDD_ABOUT);
    EXPECT_EQ(style & ~(kApplicationWindow | kMinimiseButton | kCentreOnMouse | kCentreOnScreen |
                        kSystemMenu | kSunkenClientEdge | kCancelCloses),
              0U);
  }
}

TEST(Templates, SmallDialogsCloseOnlyThroughTheirDefaultOk) {
  for (int id : {103, 107, 109}) {
    const DialogTemplate& dialog = Template(id);
    int pushButtons = 0;
    for (const ControlTemplate& control : dialog.controls) {
      if (control.kind != ControlKind::PushButton) continue;
      ++pushButtons;
      EXPECT_EQ(control.id, IDOK);
      EXPECT_EQ(control.text, "OK");
      EXPECT_NE(control.style & kDefaultButton, 0U);
    }
    EXPECT_EQ(pushButtons, 1) << id;
  }
}

TEST(Templates, AboutDialogTexts) {
  const std::vector<std::string> expected = {
      "OK",
      "Kestavon ( KESTA )",
      std::string(kDepartmentCredit22),
      "  Computation Psychrometerics Parameters   &&  QFE , QFF , QNH , H_850 hPa  ",
      std::string(kAboutCreditLine80),
      "",
      std::string(kWebLine35),
      std::string(kEmailLine29),
      "In The Name Of  God",
      "",
      std::string(kAboutAuthorsLine66),
      " ! ! ! ! ! ! !  You Can Set  InPut File  ZEPHRA_LUND.IN   ! ! ! ! ! ! ! ",
      "Station Name Or Location =====> Line No. 04 , Column 01-24",
      "Elevation                                 =====> Line No. 06 , Column 15-20",
      "Latitude                                    =====> Line No. 08 , Column 16-20",
      "Longitude                                =====> Line No. 10 , Column 16-20",
      std::string(kContactLine55),
  };
  EXPECT_EQ(Texts(Template(IDD_ABOUT)), expected);
  const ControlTemplate* group = &Template(IDD_ABOUT).controls[11];
  EXPECT_EQ(group->kind, ControlKind::GroupBox);
  EXPECT_EQ(group->style, kCentred | kFlat);
  EXPECT_EQ(Control(Template(IDD_ABOUT), 102)->image, kLogoBitmap102);
  EXPECT_EQ(Control(Template(IDD_ABOUT), 1007)->image, kLogoBitmap102);
}

TEST(Templates, StartupErrorAndMessageDialogTexts) {
  const std::vector<std::string> error = {
      "OK",
      "Error :",
      "1)   Directory Must Be Set   ZEPHRA_L UND",
      "2)   Input File  ZEPHRA_LUND.IN  Not Found",
      "3)   Invalid Records In Input File ( ZEPHRA_LUND.IN )",
      "! ! ! ! ! !   Program  Zephra_lund Cancel   ! ! ! ! ! !  ",
      "",  // the cause of this start's failure, set when the dialog is shown
  };
  EXPECT_EQ(Texts(Template(IDD_STARTUP_ERROR)), error);

  const DialogTemplate& message = Template(IDD_MESSAGE);
  const ControlTemplate* text = Control(message, IDC_MESSAGE_TEXT);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(text->w, 325);
  const ControlTemplate* icon = Control(message, IDC_MESSAGE_ICON);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->kind, ControlKind::Icon);
  EXPECT_EQ(icon->image, kErrorIcon131);
}

TEST(Templates, CreditsFillTheirPlacesAtTheirLengths) {
  struct Case {
    int dialog, x, y;
    std::string_view text;
    std::size_t length;
  };
  const Case cases[] = {
      {103, 123, 58, kDepartmentCredit22, 22}, {103, 37, 100, kAboutCreditLine80, 80},
      {103, 64, 129, kAboutAuthorsLine66, 66}, {103, 64, 143, kContactLine55, 55},
      {103, 225, 50, kWebLine35, 35},          {103, 0, 50, kEmailLine29, 29},
      {101, 200, 18, kDepartmentCredit22, 22}, {101, 335, 258, kMainAuthors40, 40},
      {101, 332, 247, kMainPlaceDate43, 43},   {101, 335, 233, kCentreCredit32, 32},
      {101, 332, 278, kContactLine55, 55},     {101, 373, 268, kMainThirdAuthor21, 21},
  };
  for (const Case& c : cases) {
    const ControlTemplate* found = nullptr;
    for (const ControlTemplate& control : Template(c.dialog).controls) {
      if (control.x == c.x && control.y == c.y) found = &control;
    }
    ASSERT_NE(found, nullptr) << c.dialog << " at " << c.x << "," << c.y;
    EXPECT_EQ(found->text, c.text);
    EXPECT_EQ(found->text.size(), c.length);
  }
  EXPECT_NE(kMainPlaceDate43.find("Zephra_Lund"), std::string_view::npos);
  EXPECT_NE(kMainPlaceDate43.find("Version 1.3"), std::string_view::npos);
  EXPECT_NE(kCentreCredit32.find("( MCD )"), std::string_view::npos);
  EXPECT_NE(kContactLine55.find("@example.org"), std::string_view::npos);
  EXPECT_NE(kWebLine35.find("example.org"), std::string_view::npos);
  for (std::string_view report : {kReportCreditPlaceDate40, kReportCreditAuthors36,
                                  kReportCreditAuthors36b, kReportCreditContact40}) {
    EXPECT_TRUE(report.size() == 36 || report.size() == 40) << report;
  }
}

TEST(Templates, RadioGroupsStartAtWetBulbAndBarometerReading) {
  const DialogTemplate& main = Template(IDD_MAIN_WINDOW);
  std::map<int, std::vector<int>> groups;
  std::vector<int> checked;
  for (const ControlTemplate& control : main.controls) {
    if (control.kind == ControlKind::RadioButton) {
      EXPECT_NE(control.radioGroup, 0) << control.name;
      groups[control.radioGroup].push_back(control.id);
      if ((control.style & kChecked) != 0) checked.push_back(control.id);
    } else {
      EXPECT_EQ(control.radioGroup, 0) << control.name;
      EXPECT_EQ(control.style & kChecked, 0U) << control.name;
    }
  }
  ASSERT_EQ(groups.size(), 2U);
  std::vector<std::vector<int>> sets;
  for (auto& [group, ids] : groups) {
    std::sort(ids.begin(), ids.end());
    sets.push_back(ids);
  }
  EXPECT_EQ(sets[0], (std::vector<int>{1035, 1036, 1037}));
  EXPECT_EQ(sets[1], (std::vector<int>{1038, 1039, 1040}));
  EXPECT_EQ(checked, (std::vector<int>{IDC_WET_BULB_MODE, IDC_BAROMETER_MODE}));
}

TEST(Templates, OnlyTheTablesToggleIsHidden) {
  for (int dialogId : {101, 103, 107, 109, 111, 113}) {
    for (const ControlTemplate& control : Template(dialogId).controls) {
      bool hidden = (control.style & kHidden) != 0;
      EXPECT_EQ(hidden, dialogId == 101 && control.id == IDC_TABLES_TOGGLE) << control.name;
    }
  }
  const ControlTemplate* tables = Control(Template(101), IDC_TABLES_TOGGLE);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->text, "Discard Tables");
  EXPECT_EQ(tables->kind, ControlKind::ToggleButton);
}

TEST(Templates, TabOrderFollowsCreationOrder) {
  std::vector<int> order;
  for (const ControlTemplate& control : Template(IDD_MAIN_WINDOW).controls) {
    if ((control.style & kTabStop) != 0) order.push_back(control.id);
  }
  const std::vector<int> expected = {1023, 1024, 1035, 1025, 1038, 1026, 1027, 30002,
                                     1041, 1078, 1069, 1070, 1020, 1021, 1022, 1049,
                                     1050, 1051, 1036, 1037, 1039, 1040, 1071};
  EXPECT_EQ(order, expected);
}

TEST(Templates, EditsHaveUniqueAccessibleNamesAndTheRightInputStyle) {
  std::set<std::string_view> names;
  std::set<int> digits;
  for (const ControlTemplate& control : Template(IDD_MAIN_WINDOW).controls) {
    if (control.kind != ControlKind::Edit) continue;
    EXPECT_FALSE(control.accessibleName.empty()) << control.name;
    EXPECT_TRUE(names.insert(control.accessibleName).second) << control.accessibleName;
    EXPECT_NE(control.style & kBorder, 0U);
    EXPECT_EQ(control.text, "");
    if ((control.style & kReadOnly) != 0) {
      EXPECT_EQ(control.style & kTabStop, 0U) << control.name;
    } else {
      EXPECT_NE(control.style & kTabStop, 0U) << control.name;
    }
    if ((control.style & kDigitsOnly) != 0) digits.insert(control.id);
  }
  // Whole degrees and minutes take digits only; every other box takes a sign and a
  // decimal point, or letters.
  EXPECT_EQ(digits, (std::set<int>{IDC_LATITUDE_DEGREES, IDC_LATITUDE_MINUTES,
                                   IDC_LONGITUDE_DEGREES, IDC_LONGITUDE_MINUTES}));
  EXPECT_EQ(Control(Template(101), IDC_DRY_BULB)->accessibleName, "Dry Bulb Temperature");
  EXPECT_EQ(Control(Template(101), IDC_QNH_INHG)->accessibleName, "Pressure (QNH) in_hg");
}

TEST(Templates, ControlsLieInsideTheirDialog) {
  for (int dialogId : {101, 103, 107, 109, 111, 113}) {
    const DialogTemplate& dialog = Template(dialogId);
    for (const ControlTemplate& control : dialog.controls) {
      EXPECT_GE(control.x, 0);
      EXPECT_GE(control.y, 0);
      EXPECT_LE(control.x + control.w, dialog.width) << dialogId << " " << control.text;
      EXPECT_LE(control.y + control.h, dialog.height) << dialogId << " " << control.text;
    }
  }
}

TEST(Images, EveryPictureLoadsWithItsSizeAndSixteenColours) {
  struct Case {
    std::string_view path;
    int width, height;
  };
  const Case cases[] = {
      {kLogoBitmap102, 120, 88}, {kLogoBitmap110, 120, 88}, {kErrorIcon131, 32, 32},
      {kProgramIcon32, 32, 32},  {kProgramIcon16, 16, 16},
  };
  for (const Case& c : cases) {
    QImage image(QString::fromUtf8(c.path.data(), static_cast<qsizetype>(c.path.size())));
    ASSERT_FALSE(image.isNull()) << c.path;
    EXPECT_EQ(image.width(), c.width) << c.path;
    EXPECT_EQ(image.height(), c.height) << c.path;
    EXPECT_EQ(image.format(), QImage::Format_Indexed8) << c.path;
    EXPECT_LE(image.colorCount(), 16) << c.path;
  }
  // The error icon: a red disc with a white mark at its centre line.
  QImage icon(QString::fromUtf8(kErrorIcon131.data(), static_cast<qsizetype>(kErrorIcon131.size())));
  EXPECT_EQ(QColor(icon.pixel(16, 10)), QColor(Qt::white));
  EXPECT_GT(QColor(icon.pixel(8, 16)).red(), 150);
  EXPECT_LT(QColor(icon.pixel(8, 16)).green(), 80);
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

TEST(Images, EveryImageNamedByATemplateExists) {
  for (int dialogId : {101, 103, 107, 109, 111, 113}) {
    const DialogTemplate& dialog = Template(dialogId);
    std::vector<std::string_view> paths = {dialog.icon};
    for (const ControlTemplate& control : dialog.controls) {
      if (control.kind == ControlKind::Picture || control.kind == ControlKind::Icon) {
        EXPECT_FALSE(control.image.empty()) << control.name;
      }
      if (!control.image.empty()) paths.push_back(control.image);
    }
    for (std::string_view path : paths) {
      QImage image(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
      EXPECT_FALSE(image.isNull()) << dialogId << " " << path;
    }
  }
}

}  // namespace
}  // namespace zl
