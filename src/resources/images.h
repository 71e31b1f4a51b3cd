#pragma once
// Qt resource paths of the program's pictures (drawn by scripts/draw-images.py).

#include <string_view>

namespace zl {

inline constexpr std::string_view kLogoBitmap102 = ":/zl/images/logo-102.png";   // 120 x 88
inline constexpr std::string_view kLogoBitmap110 = ":/zl/images/logo-110.png";   // 120 x 88
inline constexpr std::string_view kErrorIcon131 = ":/zl/images/error-131.png";   // 32 x 32
inline constexpr std::string_view kProgramIcon32 = ":/zl/images/zephra-lund-32.png";
inline constexpr std::string_view kProgramIcon16 = ":/zl/images/zephra-lund-16.png";

}  // namespace zl
