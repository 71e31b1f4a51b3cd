#pragma once
// The geometry of a dialog on a scaled screen, for every backend: the grid a template
// is laid out on, the scale step a dialog is shown at so that it fits the screen's
// work area, the outline font size that keeps the grid, and how a label grows to show
// its whole text. Pure functions of pixels and dialog units; what they measure (a
// font's base units, a window's size at a scale) comes in as a function.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "resources/dialog_template.h"

namespace zl {

// Pixels per 4 horizontal and per 8 vertical dialog units of a font.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }  // one past the last column
  int Bottom() const { return top + height; }
  bool operator==(const PixelRect&) const = default;
};

// The scales a dialog may be shown at, largest first: the screen's own scale, then each
// step of 0.25 below it down to 1 (1.5 -> 1.5, 1.25, 1; 1.1 -> 1.1, 1). Never below 1.
std::vector<double> DialogScaleSteps(double screenScale);

// The largest of DialogScaleSteps(screenScale) at which the window, `sizeAt(scale)`
// pixels with its frame, fits `room` (the screen's work area); 1 when none fits.
double FittingDialogScale(double screenScale, PixelSize room,
                          const std::function<PixelSize(double)>& sizeAt);

// `units` dialog units in pixels on a grid of `baseUnit` pixels per `divisor` units
// scaled by `scale`, rounded to the nearest pixel, halves away from zero (at scale 1
// as the dialog manager maps them: 9 units at 6 px per 4 -> 13.5 -> 14).
int ScaledDialogUnits(int units, int baseUnit, int divisor, double scale);
// A control's template rectangle on the grid at a scale; x, y, width and height are
// each scaled on their own, as the dialog manager does.
PixelRect ScaledControlRect(const ControlTemplate& control, DialogBaseUnits grid, double scale);
// The client area of a dialog on the grid at a scale.
PixelSize ScaledDialogSize(const DialogTemplate& dialogTemplate, DialogBaseUnits grid,
                           double scale);

// The pixel height of the strike of the bitmap font "MS Sans Serif" that the dialog
// manager takes for a point size at 96 dots per inch: the largest strike not above the
// point size (8, 10 and 12 points: 13, 16 and 20 pixels), the smallest below 8 points
// (9 pt -> 13 px, 10 pt -> 16 px). Its base units are the grid of the templates.
int BitmapStrikePixels(int pointSize);

// The base units of that strike, the grid of a template of this point size at every
// scale: 6 x 13 for the 13-pixel strike and 8 x 16 for the 16-pixel one, as measured
// from the font (the 20-pixel strike, which no template uses, in proportion: 10 x 20).
// A system above 96 dots per inch maps the name to other strikes, so the grid is
// taken from here rather than from the font the system gives.
DialogBaseUnits BitmapStrikeGrid(int pointSize);

// The largest whole pixel size (em height) of an outline font whose base units,
// `unitsAt(size)`, stay within the grid times the scale: each control then keeps its
// template rectangle at that scale with its text inside. 1 when no size does.
int LargestFontPixelSize(DialogBaseUnits grid, double scale,
                         const std::function<DialogBaseUnits(int)>& unitsAt);

// An outline font size in whole pixels of a layout, with its width in whole percents
// of the face's own (a toolkit's stretch: 100 draws the face as it is, 99 a hundredth
// narrower).
struct NarrowedFontSize {
  int size = 1;
  int stretch = 100;
  bool operator==(const NarrowedFontSize&) const = default;
};

// For a font whose sizes come in steps coarser than the grid needs (sized in pixels of
// the layout, each drawn as two device pixels at 200 %): the largest whole size, from
// `largest` down, whose base units' height stays within `grid`, narrowed by the least
// whole percent that brings the base units' width within it too. `unitsAt(size,
// stretch)` measures them in the grid's pixels. A size is never narrowed below the next
// smaller size's own width (7 px to 86 %, 6/7): the smaller size is taken instead. At
// step 1.25 on a screen of scale 2 the grid 6 x 13 holds 13.75 device pixels; of 12
// and 14 the 14 fits at 99 %. {1, 100} when no size does.
NarrowedFontSize LargestNarrowedFontSize(
    DialogBaseUnits grid, int largest,
    const std::function<DialogBaseUnits(int size, int stretch)>& unitsAt);

// The rectangle of a label that needs `extra` pixels more than its room to show its
// text on one line. A centred text grows on both sides. Any other grows to the right
// up to the first of `obstacles` that lies beside it (another control of its row),
// and the rest to the left, so that it does not run over its field; never left of the
// dialog (then it runs on to the right). When it must stay inside a dialog of
// `dialogWidth` pixels (a shown dialog) it is moved back from the right edge, but
// never left of where it started.
PixelRect GrownTextRect(PixelRect base, int extra, bool centred, bool stayInside,
                        int dialogWidth, std::span<const PixelRect> obstacles = {});

// The controls that a label at `index` must not grow over: every other control except
// frames, at `places`, that lies beside it in its row and does not overlap it already.
std::vector<PixelRect> LabelObstacles(std::span<const ControlTemplate> controls,
                                      std::span<const PixelRect> places, std::size_t index);

// The group box (frame) that holds the control at `index`: the smallest whose
// rectangle at `places` holds the control's rectangle there; nullopt for none.
std::optional<PixelRect> EnclosingFrame(std::span<const ControlTemplate> controls,
                                        std::span<const PixelRect> places, std::size_t index);

// Pixels kept clear inside a frame's rectangle on the left and right: its drawn line.
inline constexpr int kFrameLineRoom = 2;

// A grown label rectangle (GrownTextRect) moved back inside `frame`, clear of its
// lines, so that a label never crosses the frame around it; narrowed to the frame's
// inside when it is wider. Example: frame 10..110, label 60..115 -> 53..108.
PixelRect InsideFrame(PixelRect grown, PixelRect frame);

}  // namespace zl
