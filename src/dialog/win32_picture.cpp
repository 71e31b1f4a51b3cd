// Pictures scaled to their controls (win32_picture.h).

#include "dialog/win32_picture.h"

namespace zl {

HBITMAP FittedPicture(HINSTANCE instance, WORD resourceId, int width, int height,
                      COLORREF background) {
  if (width <= 0 || height <= 0) return nullptr;
  const auto source = static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (source == nullptr) return nullptr;
  BITMAP size{};
  GetObjectW(source, sizeof(size), &size);
  const HDC screen = GetDC(nullptr);
  const HDC from = CreateCompatibleDC(screen);
  const HDC to = CreateCompatibleDC(screen);
  const HBITMAP fitted = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (fitted != nullptr && from != nullptr && to != nullptr && size.bmWidth > 0 &&
      size.bmHeight > 0) {
    const HGDIOBJ previousFrom = SelectObject(from, source);
    const HGDIOBJ previousTo = SelectObject(to, fitted);
    const RECT all{0, 0, width, height};
    const HBRUSH face = CreateSolidBrush(background);
    FillRect(to, &all, face);
    DeleteObject(face);
    // The largest size of the bitmap's proportions inside the room.
    int drawnWidth = width;
    int drawnHeight = MulDiv(size.bmHeight, width, size.bmWidth);
    if (drawnHeight > height) {
      drawnHeight = height;
      drawnWidth = MulDiv(size.bmWidth, height, size.bmHeight);
    }
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);  // as HALFTONE asks after the mode is set
    StretchBlt(to, (width - drawnWidth) / 2, (height - drawnHeight) / 2, drawnWidth, drawnHeight,
               from, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    SelectObject(from, previousFrom);
    SelectObject(to, previousTo);
  }
  if (from != nullptr) DeleteDC(from);
  if (to != nullptr) DeleteDC(to);
  DeleteObject(source);
  return fitted;
}

}  // namespace zl
