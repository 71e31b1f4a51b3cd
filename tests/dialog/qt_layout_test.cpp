// The Qt backend's layout geometry without a display: pixels in, pixels out.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dialog/qt_layout.h"

namespace zl {
namespace {

TEST(QtLayout, ControlRectScalesEachSideOnItsOwn) {
  // 6 x 13 base units: x 9 -> 9 * 6 / 4 = 13.5 -> 14, y 130 -> 130 * 13 / 8 = 211.25 -> 211,
  // w 31 -> 46.5 -> 47, h 13 -> 21.125 -> 21.
  const ControlTemplate mode{1035, "IDC_WET_BULB_MODE", ControlKind::RadioButton, " T_w",
                             9, 130, 31, 13, kStyleNone};
  EXPECT_EQ(ControlRect(mode, {6, 13}), QRect(14, 211, 47, 21));
}

TEST(QtLayout, CentredWindowStaysOnTheScreenFrameIncluded) {
  const QRect screen(0, 0, 1000, 800);
  const QMargins frame(4, 30, 4, 4);
  struct Case {
    QSize client;
    QPoint centre;
    QPoint expected;  // top-left corner of the frame
  };
  const Case cases[] = {
      // Centred: an even length's centre is the pixel left of (above) the middle, so
      // the client starts at 401, 351 (401 + 99 = 500).
      {{200, 100}, {500, 400}, {397, 321}},
      {{200, 100}, {990, 400}, {792, 321}},   // right edge: 1000 - 208
      {{200, 100}, {5, 5}, {0, 0}},           // top-left corner
      {{200, 100}, {500, 790}, {397, 666}},   // bottom edge: 800 - 134
      {{1200, 100}, {500, 400}, {0, 321}},    // wider than the screen: its left edge shows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredWindowPosition(screen, c.client, frame, c.centre), c.expected)
        << c.centre.x() << "," << c.centre.y();
  }
  // A screen that does not start at 0 (a second monitor).
  EXPECT_EQ(CentredWindowPosition(QRect(1000, 0, 800, 600), {200, 100}, frame, {1005, 300}),
            QPoint(1000, 221));
}

TEST(QtLayout, TwoLineCaptionBreaksAtTheLastBlankRunThatFits) {
  const auto sixPerCharacter = [](const QString& text) { return 6 * static_cast<int>(text.size()); };
  struct Case {
    const char* caption;
    int room;
    const char* expected;
  };
  const Case cases[] = {
      {"Screen Without Ventilation", 99, "Screen Without\nVentilation"},  // 84 px of 99
      {"Screen Without Ventilation", 60, "Screen\nWithout Ventilation"},   // 36 px
      {"Screen Without Ventilation", 30, "Screen\nWithout Ventilation"},   // nothing fits
      {"Discard   Tables", 60, "Discard\nTables"},  // the blanks at the break go
      {"Ventilated", 30, "Ventilated"},             // no blank: no break
      {"  Tables", 30, "  Tables"},                  // no first line before the blank
      {"Save Report", 66, "Save Report"},           // fits on one line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapCaption(QString::fromLatin1(c.caption), c.room, sixPerCharacter),
              QString::fromLatin1(c.expected))
        << c.caption << " in " << c.room;
  }
}

TEST(QtLayout, LabelGrowsSidewaysAndStaysInAShownDialog) {
  struct Case {
    QRect base;
    int extra;
    bool centred;
    bool stayInside;
    QRect expected;
  };
  const int dialogWidth = 300;
  const Case cases[] = {
      {{10, 5, 80, 13}, 20, false, false, {10, 5, 100, 13}},    // grows to the right
      {{100, 5, 80, 13}, 21, true, false, {90, 5, 101, 13}},    // centred: 10 left, 11 right
      {{250, 5, 40, 13}, 30, false, false, {250, 5, 70, 13}},   // built: past the dialog
      {{250, 5, 40, 13}, 30, false, true, {230, 5, 70, 13}},    // shown: moved back inside
      {{5, 5, 40, 13}, 30, true, false, {0, 5, 70, 13}},        // never left of the dialog
      {{0, 5, 290, 13}, 40, false, true, {0, 5, 330, 13}},      // wider than the dialog
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GrownLabelRect(c.base, c.extra, c.centred, c.stayInside, dialogWidth), c.expected)
        << c.base.x() << " + " << c.extra;
  }
}

TEST(QtLayout, FramesGrowWithTheLabelsTheyHoldAndDialogWithItsTexts) {
  using K = ControlKind;
  const std::array controls = {
      ControlTemplate{1, "IDC_INSIDE", K::Label, "", 10, 10, 40, 8, kStyleNone},
      ControlTemplate{2, "IDC_OUTSIDE", K::Label, "", 200, 10, 40, 8, kStyleNone},
      ControlTemplate{kNoControlId, "", K::GroupBox, "", 5, 0, 60, 30, kStyleNone},
      ControlTemplate{3, "IDC_EDIT", K::Edit, "", 12, 20, 20, 8, kStyleNone},
  };
  // Pixels: the inside label grew to 100 px, past its frame's right edge, and reaches
  // left of the dialog once the margin is added; the outside one grew but lies in no frame.
  const std::vector<QRect> places = {{2, 10, 100, 13}, {300, 10, 200, 13}, {8, 0, 90, 48},
                                     {18, 32, 30, 13}};
  const std::vector<QRect> grown = GrowFrames(controls, places, 3);
  ASSERT_EQ(grown.size(), places.size());
  EXPECT_EQ(grown[2], QRect(0, 0, 105, 48));  // left 2 - 3 -> 0, right 101 + 3 = 104
  EXPECT_EQ(grown[0], places[0]);
  EXPECT_EQ(grown[1], places[1]);
  EXPECT_EQ(grown[3], places[3]);
  // Each text reaching the right edge moves it: 101 -> 108, then 499 -> 506.
  EXPECT_EQ(WidenedDialogWidth(100, grown, 6), 506);
  EXPECT_EQ(WidenedDialogWidth(506, grown, 6), 506);
  EXPECT_EQ(WidenedDialogWidth(200, std::vector<QRect>{{2, 10, 200, 13}}, 6), 208);
}

}  // namespace
}  // namespace zl
