// The geometry of a dialog on a scaled screen, without a display: the scale steps, the
// step that fits a screen, the grid scaled, the outline font size and the growth of a
// label beside its field.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "dialog/dialog_scale.h"
#include "resources/control_ids.h"
#include "resources/dialog_template.h"

namespace zl {
namespace {

TEST(DialogScale, StepsGoDownByAQuarterToOne) {
  struct Case {
    double screen;
    std::vector<double> steps;
  };
  const Case cases[] = {
      {1.0, {1.0}},
      {0.75, {1.0}},  // never below 1
      {1.25, {1.25, 1.0}},
      {1.5, {1.5, 1.25, 1.0}},
      {2.0, {2.0, 1.75, 1.5, 1.25, 1.0}},
      {1.1, {1.1, 1.0}},  // a scale between the steps is tried first
      {1.6, {1.6, 1.5, 1.25, 1.0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogScaleSteps(c.screen), c.steps) << c.screen;
  }
}

// The main window on the grid of 6 x 13 pixels, with a frame of 8 x 34 pixels at scale
// 1, on the screens that observers use.
TEST(DialogScale, LargestStepThatFitsTheWorkArea) {
  const DialogTemplate& main = *FindDialogTemplate(IDD_MAIN_WINDOW);
  const DialogBaseUnits grid{6, 13};
  auto sizeAt = [&](double scale) {
    const PixelSize client = ScaledDialogSize(main, grid, scale);
    return PixelSize{client.width + static_cast<int>(8 * scale),
                     client.height + static_cast<int>(34 * scale)};
  };
  struct Case {
    double screen;
    PixelSize room;
    double expected;
  };
  const Case cases[] = {
      {1.0, {1366, 768}, 1.0},    {1.25, {1366, 768}, 1.25}, {1.5, {1366, 768}, 1.25},
      {2.0, {1366, 768}, 1.25},   {2.0, {1920, 1080}, 2.0},  {2.0, {1920, 1040}, 1.75},
      {1.5, {1280, 1024}, 1.5},   {2.0, {1280, 1024}, 1.5},  {1.0, {640, 480}, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittingDialogScale(c.screen, c.room, sizeAt), c.expected)
        << c.screen << " on " << c.room.width << " x " << c.room.height;
  }
}

TEST(DialogScale, GridScalesEachSideOnItsOwn) {
  const ControlTemplate control{1, "IDC_X", ControlKind::Edit, "", 9, 5, 33, 12, kStyleNone};
  const DialogBaseUnits grid{6, 13};
  EXPECT_EQ(ScaledControlRect(control, grid, 1.0), (PixelRect{14, 8, 50, 20}));  // halves up
  EXPECT_EQ(ScaledControlRect(control, grid, 1.25), (PixelRect{17, 10, 62, 24}));
  EXPECT_EQ(ScaledControlRect(control, grid, 1.5), (PixelRect{20, 12, 74, 29}));
  EXPECT_EQ(ScaledControlRect(control, grid, 2.0), (PixelRect{27, 16, 99, 39}));
  EXPECT_EQ(ScaledDialogUnits(-3, 6, 4, 1.0), -5);  // halves away from zero
}

TEST(DialogScale, BitmapStrikeOfEachPointSize) {
  const int expected[][2] = {{6, 13}, {8, 13}, {9, 13}, {10, 16}, {11, 16}, {12, 20}, {14, 20}};
  for (const auto& c : expected) {
    EXPECT_EQ(BitmapStrikePixels(c[0]), c[1]) << c[0];
  }
}

TEST(DialogScale, GridOfEachStrike) {
  EXPECT_EQ(BitmapStrikeGrid(9).x, 6);
  EXPECT_EQ(BitmapStrikeGrid(9).y, 13);
  EXPECT_EQ(BitmapStrikeGrid(10).x, 8);
  EXPECT_EQ(BitmapStrikeGrid(10).y, 16);
}

// A font whose base units grow as a sans face's do: 0.55 em wide, 1.15 em high.
DialogBaseUnits SansUnits(int size) {
  return {(size * 55 + 50) / 100, (size * 115 + 50) / 100};
}

TEST(DialogScale, LargestOutlineSizeWithinTheScaledGrid) {
  struct Case {
    DialogBaseUnits grid;
    double scale;
    int expected;
  };
  const Case cases[] = {
      {{6, 13}, 1.0, 11},   // 6 x 13; 12 px is 7 wide
      {{6, 13}, 1.5, 16},   // 9 x 18 within 9 x 19.5; 17 px is 20 high
      {{6, 13}, 2.0, 22},   // 12 x 25 within 12 x 26; 23 px is 13 wide
      {{8, 16}, 1.25, 17},  // 9 x 20 within 10 x 20; 18 px is 21 high
  };
  for (const Case& c : cases) {
    const int size = LargestFontPixelSize(c.grid, c.scale, SansUnits);
    EXPECT_EQ(size, c.expected) << c.scale;
    const DialogBaseUnits units = SansUnits(size);
    EXPECT_LE(units.x, c.grid.x * c.scale);
    EXPECT_LE(units.y, c.grid.y * c.scale);
    const DialogBaseUnits larger = SansUnits(size + 1);
    EXPECT_TRUE(larger.x > c.grid.x * c.scale || larger.y > c.grid.y * c.scale) << size;
  }
  EXPECT_EQ(LargestFontPixelSize({1, 1}, 1.0, SansUnits), 1);  // nothing fits
}

// A sans face sized in pixels of a layout at scale 2 and measured at step 1.25 (1.6
// of the grid's pixels per layout pixel): 30.3 em of advance over the 52 letters,
// 1.117 em high, its width in proportion to the stretch.
DialogBaseUnits SansUnitsAtStep(int size, int stretch) {
  const double em = size * 1.6;
  const auto advance = static_cast<int>(em * 30.3 * stretch / 100.0);
  return {(advance / 26 + 1) / 2, static_cast<int>(std::ceil(em * 1.117))};
}

TEST(DialogScale, LargestNarrowedSizeWithinTheGrid) {
  struct Case {
    DialogBaseUnits grid;
    NarrowedFontSize expected;
  };
  const Case cases[] = {
      {{6, 13}, {7, 99}},   // 7 px: 7 x 13 at its own width, 6 x 13 at 99 %; 8 px is 15 high
      {{8, 16}, {8, 100}},  // 8 px: 7 x 15; 9 px is 17 high
      {{5, 13}, {6, 98}},   // 7 px would need 76 %, narrower than 6 px is
      {{1, 1}, {1, 100}},   // nothing fits
  };
  for (const Case& c : cases) {
    const NarrowedFontSize found = LargestNarrowedFontSize(c.grid, 8, SansUnitsAtStep);
    EXPECT_EQ(found, c.expected) << c.grid.x << " x " << c.grid.y;
    if (found.stretch < 100) {  // the least narrowing that fits
      EXPECT_GT(SansUnitsAtStep(found.size, found.stretch + 1).x, c.grid.x);
    }
  }
}

TEST(DialogScale, LabelGrowsLeftWhereItsFieldStandsRight) {
  const std::vector<PixelRect> field{{623, 233, 50, 18}};
  struct Case {
    PixelRect base;
    int extra;
    bool centred;
    std::vector<PixelRect> obstacles;
    PixelRect expected;
  };
  const Case cases[] = {
      {{509, 236, 113, 12}, 6, false, field, {504, 236, 119, 12}},   // 1 px right, 5 left
      {{509, 236, 113, 12}, 1, false, field, {509, 236, 114, 12}},   // room enough on the right
      {{509, 236, 113, 12}, 6, false, {}, {509, 236, 119, 12}},      // nothing beside it
      {{3, 236, 113, 12}, 8, false, {{120, 230, 9, 9}}, {0, 236, 121, 12}},  // dialog's edge
      {{100, 5, 80, 13}, 21, true, field, {90, 5, 101, 13}},          // centred: both sides
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrownTextRect(c.base, c.extra, c.centred, false, 800, c.obstacles), c.expected)
        << c.base.left << " + " << c.extra;
  }
}

// Beside a label: the controls of its row that it does not overlap, frames left out.
TEST(DialogScale, ObstaclesOfALabelAreTheControlsOfItsRow) {
  const ControlTemplate controls[] = {
      {kNoControlId, "", ControlKind::GroupBox, "", 0, 0, 100, 50, kStyleNone},
      {kNoControlId, "", ControlKind::Label, "Frost", 10, 10, 40, 8, kStyleNone},
      {7, "IDC_FIELD", ControlKind::Edit, "", 52, 8, 30, 12, kStyleNone},
      {8, "IDC_BELOW", ControlKind::Edit, "", 52, 30, 30, 12, kStyleNone},
      {9, "IDC_UNDER", ControlKind::Edit, "", 20, 9, 10, 10, kStyleNone},
  };
  std::vector<PixelRect> places;
  for (const ControlTemplate& control : controls) {
    places.push_back({control.x, control.y, control.w, control.h});
  }
  const std::vector<PixelRect> obstacles = LabelObstacles(controls, places, 1);
  ASSERT_EQ(obstacles.size(), 1U);
  EXPECT_EQ(obstacles[0], places[2]);
}

// The about dialog on a 1366 x 768 screen at 200 %: the room is the work area, the
// screen less its taskbar. With a 40-pixel taskbar 125 % still fits (645 pixels of
// client area and the frame of a 200 % screen, 62 pixels, in 728); without a
// taskbar too; on a shorter work area only 100 %.
TEST(DialogScale, TheAboutDialogFitsTheWorkAreaLessTheTaskbar) {
  const DialogTemplate& about = *FindDialogTemplate(IDD_ABOUT);
  const DialogBaseUnits grid = BitmapStrikeGrid(about.fontPointSize);
  auto sizeAt = [&](double scale) {
    const PixelSize client = ScaledDialogSize(about, grid, scale);
    return PixelSize{client.width + 12, client.height + 62};
  };
  EXPECT_EQ(ScaledDialogSize(about, grid, 1.25).height, 645);
  struct Case {
    PixelSize room;
    double expected;
  };
  for (const Case c : {Case{{1366, 728}, 1.25}, Case{{1366, 768}, 1.25}, Case{{1366, 700}, 1.0}}) {
    EXPECT_EQ(FittingDialogScale(2.0, c.room, sizeAt), c.expected) << c.room.height;
  }
}

// A label inside a frame: its frame is the smallest group box holding it, and a grown
// label is moved back inside that frame, clear of its line.
TEST(DialogScale, ALabelGrowsWithinItsFrame) {
  const ControlTemplate controls[] = {
      {kNoControlId, "", ControlKind::GroupBox, "", 0, 0, 300, 100, kStyleNone},
      {kNoControlId, "", ControlKind::GroupBox, "", 10, 10, 100, 40, kStyleNone},
      {kNoControlId, "", ControlKind::Label, "Elevation", 60, 20, 45, 8, kStyleNone},
      {kNoControlId, "", ControlKind::Label, "Outside", 200, 120, 40, 8, kStyleNone},
  };
  std::vector<PixelRect> places;
  for (const ControlTemplate& control : controls) {
    places.push_back({control.x, control.y, control.w, control.h});
  }
  ASSERT_EQ(EnclosingFrame(controls, places, 2), places[1]);
  EXPECT_EQ(EnclosingFrame(controls, places, 3), std::nullopt);
  EXPECT_EQ(EnclosingFrame(controls, places, 1), places[0]);
  struct Case {
    PixelRect grown;
    PixelRect inside;
  };
  const Case cases[] = {
      {{60, 20, 55, 8}, {53, 20, 55, 8}},    // over the right line: moved left
      {{5, 20, 40, 8}, {12, 20, 40, 8}},     // over the left line: moved right
      {{0, 20, 200, 8}, {12, 20, 96, 8}},    // wider than the frame: its inside
      {{40, 20, 30, 8}, {40, 20, 30, 8}},    // inside already
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsideFrame(c.grown, places[1]), c.inside) << c.grown.left << " " << c.grown.width;
  }
}

}  // namespace
}  // namespace zl
