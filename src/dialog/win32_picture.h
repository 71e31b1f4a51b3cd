#pragma once
// The pictures of the Win32 dialogs drawn to their controls' size at every scale, as
// the Qt backend draws them: the system's static control would only centre a bitmap
// unscaled (cropping it) or stretch it coarsely.

#include <windows.h>

namespace zl {

// The bitmap resource `resourceId` drawn into a new bitmap of width x height pixels:
// scaled smoothly (halftone) to the largest size that keeps its proportions, centred
// on `background`. Null when the resource or the bitmap cannot be made; the caller
// owns it (DeleteObject). Example: the 120 x 88 logo in an 82 x 62 room is drawn
// 82 x 60, one row of background above and below.
HBITMAP FittedPicture(HINSTANCE instance, WORD resourceId, int width, int height,
                      COLORREF background);

}  // namespace zl
