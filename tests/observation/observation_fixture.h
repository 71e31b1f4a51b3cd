#pragma once
// A main window on the headless dialog backend with the station texts of the worked
// observation, a fixed clock, a recording beep and a report path in a fresh folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/dialog.h"
#include "fields/fixed_text.h"
#include "observation/observation.h"
#include "observation/observation_texts.h"
#include "resources/control_ids.h"
#include "window/handlers.h"
#include "file_bytes.h"
#include "worked_typing.h"

namespace zl::testing {

inline ClockInstant FixedClock() {
  // 13 December 2026, 14:05:09 local (UTC + 3:30).
  return ClockInstant{{2026, 12, 13, 14, 5, 9}, {2026, 12, 13, 10, 35, 9}};
}

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectDialogBackend(DialogBackend::Headless);
    HeadlessShownDialogs().clear();
    ASSERT_TRUE(InitDialog(IDD_MAIN_WINDOW, window));

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("zl_obs_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" +
              test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    reportPath = folder / "ZEPHRA_LUND.OU";

    state.seams.readClock = [] { return FixedClock(); };
    state.seams.beep = [this](int frequency, int duration) {
      beeps.emplace_back(frequency, duration);
    };
    state.seams.reportPath = reportPath.string();

    // The station texts as the start-up writes them.
    worked::TypeStation([this](int id, std::string_view text) { Type(id, text); });
    // The captions as the start-up keeps them.
    GetControlText(window, IDC_VENTILATION_TOGGLE, state.captions.ventilationCaption);
    GetControlText(window, IDC_TABLES_TOGGLE, state.captions.tablesCaption);
    GetControlText(window, IDC_REPORT_TOGGLE, state.captions.reportCaption);
    GetControlText(window, IDC_HUMIDITY_LABEL, state.captions.humidityLabel);
    GetControlText(window, IDC_PRESSURE_READING_LABEL, state.captions.barometerLabel);
  }

  void TearDown() override {
    ReleaseDialog(window);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder);
  }

  void Type(int controlId, std::string_view text) { SetControlText(window, controlId, text); }

  // A control's text without trailing blanks, as the window shows it.
  std::string Text(int controlId) {
    return std::string(WithoutTrailingBlanks(GetControlText(window, controlId)));
  }

  void Click(int controlId) {
    if (controlId == IDC_APPLY) {
      ApplyHandler(window, controlId, DialogEvent::Clicked, state);
    } else if (controlId == IDC_CLEAR) {
      ClearHandler(window, controlId, DialogEvent::Clicked, state);
    } else {
      OptionsHandler(window, controlId, DialogEvent::Clicked, state);
    }
  }

  // The worked observation in mode QFE with the wet bulb.
  void TypeWorkedObservation() {
    Click(IDC_QFE_MODE);
    Type(IDC_T_12H_PREVIOUS, worked::kT12hPrevious);
    Type(IDC_DRY_BULB, worked::kDryBulb);
    Type(IDC_HUMIDITY_VALUE, worked::kWetBulb);
    Type(IDC_PRESSURE_READING, worked::kQfe);
  }

  // The texts of every control, by id.
  std::vector<std::pair<int, std::string>> Snapshot() {
    std::vector<std::pair<int, std::string>> all;
    for (const ControlValue& control : DialogControls(window)) {
      if (control.id != kNoControlId) {
        all.emplace_back(control.id, Text(control.id));
      }
    }
    return all;
  }

  DialogRecord window;
  ProgramState state;
  std::vector<std::pair<int, int>> beeps;
  std::filesystem::path folder;
  std::filesystem::path reportPath;
};

// The nineteen output controls.
inline constexpr int kOutputControls[] = {
    IDC_BAROMETER_CORRECTION, IDC_STATION_PRESSURE,    IDC_QNH_HPA,
    IDC_QNH_INHG,             IDC_QFF,                 IDC_H850_SGPM,
    IDC_H850_METRES,          IDC_OTHER_HUMIDITY_1,    IDC_OTHER_HUMIDITY_2,
    IDC_VAPOUR_PRESSURE,      IDC_SPECIFIC_HUMIDITY,   IDC_ABSOLUTE_HUMIDITY,
    IDC_MIXING_RATIO,         IDC_VIRTUAL_TEMPERATURE, IDC_AIR_DENSITY,
    IDC_DEW_POINT_DEPRESSION, IDC_FROST_POINT,         IDC_SATURATION_DEFICIT,
    IDC_GRAVITY,
};

}  // namespace zl::testing
