// The geometry of a dialog on a scaled screen (dialog_scale.h).

#include "dialog/dialog_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zl {

// The scale steps a dialog may take below the screen's own scale.
constexpr double kDialogScaleStep = 0.25;

std::vector<double> DialogScaleSteps(double screenScale) {
  std::vector<double> steps;
  if (!(screenScale > 1.0)) {  // also a scale that is not a number
    steps.push_back(1.0);
    return steps;
  }
  steps.push_back(screenScale);
  // The steps strictly below the screen's scale: 1.5 -> 1.25 and 1.
  double step = std::ceil(screenScale / kDialogScaleStep - 1.0) * kDialogScaleStep;
  if (step >= screenScale) {
    step -= kDialogScaleStep;
  }
  for (; step >= 1.0; step -= kDialogScaleStep) {
    steps.push_back(step);
  }
  if (steps.back() != 1.0) {
    steps.push_back(1.0);
  }
  return steps;
}

double FittingDialogScale(double screenScale, PixelSize room,
                          const std::function<PixelSize(double)>& sizeAt) {
  for (const double step : DialogScaleSteps(screenScale)) {
    const PixelSize size = sizeAt(step);
    if (size.width <= room.width && size.height <= room.height) {
      return step;
    }
  }
  return 1.0;
}

int ScaledDialogUnits(int units, int baseUnit, int divisor, double scale) {
  if (divisor == 0) {
    return 0;
  }
  return static_cast<int>(
      std::lround(static_cast<double>(units) * baseUnit * scale / static_cast<double>(divisor)));
}

PixelRect ScaledControlRect(const ControlTemplate& control, DialogBaseUnits grid, double scale) {
  return {ScaledDialogUnits(control.x, grid.x, 4, scale),
          ScaledDialogUnits(control.y, grid.y, 8, scale),
          ScaledDialogUnits(control.w, grid.x, 4, scale),
          ScaledDialogUnits(control.h, grid.y, 8, scale)};
}

PixelSize ScaledDialogSize(const DialogTemplate& dialogTemplate, DialogBaseUnits grid,
                           double scale) {
  return {ScaledDialogUnits(dialogTemplate.width, grid.x, 4, scale),
          ScaledDialogUnits(dialogTemplate.height, grid.y, 8, scale)};
}

int BitmapStrikePixels(int pointSize) {
  struct Strike {
    int points;
    int pixels;
  };
  static constexpr Strike kMsSansSerifStrikes[] = {{8, 13}, {10, 16}, {12, 20}};
  int pixels = kMsSansSerifStrikes[0].pixels;
  for (const Strike& strike : kMsSansSerifStrikes) {
    if (strike.points <= pointSize) {
      pixels = strike.pixels;
    }
  }
  return pixels;
}

DialogBaseUnits BitmapStrikeGrid(int pointSize) {
  switch (BitmapStrikePixels(pointSize)) {
    case 13:
      return {6, 13};
    case 16:
      return {8, 16};
    default:
      return {10, 20};
  }
}

int LargestFontPixelSize(DialogBaseUnits grid, double scale,
                         const std::function<DialogBaseUnits(int)>& unitsAt) {
  const double width = grid.x * scale;
  const double height = grid.y * scale;
  // A font's height (ascent + descent) is never below its em height.
  for (auto size = static_cast<int>(std::floor(height)); size > 1; --size) {
    const DialogBaseUnits units = unitsAt(size);
    if (units.x <= width && units.y <= height) {
      return size;
    }
  }
  return 1;
}

