// The Windows-1256 conversions over arbitrary bytes, read as UTF-8, as Windows-1256
// and as UTF-16. Besides crashes and undefined behaviour it checks the round trips:
// every Windows-1256 text comes back unchanged through UTF-8 and UTF-16; a UTF-8 text
// that converts without a failure comes back unchanged; a text that is not UTF-8
// never converts without one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fields/windows_1256.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // As Windows-1256: both ways round.
  const zl::Text1256 viaUtf8 = zl::Utf8To1256(zl::Utf8From1256(bytes));
  if (!viaUtf8.ok() || viaUtf8.bytes != bytes) std::abort();
  const zl::Text1256 viaUtf16 = zl::Utf16To1256(zl::Utf16From1256(bytes));
  if (!viaUtf16.ok() || viaUtf16.bytes != bytes) std::abort();

  // As UTF-8.
  const zl::Text1256 fromUtf8 = zl::Utf8To1256(bytes, size % 2 ? zl::Yeh::AsArabic : zl::Yeh::Strict);
  if (fromUtf8.bytes.size() > size || fromUtf8.failures > fromUtf8.bytes.size()) std::abort();
  const zl::Utf8Kind kind = zl::ClassifyUtf8(bytes);
  if (kind == zl::Utf8Kind::NotUtf8 && fromUtf8.ok()) std::abort();
  if (kind == zl::Utf8Kind::Ascii && fromUtf8.bytes != bytes) std::abort();
  if (fromUtf8.ok() && size % 2 == 0 && zl::Utf8From1256(fromUtf8.bytes) != bytes) std::abort();

  // As UTF-16 (little-endian pairs of bytes).
  std::u16string units(size / 2, u'\0');
  for (std::size_t index = 0; index < units.size(); ++index) {
    units[index] = static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8));
  }
  const zl::Text1256 fromUtf16 = zl::Utf16To1256(units);
  if (fromUtf16.bytes.size() > units.size() || fromUtf16.failures > fromUtf16.bytes.size()) {
    std::abort();
  }
  if (fromUtf16.ok() && zl::Utf16From1256(fromUtf16.bytes) != units) std::abort();
  return 0;
}