NarrowedFontSize LargestNarrowedFontSize(
    DialogBaseUnits grid, int largest,
    const std::function<DialogBaseUnits(int size, int stretch)>& unitsAt) {
  constexpr int kOwnWidth = 100;
  for (int size = largest; size > 1; --size) {
    if (unitsAt(size, kOwnWidth).y > grid.y) {
      continue;
    }
    // The width shrinks with the stretch: the largest stretch that fits, by halving.
    int fits = (kOwnWidth * (size - 1) + size - 1) / size - 1;  // below the least: none
    int tooWide = kOwnWidth + 1;
    while (tooWide - fits > 1) {
      const int middle = (fits + tooWide) / 2;
      if (unitsAt(size, middle).x <= grid.x) {
        fits = middle;
      } else {
        tooWide = middle;
      }
    }
    if (fits * size >= kOwnWidth * (size - 1)) {
      return {size, fits};
    }
  }
  return {};
}

PixelRect GrownTextRect(PixelRect base, int extra, bool centred, bool stayInside,
                        int dialogWidth, std::span<const PixelRect> obstacles) {
  PixelRect grown = base;
  grown.width = base.width + std::max(extra, 0);
  if (centred) {
    grown.left = base.left - std::max(extra, 0) / 2;
  } else if (extra > 0) {
    // Room beside the label up to the nearest control on either side of it.
    int rightRoom = std::numeric_limits<int>::max();
    int leftRoom = base.left;
    for (const PixelRect& other : obstacles) {
      if (other.left >= base.Right()) {
        rightRoom = std::min(rightRoom, other.left - base.Right());
      } else if (other.Right() <= base.left) {
        leftRoom = std::min(leftRoom, base.left - other.Right());
      }
    }
    const int toLeft = rightRoom >= extra ? 0 : std::min(extra - rightRoom, std::max(leftRoom, 0));
    grown.left = base.left - toLeft;
  }
  if (stayInside && grown.Right() > dialogWidth) {
    grown.left = std::max(dialogWidth, base.Right()) - grown.width;
  }
  if (grown.left < 0) {
    grown.left = 0;
  }
  return grown;  // wider than the dialog only where the dialog is too narrow
}

std::vector<PixelRect> LabelObstacles(std::span<const ControlTemplate> controls,
                                      std::span<const PixelRect> places, std::size_t index) {
  std::vector<PixelRect> obstacles;
  if (index >= controls.size() || index >= places.size()) {
    return obstacles;
  }
  const PixelRect& label = places[index];
  for (std::size_t i = 0; i < controls.size() && i < places.size(); ++i) {
    const PixelRect& other = places[i];
    if (i == index || controls[i].kind == ControlKind::GroupBox ||
        (controls[i].style & kHidden) != 0) {
      continue;
    }
    const bool sameRow = other.top < label.Bottom() && label.top < other.Bottom();
    const bool beside = other.left >= label.Right() || other.Right() <= label.left;
    if (sameRow && beside) {
      obstacles.push_back(other);
    }
  }
  return obstacles;
}

std::optional<PixelRect> EnclosingFrame(std::span<const ControlTemplate> controls,
                                        std::span<const PixelRect> places, std::size_t index) {
  std::optional<PixelRect> frame;
  if (index >= controls.size() || index >= places.size()) return frame;
  const PixelRect& inner = places[index];
  for (std::size_t i = 0; i < controls.size() && i < places.size(); ++i) {
    const PixelRect& outer = places[i];
    if (i == index || controls[i].kind != ControlKind::GroupBox) continue;
    const bool holds = outer.left <= inner.left && inner.Right() <= outer.Right() &&
                       outer.top <= inner.top && inner.Bottom() <= outer.Bottom();
    if (holds && (!frame || outer.width * outer.height < frame->width * frame->height)) {
      frame = outer;
    }
  }
  return frame;
}

PixelRect InsideFrame(PixelRect grown, PixelRect frame) {
  const int left = frame.left + kFrameLineRoom;
  const int right = frame.Right() - kFrameLineRoom;
  PixelRect inside = grown;
  inside.width = std::min(grown.width, std::max(right - left, 0));
  if (inside.Right() > right) inside.left = right - inside.width;
  if (inside.left < left) inside.left = left;
  return inside;
}

}  // namespace zl
